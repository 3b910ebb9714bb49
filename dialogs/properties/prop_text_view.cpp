/*
 * Builds the page for a text window's buffer size, font size, colours and face, and moves those
 * values between the controls and m_values. The exchange finds the edits by the identifiers the
 * constructor gave them, so both places must use the same numbers.
 */
#include "dialogs/properties/prop_text_view.h"

#include "dialogs/control_exchange.h"
#include "dialogs/properties/dlg_buff_size.h"
#include "shell/controls/spin_button_ctrl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPropTextView::CPropTextView(QWidget* parent) : CPropColorPairPage(kPageId, "Text view", parent)
{
    BindColors(m_values.background, m_values.text, m_values.fontIndex);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("Buffer size"), 0, 0);
    fields->addWidget(MakeEdit(1057), 0, 1);
    fields->addWidget(MakeLabel("strings"), 0, 2);
    QLineEdit* size = MakeEdit(1068);
    fields->addWidget(MakeLabel("size"), 1, 0);
    fields->addWidget(size, 1, 1);
    fields->addWidget(MakeSpin(1069, size, 1, 9), 1, 2);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(MakeColorBlock());
    page->addLayout(MakeDefaultButtons());
    page->addStretch();
}

bool CPropTextView::DoDataExchange(DataExchange exchange)
{
    // The && chain stops at the first refused field: the exchanges after it do not run and their
    // values stay as they were.
    return DDX_Int(exchange, Item<QLineEdit>(1057), m_values.bufferSize, CDlgBuffSize::kLowest,
                   CDlgBuffSize::kHighest, "Buffer size") &&
           DDX_Int(exchange, Item<QLineEdit>(1068), m_values.fontSize, 1, 9) && ExchangeColors(exchange);
}
