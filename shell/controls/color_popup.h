#pragma once

#include "shell/controls/color_popup_model.h"
#include "shell/controls/drop_down_popup.h"

// The colour picker's palette: 40 named colours in 8 columns, an automatic box above them and a
// box below them that opens the colour dialog, each shown only when it has a text. It tells its
// picker of every move of the selection and of the end, then closes.
class CColorPopup : public CDropDownPopup
{
    Q_OBJECT

public:
    // Opens at once at `position` (screen), below `picker`.
    CColorPopup(QPoint position, COLORREF colour, QWidget* picker, const QString& defaultText,
                const QString& customText);

    const CColorPopupModel& Model() const { return m_model; }
    // The name of the colour whose cell lies under `point` (client); empty elsewhere.
    QString ToolTipAt(QPoint point) const;

signals:
    void SelChange(COLORREF colour);
    void SelEndOk(COLORREF colour);
    void SelEndCancel(COLORREF colour);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void Cancel() override;

private:
    void ChangeSelection(int index);
    void EndSelection(bool ok);
    void DrawSelectionEdge(QPainter& painter, const QRect& rect, int selection);
    // Button face, or `chosenColour` for the chosen selection while it is not the current one.
    QColor BoxFill(int selection, int chosenColour) const;
    void DrawCell(QPainter& painter, int index);
    void DrawDefaultBox(QPainter& painter);
    void DrawCustomBox(QPainter& painter);

    CColorPopupModel m_model;
    QString m_defaultText;
    QString m_customText;
};
