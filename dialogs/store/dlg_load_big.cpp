/*
 * Shows an import warning with three ways out. Choose stores First or Last in m_choice and ends
 * the dialog with kIdOk, while OnCancel stores kCancel and ends it with kIdCancel. Since First and
 * Last share the same dialog result, the caller has to read m_choice to tell them apart.
 */
#include "dialogs/store/dlg_load_big.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextId = 1274;
constexpr int kFirstId = 3;
constexpr int kLastId = 1273;

} // namespace

CDlgLoadBig::CDlgLoadBig(const std::string& text, QWidget* parent)
    : CZnrDialog(kDialogId, "Database Import Warning", parent), m_text(text)
{
    auto* layout = new QVBoxLayout(this);
    QLabel* label = MakeLabel("", kTextId);
    label->setWordWrap(true);
    label->setMinimumWidth(300);
    layout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* first = MakeButton(kFirstId, "First", true);
    QPushButton* last = MakeButton(kLastId, "Last");
    QPushButton* cancel = MakeButton(kIdCancel, "Cancel");
    connect(first, &QPushButton::clicked, this, [this] { Choose(kFirst); });
    connect(last, &QPushButton::clicked, this, [this] { Choose(kLast); });
    connect(cancel, &QPushButton::clicked, this, &CZnrDialog::reject);
    for (QPushButton* button : {first, last, cancel}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

bool CDlgLoadBig::DoDataExchange(DataExchange exchange)
{
    // The label is created empty and gets the constructor's text here.
    DDX_Text(exchange, Item<QLabel>(kTextId), m_text);
    return true;
}

void CDlgLoadBig::OnCancel()
{
    // Replaces a choice left over from an earlier run of the same dialog object.
    m_choice = kCancel;
    EndDialog(kIdCancel);
}

void CDlgLoadBig::Choose(int choice)
{
    // Set before EndDialog, so the choice is in place when the caller gets control back.
    m_choice = choice;
    EndDialog(kIdOk);
}
