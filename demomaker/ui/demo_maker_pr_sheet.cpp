/*
 * Runs the demo maker's pages as a wizard in a modal dialog. Back, Next and Finish first check the
 * button set last asked for, then let the active page answer; for Back and Next, Step turns the
 * answer into a page change through SetActivePage. Cancelling passes through QueryCancel and may
 * lead to the Finish page instead of closing. Pages must be added before DoModal, and m_pages,
 * m_shown and the stack grow together in AddPage.
 */
#include "demomaker/ui/demo_maker_pr_sheet.h"

#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_page.h"
#include "dialogs/znr_wizard.h"
#include "platform/message_box.h"
#include "shell/caption_fit.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The button has no parent until its row joins the sheet's layout. With auto-default off, Enter in
// a page's field does not press it.
QPushButton* AddButton(QHBoxLayout& row, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

} // namespace

QWidget* DemoMakerMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget)) {
            return widget;
        }
    }
    return QApplication::activeWindow();
}

CDemoMakerPrSheet::CDemoMakerPrSheet(IZennorith* root, CModuleDemoMaker* module, QWidget* mainWindow)
    : QDialog(mainWindow), m_root(root), m_module(module), m_mainWindow(mainWindow),
      m_stack(new QStackedWidget(this))
{
    setWindowTitle("Demo Maker");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* row = new QHBoxLayout;
    row->addStretch();
    connect(AddButton(*row, ID_WIZBACK, "< Back"), &QPushButton::clicked, this,
            &CDemoMakerPrSheet::PressBack);
    connect(AddButton(*row, ID_WIZNEXT, "Next >"), &QPushButton::clicked, this,
            &CDemoMakerPrSheet::PressNext);
    connect(AddButton(*row, ID_WIZFINISH, "Finish"), &QPushButton::clicked, this,
            &CDemoMakerPrSheet::PressFinish);
    connect(AddButton(*row, IDCANCEL, "Cancel"), &QPushButton::clicked, this, &CDemoMakerPrSheet::reject);
    layout->addLayout(row);
    // Must follow addLayout: that call makes the buttons children of the sheet, and Button() would
    // find none before it.
    SetWizardButtons(0);
    if (m_mainWindow) {
        m_mainWindow->installEventFilter(this);
    }
}

int CDemoMakerPrSheet::AddPage(CDemoMakerPage* page)
{
    m_stack->addWidget(page);
    m_pages.push_back(page);
    m_shown.push_back(false);
    return GetPageCount() - 1;
}

CDemoMakerPage* CDemoMakerPrSheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[std::size_t(index)] : nullptr;
}

bool CDemoMakerPrSheet::SetActivePage(int index)
{
    CDemoMakerPage* page = GetPage(index);
    if (!page) {
        return false;
    }
    // The index, the shown mark and the stack are set before OnSetActive runs, since a page may
    // set the buttons or move the sheet on from there.
    m_active = index;
    m_shown[std::size_t(index)] = true;
    m_stack->setCurrentWidget(page);
    page->OnSetActive();
    return true;
}

bool CDemoMakerPrSheet::SetActivePage(CDemoMakerPage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found != m_pages.end() && SetActivePage(int(found - m_pages.begin()));
}

void CDemoMakerPrSheet::SetWizardButtons(int buttons)
{
    m_buttons = buttons;
    const bool finish = (buttons & PSWIZB_FINISH) != 0;
    Button(ID_WIZBACK)->setEnabled((buttons & PSWIZB_BACK) != 0);
    Button(ID_WIZNEXT)->setVisible(!finish);
    Button(ID_WIZNEXT)->setEnabled((buttons & PSWIZB_NEXT) != 0);
    Button(ID_WIZFINISH)->setVisible(finish);
}

QPushButton* CDemoMakerPrSheet::Button(int id) const
{
    // Direct children only: controls inside the pages are named by numbers as well and must not be
    // taken for the sheet's buttons.
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

int CDemoMakerPrSheet::DoModal()
{
    if (m_active < 0) {
        SetActivePage(0);
    }
    FollowMainWindow();
    FitCaptionToTitle(*this);
    const int result = exec();
    if (m_mainWindow) {
        m_mainWindow->removeEventFilter(this);
    }
    // QDialog::reject ends exec with 0, which becomes IDCANCEL here.
    return result == ID_WIZFINISH ? ID_WIZFINISH : int(IDCANCEL);
}

void CDemoMakerPrSheet::PressBack()
{
    if (CDemoMakerPage* page = GetActivePage(); page && (m_buttons & PSWIZB_BACK)) {
        Step(page->OnWizardBack(), -1);
    }
}

void CDemoMakerPrSheet::PressNext()
{
    if (CDemoMakerPage* page = GetActivePage(); page && (m_buttons & PSWIZB_NEXT)) {
        Step(page->OnWizardNext(), 1);
    }
}

void CDemoMakerPrSheet::PressFinish()
{
    if (CDemoMakerPage* page = GetActivePage();
        page && (m_buttons & PSWIZB_FINISH) && page->OnWizardFinish()) {
        done(ID_WIZFINISH);
    }
}

// If the page at index 0 answers 0 to Back, the target is index -1, which SetActivePage refuses,
// so the sheet stays where it is. A dialog number that no page has changes nothing either.
void CDemoMakerPrSheet::Step(int answer, int by)
{
    if (answer == -1) {
        return;
    }
    if (answer == 0) {
        SetActivePage(m_active + by);
        return;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[std::size_t(i)]->GetDialogId() == answer) {
            SetActivePage(i);
            return;
        }
    }
}

void CDemoMakerPrSheet::reject()
{
    if (!QueryCancel()) {
        return;
    }
    // m_shown is read as the loop goes, so a page further along that an OnReset call activates
    // gets its own OnReset too.
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_shown[std::size_t(i)]) {
            m_pages[std::size_t(i)]->OnReset();
        }
    }
    QDialog::reject();
}

bool CDemoMakerPrSheet::QueryCancel()
{
    CDemoMakerPage* page = GetActivePage();
    if (m_active == kPageFinish || !m_module || !m_module->HasSession()) {
        return true;
    }
    // The page's own question comes first, so a refusal there spares the user the one about
    // saving.
    if (page && !page->OnQueryCancel()) {
        return false;
    }
    const int answer = AppMessageBox("Current session is not saved\nSave it?", MessageIcon::Question,
                                     MessageButtons::YesNoCancel);
    // Yes does not close the sheet: it leads to the Finish page, and the result is false as it is
    // for Cancel. Of the three answers, No alone lets reject() go on.
    if (answer == IDYES) {
        SetActivePage(kPageFinish);
    }
    return answer == IDNO;
}

bool CDemoMakerPrSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainWindow && event->type() == QEvent::EnabledChange) {
        FollowMainWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void CDemoMakerPrSheet::FollowMainWindow()
{
    if (!m_mainWindow) {
        return;
    }
    // Qt does not pass a window's disabled state on to its child dialogs, so it is copied here, at
    // the start and on each EnabledChange the event filter sees.
    const bool enabled = m_mainWindow->isEnabled();
    setEnabled(enabled);
    if (enabled) {
        show();
        update();
    }
}
