#pragma once

#include "instruments/ui/dc.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>

// One drawable cell of a readout: a digit, a text, a sign, a picture, one text of a list or a
// state word. It measures itself with the drawing context, draws itself in one of three forms
// (its value, a no-value bar, or asterisks where the value cannot be shown) and erases the area it
// last covered. Cells are placed by the program-wide flow layout: a window begins a flow, places
// cells one after the other on a line, starts new lines and reads back the size laid out.
// User-interface thread only.
class CIndicator
{
public:
    // The flow's margins: left and right, top and bottom.
    static constexpr int kFlowMargin = 2;
    static constexpr int kFlowTopMargin = 0;
    // The index the readouts pass for their cells; only picture cells use an index.
    static constexpr int kReadoutCellIndex = 3;

    explicit CIndicator(bool small = false) : m_small(small) {}
    virtual ~CIndicator() = default;
    CIndicator(const CIndicator&) = delete;
    CIndicator& operator=(const CIndicator&) = delete;

    // 1 numeric, 2 text, 3 picture, 4 list, 5 character.
    virtual int GetKind() const = 0;
    // Measures the content and stores the size, which the erase box takes too.
    virtual QSize Measure(CDC& dc, int index) = 0;
    virtual void DrawContent(CDC& dc, int index) = 0;
    virtual void DrawNoValue(CDC& dc, int index);
    virtual void Erase(CDC& dc);

    // Erases the cell and draws it in its present form.
    void Draw(CDC& dc, int index);
    QRect GetRect() const { return QRect(m_position, m_size); }
    QPoint GetPosition() const { return m_position; }
    QSize GetSize() const { return m_size; }
    QSize GetEraseBox() const { return m_eraseBox; }
    void PlaceInFlow(CDC& dc, int index);
    void PlaceOnNewLine(CDC& dc, int index);
    // Moves the cell into the alignment (AlignRect's codes) with the target.
    void AlignInRect(const QRect& target, unsigned alignment);
    void Offset(QPoint offset) { m_position += offset; }
    void ClearMarks();
    void SetNoValue();
    void SetOutOfRange();
    CellMark GetMark() const;
    bool IsSmall() const { return m_small; }

    static void BeginFlow();
    static void NewLine();
    // The size laid out, margins included.
    static QSize EndFlow();
    // The font that cells built small measure and draw in; not owned, none when null.
    static void SetSmallFont(const QFont* font);
    // How many asterisks the out-of-range form of a cell of that width shows: 1 to 99.
    static int AsteriskCount(int cellWidth, int asteriskWidth);

protected:
    // What DrawContent shows, for the record of the drawing context.
    virtual std::string ContentText() const { return {}; }
    // Selects the small font for the lifetime of the object when the cell is small and one is set.
    class SmallFont
    {
    public:
        SmallFont(CDC& dc, bool small);
        ~SmallFont();
        SmallFont(const SmallFont&) = delete;
        SmallFont& operator=(const SmallFont&) = delete;

    private:
        CDC& m_dc;
        bool m_selected = false;
        QFont m_previous;
    };
    QSize StoreSize(QSize size);
    // The erase box grows to cover the extent.
    void CoverExtent(QSize extent);

private:
    // Returns the asterisks drawn.
    std::string DrawOutOfRange(CDC& dc);

    QPoint m_position;
    QSize m_size{0, 0};
    QSize m_eraseBox{0, 0};
    bool m_noValue = true;
    bool m_small;
    bool m_outOfRange = false;
};
