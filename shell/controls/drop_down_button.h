#pragma once

#include <QPushButton>

// The face of the colour and font pickers: a sunken button filled with a colour, a caption in
// its middle and a drop-down arrow at its right. It is drawn pressed while its popup is open.
class CDropDownButton : public QPushButton
{
    Q_OBJECT

public:
    // The arrow's place and the filled area inside the edge, left of the arrow, in client
    // coordinates.
    QRect ArrowRect() const;
    QRect FaceRect() const;
    bool IsActive() const { return m_active; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The arrow is square: as high as a menu bar, five edges, and `minArrowSide`, whichever is
    // the largest.
    CDropDownButton(int minArrowSide, QWidget* parent);

    void SetActive(bool active);
    // Where the popup opens: the button's lower-left corner on the screen.
    QPoint PopupOrigin() const;
    // What the face shows while the button is enabled.
    virtual QColor FaceColor() const = 0;
    virtual QString FaceText() const = 0;
    virtual QFont FaceFont() const { return font(); }
    virtual QColor TextColor() const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetWindowSize();

    int m_arrowSide;
    bool m_active = false;
};
