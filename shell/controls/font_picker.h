#pragma once

#include "shell/controls/drop_down_button.h"
#include "shell/data_exchange.h"

#include <QStringList>
#include <vector>

// A button that shows one font face, written in that face, and drops down the list of faces to
// pick another. The selection is an index into the face names. Its notifications carry an index
// and the button's control id, in this order: DropDown when the list opens; SelChange when the
// selection moves away from the opening face; at the end CloseUp, then SelEndOk with the picked
// index (and SelChange when it differs from the opening face) or SelEndCancel with -1.
class CFontPicker : public CDropDownButton
{
    Q_OBJECT

public:
    explicit CFontPicker(QWidget* parent = nullptr);

    // Stores the faces and the selection as given, without repainting; the fonts are made anew
    // when the button is next drawn.
    void SetFontData(const QStringList& faceNames, int selection);
    // Ignored unless the index is one of the faces.
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    // One per face, made at the inner height when the button is first drawn; empty before.
    const std::vector<QFont>& Fonts() const { return m_fonts; }

signals:
    void DropDown(int index, int controlId);
    void SelChange(int index, int controlId);
    void CloseUp(int index, int controlId);
    void SelEndOk(int index, int controlId);
    void SelEndCancel(int index, int controlId);

protected:
    QColor FaceColor() const override { return Qt::white; }
    // Nothing while the selection lies outside the faces.
    QString FaceText() const override;
    QFont FaceFont() const override;
    QColor TextColor() const override { return Qt::black; }
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsFace(int index) const { return index >= 0 && index < m_faceNames.size(); }
    void MakeFonts();
    void OnClicked();
    void OnSelChange(int index);
    void OnSelEndOk(int index);
    void OnSelEndCancel();

    QStringList m_faceNames;
    std::vector<QFont> m_fonts;
    int m_selection = -1;
    int m_openingSelection = -1;
};

// Loading selects `index` on the picker; saving reads the picker's selection into it.
void DDX_FontPicker(DataExchange exchange, CFontPicker& picker, int& index);
