#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

class CIndicator;
class QPainter;

// The three forms a readout cell is drawn in.
enum class CellMark
{
    Value,
    NoValue,
    OutOfRange,
};

// One cell as it was last drawn: where, what text (Windows-1252 bytes; the asterisks of the
// out-of-range form, nothing for the no-value bar or a picture) and in which form.
struct DrawnCell
{
    const CIndicator* cell = nullptr;
    QRect rect;
    std::string text;
    CellMark mark = CellMark::Value;
};

// What the readout cells measure and draw with, in the manner of a Windows device context: a
// selected font, a text colour and a background colour, and a painter on a picture (none when the
// context only measures). It can keep a record of the cells drawn through it, cell by cell, which
// is the layout model of the window that owns the record.
class CDC
{
public:
    // A context that measures only.
    CDC();
    // A context that draws into the picture too, unless the picture is empty.
    explicit CDC(QImage& target);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    const QFont& GetFont() const { return m_font; }
    // Selects the font and returns the one it replaces.
    QFont SelectFont(const QFont& font);
    QFontMetrics GetMetrics() const { return QFontMetrics(m_font); }
    QColor GetTextColor() const { return m_textColor; }
    void SetTextColor(const QColor& colour) { m_textColor = colour; }
    QColor GetBkColor() const { return m_bkColor; }
    void SetBkColor(const QColor& colour) { m_bkColor = colour; }

    // Width of the text's advance and the font's cell height.
    QSize GetTextExtent(const std::string& text) const;
    void FillSolidRect(const QRect& rect, const QColor& colour);
    // The text with its cell's top-left corner at the point, in the text colour.
    void TextOut(QPoint topLeft, const std::string& text);
    // The text on one line, centred both ways in the rectangle.
    void DrawCentred(const QRect& rect, const std::string& text);
    void DrawImage(QPoint topLeft, const QImage& picture);

    // Cells drawn from now on are entered in the record, a cell drawn again replacing its entry.
    void SetRecord(std::vector<DrawnCell>* record) { m_record = record; }
    void Record(const DrawnCell& drawn);

private:
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_bkColor = Qt::white;
    std::vector<DrawnCell>* m_record = nullptr;
};

// Draws the picture with its top-left corner at (x, y), leaving out every pixel of the transparent
// colour.
void DrawTransparentBitmap(CDC& dc, const QImage& picture, int x, int y, QRgb transparent);
