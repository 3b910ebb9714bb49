/*
 * Builds the wizard's closing page, a wrapped text with no input, and swaps the sheet's Next
 * button for Finish while the page is shown.
 */
#include "dialogs/store/prp_config_finish.h"

#include "platform/codepage.h"

#include <QLabel>
#include <QVBoxLayout>

CPrpConfigFinish::CPrpConfigFinish() : CZnrPropertyPage(kPageId, "Save configuration")
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(FromCp1252("Congiguring done. Click \"Finish\" button to store configuration, or "
                                       "\"Cancel\" to exit dialog."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
}

void CPrpConfigFinish::OnSetActive()
{
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
}

// Gives the sheet Next again in place of the Finish that OnSetActive put there.
void CPrpConfigFinish::OnWizardBack()
{
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
}
