/*
 * Implements the behaviour that readout cells share: placing, erasing and drawing in one of three
 * forms. Layout comes first: BeginFlow resets the shared flow state, each placed cell measures
 * itself and advances it, and EndFlow returns the total size. Draw then works from the stored
 * position, size and erase box.
 */
#include "instruments/ui/indicator.h"

#include "shell/geometry.h"

#include <algorithm>

namespace {

// The one flow of the program; a window's layout runs from BeginFlow to EndFlow without another.
struct FlowState
{
    int nextX = CIndicator::kFlowMargin;
    int lineY = CIndicator::kFlowTopMargin;
    int lineWidth = CIndicator::kFlowMargin;
    int lineHeight = 0;
    int widest = 0;
    int totalHeight = 0;
};

FlowState g_flow;
const QFont* g_smallFont = nullptr;

} // namespace

CIndicator::SmallFont::SmallFont(CDC& dc, bool small) : m_dc(dc)
{
    // Remembers in m_selected whether a font was really changed, so the destructor restores
    // correctly even if SetSmallFont is called in between.
    if (small && g_smallFont) {
        m_previous = dc.SelectFont(*g_smallFont);
        m_selected = true;
    }
}

CIndicator::SmallFont::~SmallFont()
{
    if (m_selected) {
        m_dc.SelectFont(m_previous);
    }
}

// Resets the erase box to the new size, so CoverExtent has to come after it; an extent added
// earlier is lost.
QSize CIndicator::StoreSize(QSize size)
{
    m_size = size;
    m_eraseBox = size;
    return size;
}

void CIndicator::CoverExtent(QSize extent)
{
    m_eraseBox = m_eraseBox.expandedTo(extent);
}

void CIndicator::Draw(CDC& dc, int index)
{
    Erase(dc);
    DrawnCell drawn{this, GetRect(), {}, GetMark()};
    if (m_noValue) {
        DrawNoValue(dc, index);
    } else if (m_outOfRange) {
        drawn.text = DrawOutOfRange(dc);
    } else {
        DrawContent(dc, index);
        drawn.text = ContentText();
    }
    dc.Record(drawn);
}

void CIndicator::Erase(CDC& dc)
{
    dc.FillSolidRect(QRect(m_position, m_eraseBox), dc.GetBkColor());
}

// The bar is four fifths of the erase box wide and one fifth high, centred. A box of 50 by 20 at
// the origin gives x 5 to 45 and y 8 to 12.
void CIndicator::DrawNoValue(CDC& dc, int)
{
    const int boxWidth = m_eraseBox.width();
    const int boxHeight = m_eraseBox.height();
    const int width = boxWidth * 4 / 5;
    const int height = boxHeight / 5;
    const int left = m_position.x() + (boxWidth - width) / 2;
    const int right = m_position.x() + (boxWidth + width) / 2;
    const int top = m_position.y() + (boxHeight - height) / 2;
    const int bottom = m_position.y() + (boxHeight + height) / 2;
    Erase(dc);
    dc.FillSolidRect(QRect(left, top, right - left, bottom - top), dc.GetTextColor());
}

int CIndicator::AsteriskCount(int cellWidth, int asteriskWidth)
{
    // A cell 50 wide with asterisks 7 wide gets 7 of them; one only 5 wide still gets 1. A width
    // of zero must not be divided by.
    const int count = asteriskWidth > 0 ? cellWidth / asteriskWidth : 1;
    return std::clamp(count, 1, 99);
}

std::string CIndicator::DrawOutOfRange(CDC& dc)
{
    const std::string asterisks(std::size_t(AsteriskCount(m_size.width(), dc.GetTextExtent("*").width())),
                                '*');
    const SmallFont small(dc, m_small);
    Erase(dc);
    dc.DrawCentred(GetRect(), asterisks);
    return asterisks;
}

void CIndicator::PlaceInFlow(CDC& dc, int index)
{
    const QSize size = Measure(dc, index);
    m_position = QPoint(g_flow.nextX, g_flow.lineY);
    g_flow.nextX += size.width();
    g_flow.lineWidth += size.width();
    g_flow.lineHeight = std::max(g_flow.lineHeight, size.height());
}

void CIndicator::PlaceOnNewLine(CDC& dc, int index)
{
    NewLine();
    PlaceInFlow(dc, index);
}

void CIndicator::AlignInRect(const QRect& target, unsigned alignment)
{
    m_position += AlignRect(GetRect(), target, alignment);
}

void CIndicator::ClearMarks()
{
    m_noValue = false;
    m_outOfRange = false;
}

// The two marks exclude each other, so setting one clears the other.
void CIndicator::SetNoValue()
{
    m_noValue = true;
    m_outOfRange = false;
}

void CIndicator::SetOutOfRange()
{
    m_outOfRange = true;
    m_noValue = false;
}

CellMark CIndicator::GetMark() const
{
    return m_noValue ? CellMark::NoValue : m_outOfRange ? CellMark::OutOfRange : CellMark::Value;
}

void CIndicator::BeginFlow()
{
    g_flow = FlowState{};
}

void CIndicator::NewLine()
{
    g_flow.lineY += g_flow.lineHeight;
    g_flow.nextX = kFlowMargin;
    g_flow.widest = std::max(g_flow.widest, g_flow.lineWidth);
    g_flow.totalHeight += g_flow.lineHeight;
    g_flow.lineWidth = kFlowMargin;
    g_flow.lineHeight = 0;
}

QSize CIndicator::EndFlow()
{
    // The last line has not been closed by NewLine, so it is counted here. A single line with
    // cells 20 and 30 wide has a width of 52, left margin included, and returns 54.
    g_flow.widest = std::max(g_flow.widest, g_flow.lineWidth);
    g_flow.totalHeight += g_flow.lineHeight;
    return {g_flow.widest + kFlowMargin, g_flow.totalHeight + kFlowTopMargin};
}

void CIndicator::SetSmallFont(const QFont* font)
{
    g_smallFont = font;
}
