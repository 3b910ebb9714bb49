/*
 * Turns QWizard's events into the property sheet calls that pages override. Qt runs validatePage
 * on Next and Finish, and the page there asks its own handler whether to go on. Each change of
 * page calls OnSetActive and then applies the stored button flags, which is why a page can request
 * its buttons from OnSetActive.
 */
#include "dialogs/znr_wizard.h"

#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/caption_fit.h"
#include "shell/dialog_units.h"

#include <QAbstractButton>

CZnrPropertyPage::CZnrPropertyPage(int pageId, const char* caption, QWidget* parent) : QWizardPage(parent)
{
    setObjectName(QString::number(pageId));
    setTitle(FromCp1252(caption));
}

bool CZnrPropertyPage::UpdateData(bool save)
{
    return DoDataExchange(save ? DataExchange::Save : DataExchange::Load);
}

QWidget* CZnrPropertyPage::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

bool CZnrPropertyPage::validatePage()
{
    // nextId() is -1 on the last page, which makes this a Finish; otherwise OnWizardNext answers,
    // and its -1 keeps the page.
    return wizard() && wizard()->nextId() == -1 ? OnWizardFinish() : OnWizardNext() != -1;
}

void CZnrPropertyPage::cleanupPage()
{
    // Qt calls this when the user goes back. The base version, which resets registered fields, is
    // not called, so they keep their values.
    OnWizardBack();
}

CZnrWizard* CZnrPropertyPage::Sheet() const
{
    return qobject_cast<CZnrWizard*>(wizard());
}

CZnrWizard::CZnrWizard(const char* caption, QWidget* parent) : QWizard(parent)
{
    setWindowTitle(FromCp1252(caption));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    // The wizard sizes its page titles from the font's point size: give it one.
    QFont font = DialogFont("MS Sans Serif", 8);
    // A font sized in pixels reports a point size of -1. At 96 dots per inch, 11 pixels become 11
    // * 72 / 96 = 8.25 points.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * 72.0 / logicalDpiY());
    }
    setFont(font);
    connect(this, &QWizard::currentIdChanged, this, &CZnrWizard::OnPageChanged);
}

int CZnrWizard::AddPage(CZnrPropertyPage* page)
{
    return addPage(page);
}

int CZnrWizard::AddPage(QWizardPage* page)
{
    return addPage(page);
}

void CZnrWizard::SetWizardButtons(int buttons)
{
    m_buttons = buttons;
    ApplyButtons();
}

int CZnrWizard::DoModal()
{
    FitCaptionToTitle(*this);
    return exec() == QDialog::Accepted ? ID_WIZFINISH : IDCANCEL;
}

void CZnrWizard::OnPageChanged(int id)
{
    // Pages of other classes fail the cast and get no call, but the button flags still apply to
    // them.
    if (auto* page = qobject_cast<CZnrPropertyPage*>(this->page(id))) {
        page->OnSetActive();
    }
    ApplyButtons();
}

void CZnrWizard::ApplyButtons()
{
    // Runs after the wizard's own update of its buttons, which it makes on every change of page.
    button(QWizard::BackButton)->setEnabled((m_buttons & PSWIZB_BACK) != 0);
    button(QWizard::NextButton)->setEnabled((m_buttons & PSWIZB_NEXT) != 0);
    button(QWizard::FinishButton)->setEnabled((m_buttons & PSWIZB_FINISH) != 0);
}
