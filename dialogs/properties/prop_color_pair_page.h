#pragma once

#include "dialogs/properties/prop_view_page.h"

// A page with the colour-and-font block of the text-like windows: a background picker (1062) that
// edits its colour and a text picker (1063) that edits its text colour, both tracking the palette
// and both showing the pair (text on background), and a font picker (1067). A colour is taken when
// a palette ends with a choice; a cancelled palette shows the stored pair again.
class CPropColorPairPage : public CPropViewPage
{
    Q_OBJECT

public:
    CPropColorPairPage(int pageId, const char* caption, QWidget* parent = nullptr);

    CColorPicker& BackgroundPicker() const { return *m_backgroundPicker; }
    CColorPicker& TextPicker() const { return *m_textPicker; }

protected:
    // The fields the block edits; the page calls it once, from its constructor.
    void BindColors(COLORREF& background, COLORREF& text, int& fontIndex);
    // "Colors" with the two pickers and "Font" with the font picker.
    QLayout* MakeColorBlock();
    // The colours and the face, then both pickers show the stored pair.
    bool ExchangeColors(DataExchange exchange);
    void ShowPair();

private:
    void OnSelChange();
    void OnSelEndOk();

    CColorPicker* m_backgroundPicker;
    CColorPicker* m_textPicker;
    CFontPicker* m_fontPicker;
    COLORREF* m_background = nullptr;
    COLORREF* m_text = nullptr;
    int* m_fontIndex = nullptr;
};
