/*
 * Runs a modeless wait box that blocks its owner's input and shares its minimised state. Show and
 * Close are a pair: Show disables the owner and watches its window, and Close undoes both before
 * deleting the box. changeEvent passes a minimise or restore on to the owner's window, and
 * eventFilter brings the box back when that window is restored. The owner pointer is a raw one, so
 * the owner has to outlive the box.
 */
#include "dialogs/store/dlg_wait.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QWindowStateChangeEvent>

CDlgWait* CDlgWait::Show(QWidget* owner)
{
    auto* box = new CDlgWait(owner);
    if (owner) {
        // The box is a window of its own, so disabling the owner leaves the box alive.
        box->winId();
        if (QWindow* ownerWindow = owner->window()->windowHandle()) {
            // The box has a window handle already, since winId() forces the native window to be
            // created.
            box->windowHandle()->setTransientParent(ownerWindow);
        }
        // Only an owner that was enabled is disabled and noted, so Close does not enable one that
        // was already disabled before.
        if (owner->isEnabled()) {
            owner->setEnabled(false);
            box->m_disabledOwner = true;
        }
        // The filter goes on the top-level window, as that is what gets minimised and restored
        // when the owner is a child widget.
        owner->window()->installEventFilter(box);
    }
    box->show();
    return box;
}

void CDlgWait::Close(CDlgWait* box)
{
    if (!box) {
        return;
    }
    box->hide();
    if (QWidget* owner = box->m_owner) {
        owner->window()->removeEventFilter(box);
        if (box->m_disabledOwner) {
            owner->setEnabled(true);
        }
        owner->activateWindow();
    }
    delete box;
}

// The base gets no parent, so Qt does not delete the box together with its owner; Close has to do
// it.
CDlgWait::CDlgWait(QWidget* owner) : CZnrDialog(kDialogId, "Please wait", nullptr), m_owner(owner)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    QLabel* text = MakeLabel("", kTextId);
    text->setMinimumWidth(260);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(kProgressId));
    m_progress->setTextVisible(false);
    layout->addWidget(text);
    layout->addWidget(m_progress);
}

bool CDlgWait::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLabel>(kTextId), m_text);
    return true;
}

void CDlgWait::changeEvent(QEvent* event)
{
    CZnrDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && m_owner) {
        // After the state change has run its course, which may show the window again.
        QMetaObject::invokeMethod(
            this,
            [this] {
                hide();
                // Set before the owner is minimised; the filter sees that state change too, but
                // its isMinimized test lets it pass.
                m_hiddenWithOwner = true;
                m_owner->window()->showMinimized();
            },
            Qt::QueuedConnection);
    } else if (wasMinimised && m_owner) {
        m_owner->window()->showNormal();
        show();
    }
}

bool CDlgWait::eventFilter(QObject* watched, QEvent* event)
{
    // m_owner is used only after m_hiddenWithOwner has proved true, and the flag is set only for a
    // box with an owner.
    if (event->type() == QEvent::WindowStateChange && m_hiddenWithOwner && watched == m_owner->window() &&
        !m_owner->window()->isMinimized()) {
        // Cleared first, so state changes set off by the next lines do not enter this block again.
        m_hiddenWithOwner = false;
        // The box was hidden while minimised; without dropping that state, show() would bring it
        // back minimised.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    return CZnrDialog::eventFilter(watched, event);
}
