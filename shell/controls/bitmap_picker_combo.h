#pragma once

#include <QComboBox>

class QPixmap;

// A drop-down list of pictures with optional texts. Every row, and the field that shows the
// choice, is as high as the tallest picture added so far plus 6; cyan pixels of a picture are
// transparent. The pictures belong to the caller and must outlive the list.
class CBitmapPickerCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CBitmapPickerCombo(QWidget* parent = nullptr);

    // The new row's index.
    int AddBitmap(const QPixmap* bitmap, const char* text);
    // Of a row, or with -1 of the field that shows the choice.
    int GetItemHeight(int index) const;
    // What a row asks for: the widest and the tallest picture plus 2.
    QSize MeasureItem() const;
    // One row's look: its background when enabled, then its picture and text.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool focus) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap* BitmapOf(int index) const;
    int FrameHeight() const;

    int m_widest = 0;
    int m_tallest = 0;
    int m_itemHeight = 0;
};
