/*
 * Lets a picker's popup end once, whether through a choice, a lost application focus or a close
 * from outside: the first caller of BeginEnding gets true, later ones false.
 */
#include "shell/controls/drop_down_popup.h"

#include <QCloseEvent>
#include <QGuiApplication>

CDropDownPopup::CDropDownPopup(QWidget* picker) : QWidget(picker, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && !m_childDialogOpen) {
            Cancel();
        }
    });
}

bool CDropDownPopup::BeginEnding()
{
    if (m_ending) {
        return false;
    }
    m_ending = true;
    return true;
}

void CDropDownPopup::Finish()
{
    if (!m_closing) {
        close();
    }
}

// A popup closes itself on a press outside it; here only the release ends the selection.
void CDropDownPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CDropDownPopup::closeEvent(QCloseEvent* event)
{
    // Set before Cancel, so that a Finish reached from there does not call close() again inside
    // the close event.
    m_closing = true;
    if (!m_ending) {
        Cancel();
    }
    event->accept();
}
