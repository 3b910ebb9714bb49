/*
 * Runs two colour pickers and a font picker that edit fields belonging to the derived page.
 * BindColors has to come before ExchangeColors, ShowPair or OnSelEndOk, which all go through the
 * bound pointers. While a palette is open the pickers only preview each other's colour; the bound
 * colours change when a choice ends or in an exchange.
 */
#include "dialogs/properties/prop_color_pair_page.h"

#include "shell/controls/color_picker.h"
#include "shell/controls/font_picker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

CPropColorPairPage::CPropColorPairPage(int pageId, const char* caption, QWidget* parent)
    : CPropViewPage(pageId, caption, parent), m_backgroundPicker(MakeColorPicker(1062, "Background")),
      m_textPicker(MakeColorPicker(1063, "Text")), m_fontPicker(MakeFontPicker(1067, "Font"))
{
    // Each picker holds both a colour and a text colour, and its palette edits just one of them.
    // The handlers below therefore read GetColor from the first and GetTextColor from the second.
    m_backgroundPicker->SetSelectionTarget(CColorPicker::kColor);
    m_textPicker->SetSelectionTarget(CColorPicker::kTextColor);
    for (CColorPicker* picker : {m_backgroundPicker, m_textPicker}) {
        picker->SetTrackSelection(true);
        connect(picker, &CColorPicker::SelChange, this, &CPropColorPairPage::OnSelChange);
        connect(picker, &CColorPicker::SelEndOk, this, &CPropColorPairPage::OnSelEndOk);
        // The preview does not touch the bound fields, so redrawing from them is enough to undo
        // it.
        connect(picker, &CColorPicker::SelEndCancel, this, &CPropColorPairPage::ShowPair);
    }
}

void CPropColorPairPage::BindColors(COLORREF& background, COLORREF& text, int& fontIndex)
{
    // Only the addresses are kept, so the fields have to live as long as the page uses them.
    m_background = &background;
    m_text = &text;
    m_fontIndex = &fontIndex;
}

QLayout* CPropColorPairPage::MakeColorBlock()
{
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Colors"), 0, 0);
    grid->addWidget(m_backgroundPicker, 1, 0);
    grid->addWidget(m_textPicker, 1, 1);
    grid->addWidget(MakeLabel("Font"), 2, 0);
    grid->addWidget(m_fontPicker, 3, 0, 1, 2);
    return grid;
}

bool CPropColorPairPage::ExchangeColors(DataExchange exchange)
{
    DDX_ColorPicker(exchange, *m_backgroundPicker, *m_background);
    DDX_ColorPicker(exchange, *m_textPicker, *m_text);
    DDX_FontPicker(exchange, *m_fontPicker, *m_fontIndex);
    // Each picker was exchanged for its own colour only; this gives both of them the whole pair.
    ShowPair();
    return true;
}

void CPropColorPairPage::ShowPair()
{
    ShowColors(*m_backgroundPicker, *m_background, *m_text);
    ShowColors(*m_textPicker, *m_background, *m_text);
}

// The palette's selection moved: each button previews the other's colour with its own.
void CPropColorPairPage::OnSelChange()
{
    // Each line writes the half that the receiving picker does not edit, so a selection in
    // progress is not overwritten.
    m_textPicker->SetColor(m_backgroundPicker->GetColor());
    m_backgroundPicker->SetTextColor(m_textPicker->GetTextColor());
}

void CPropColorPairPage::OnSelEndOk()
{
    *m_background = m_backgroundPicker->GetColor();
    *m_text = m_textPicker->GetTextColor();
    // This comes after both fields are stored, because it sets the pickers from the fields; called
    // earlier, it would put the old pair back over the new choice.
    ShowPair();
}
