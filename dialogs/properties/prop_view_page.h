#pragma once

#include "dialogs/znr_wizard.h"
#include "platform/colorref.h"

#include <QStringList>

class CColorPicker;
class CExtListCtrl;
class CFontPicker;
class CSpinButtonCtrl;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// A page of the channel properties sheet: its controls carry their identifiers, and it has the
// "Set as default" (1101) and "Use default" (1102) buttons, which take no action.
class CPropViewPage : public CZnrPropertyPage
{
    Q_OBJECT

public:
    CPropViewPage(int pageId, const char* caption, QWidget* parent = nullptr);

    // "Times New Roman", "Arial", "Courier New": the data windows' faces.
    static QStringList FaceNames();
    // The colour with every bit of its low 24 inverted, readable on it.
    static COLORREF Complement(COLORREF colour) { return 0xFFFFFF - (colour & 0xFFFFFF); }

    // The page has been shown once and filled its controls: only such a page takes part in the
    // sheet's exchanges.
    bool IsStarted() const { return m_started; }

protected:
    // When the page is first shown; the base fills the controls from the fields.
    virtual void OnInitPage() { UpdateData(false); }
    void showEvent(QShowEvent* event) override;

    QLabel* MakeLabel(const char* text, int id = 0);
    QLineEdit* MakeEdit(int id);
    QCheckBox* MakeCheck(int id, const char* text);
    QPushButton* MakeButton(int id, const char* text);
    CColorPicker* MakeColorPicker(int id, const char* text);
    CFontPicker* MakeFontPicker(int id, const char* text);
    CSpinButtonCtrl* MakeSpin(int id, QLineEdit* buddy, int lowest, int highest);
    // Report style without a header, one selection kept visible.
    CExtListCtrl* MakeSourceList(int id);
    // The two buttons without action, in a row.
    QLayout* MakeDefaultButtons();
    // Shows a picker's colour and text colour, changing it only where they differ.
    static void ShowColors(CColorPicker& picker, COLORREF colour, COLORREF textColour);

private:
    bool m_started = false;
};
