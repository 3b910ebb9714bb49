/*
 * Lays out and exchanges the colours, font and bold flag of DigitPageValues. The protected
 * constructor lets a derived page reuse this under its own number and caption.
 */
#include "dialogs/properties/prop_digit_view.h"

#include "dialogs/znr_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CPropDigitView::CPropDigitView(QWidget* parent) : CPropDigitView(kPageId, "Digit views", parent) {}

CPropDigitView::CPropDigitView(int pageId, const char* caption, QWidget* parent)
    : CPropColorPairPage(pageId, caption, parent)
{
    BindColors(m_values.background, m_values.text, m_values.fontIndex);
    auto* page = new QVBoxLayout(this);
    page->addLayout(MakeColorBlock());
    page->addWidget(MakeCheck(1047, "Bold"));
    page->addLayout(MakeDefaultButtons());
    page->addStretch();
}

bool CPropDigitView::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(1047), m_values.bold);
    // The check box exchange reports no result, so the colours decide.
    return ExchangeColors(exchange);
}
