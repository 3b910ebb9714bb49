/*
 * Maps values to y pixels and back within a band, and picks grid lines and labels to suit its
 * height. SetScale sets how the stored ends are displayed; Layout then chooses the grid step from
 * the displayed ends, derives the label decimals from it, and computes the pixel scale that
 * ValueToY and YToValue share. A change of the ends or the scale therefore needs a new Layout
 * before mapping and grid fit again.
 */
#include "instruments/graph_trace.h"

#include "instruments/round_to_integer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kNarrowest = 0.00001;
// More grid lines than this never fit a window.
constexpr std::size_t kMostGridLines = 1000;
constexpr int kMostDecimals = 15;

std::string PadLeft(std::string text, int width)
{
    if (int(text.size()) < width) {
        text.insert(0, std::size_t(width) - text.size(), ' ');
    }
    return text;
}

} // namespace

void WidenNarrowRange(double& low, double& high)
{
    if (low <= high && high - low < kNarrowest) {
        high = low + kNarrowest;
    } else if (high < low && low - high < kNarrowest) {
        low = high + kNarrowest;
    }
}

void CGraphTrace::BindRange(double* low, double* high)
{
    // Neither pointer is owned: the bound values must outlive the binding, and a null one falls
    // back to the record's own end.
    m_lowStore = low;
    m_highStore = high;
}

void CGraphTrace::SetScale(double low, double high)
{
    WidenNarrowRange(low, high);
    const double rawSpan = MinValue() - MaxValue();
    // Raw ends 0 and 100 shown as 20 and 70 give scale (20 - 70) / (0 - 100) = 0.5 and offset 20;
    // the stored ends stay as they are.
    m_scale = rawSpan != 0 && std::isfinite(rawSpan) ? (low - high) / rawSpan : 1.0;
    m_offset = low - MinValue() * m_scale;
}

int CGraphTrace::ValueToY(double value) const
{
    const double pixels = (value - GetLow()) * m_pixelsPerUnit;
    return m_inverted ? m_plotTopY + RoundToPixel(pixels) : m_plotBottomY - RoundToPixel(pixels);
}

double CGraphTrace::YToValue(double y) const
{
    if (m_pixelsPerUnit == 0) {
        return GetLow();
    }
    return m_inverted ? GetLow() + (y - m_plotTopY) / m_pixelsPerUnit
                      : GetLow() + (m_plotBottomY - y) / m_pixelsPerUnit;
}

void CGraphTrace::ChooseGrid(int divisions)
{
    m_firstGrid = GetLow();
    // The step is worked out on its magnitude, so that a reversed range ends too.
    double s = std::fabs((GetHigh() - GetLow()) / divisions);
    if (!std::isfinite(s)) {
        m_gridStep = 0.0;
        return;
    }
    // A small step is scaled up to 1 or more, cut to a whole digit of at least 2 and scaled back:
    // 0.25 becomes 2.5, then 2, then 0.2.
    if (s < 1) {
        s = s == 0 ? 1.0 : s;
        int k = 0;
        for (; s < 1; ++k) {
            s *= 10;
        }
        s = s < 2 ? 2.0 : std::trunc(s);
        for (; k > 0; --k) {
            s /= 10;
        }
    } else if (s > 1) {
        double first = m_firstGrid;
        int k = 0;
        // 100 over 4 divisions is 25: one division by 10 gives 2.5, cut to 2 and scaled back to
        // 20. The low end is scaled along so that it can be aligned to the step.
        for (; s > 10; ++k) {
            s /= 10;
            first /= 10;
        }
        s = s < 2 ? 2.0 : std::trunc(s);
        const std::int64_t a = RoundToInteger(first);
        const auto b = std::int64_t(s + 0.5);
        if (a % b != 0) {
            // Integer division cuts toward zero, so one multiple less is taken to start below a
            // negative low end too: -3 with step 2 gives -4, not -2. For 3 it gives 0, and
            // GridValues drops the lines below the range.
            first = double((a / b - 1) * b);
        }
        for (; k > 0; --k) {
            s *= 10;
            first *= 10;
        }
        m_firstGrid = first;
    }
    m_gridStep = s;
}

int CGraphTrace::Divisions(int bandHeight)
{
    const int extra = (bandHeight - 100) / 50;
    return std::min((extra > 0 ? extra : 0) + 2, 8);
}

void CGraphTrace::Layout(const CGraphTimeAxis& timeAxis, const QRect& client, int sizeIndex, int charHeight)
{
    const int top = client.top();
    const int bottom = client.top() + client.height();
    ChooseGrid(Divisions(bottom - top));
    // A step of 0.02 gives 1 + 1.7 = 2.7, cut to 2 decimals; a step of 20 falls below 1 and is
    // raised to 1.
    const double decimals = m_gridStep > 0 ? std::trunc(1 - std::log10(m_gridStep)) : 1.0;
    m_leftDecimals = m_rightDecimals = int(std::clamp(decimals, 1.0, double(kMostDecimals)));

    m_bandTopY = top;
    m_bandBottomY = bottom;
    m_plotTopY = top + sizeIndex + 1;
    m_plotBottomY = bottom - (sizeIndex + 1) - (timeAxis.m_fontSelected && m_timeLabels ? charHeight : 0);
    const double span = GetHigh() - GetLow();
    m_pixelsPerUnit = span != 0 && std::isfinite(span) ? (m_plotBottomY - m_plotTopY) / span : 0.0;
    m_lowY = ValueToY(GetLow());
    m_highY = ValueToY(GetHigh());

    if (timeAxis.m_plotRight <= timeAxis.m_plotLeft || m_plotBottomY <= m_plotTopY) {
        m_plotRegion.reset();
    } else {
        m_plotRegion = QRect(timeAxis.m_plotLeft, m_plotTopY, timeAxis.m_plotRight - timeAxis.m_plotLeft,
                             m_plotBottomY - m_plotTopY);
    }
}

std::vector<double> CGraphTrace::Steps(double last) const
{
    std::vector<double> values;
    if (!(m_gridStep > 0) || !std::isfinite(m_gridStep) || !std::isfinite(m_firstGrid)) {
        return values;
    }
    for (std::size_t i = 0; i < kMostGridLines; ++i) {
        // Multiplying by the index keeps rounding errors from adding up over the lines.
        const double value = m_firstGrid + double(i) * m_gridStep;
        if (!(value <= last)) {
            break;
        }
        values.push_back(value);
    }
    return values;
}

std::vector<double> CGraphTrace::GridValues() const
{
    std::vector<double> values = Steps(GetHigh());
    std::erase_if(values, [low = GetLow()](double value) { return value < low; });
    return values;
}

std::vector<double> CGraphTrace::LabelValues() const
{
    std::vector<double> values = Steps(GetHigh() + m_gridStep / 2);
    std::erase_if(values,
                  [low = GetLow(), high = GetHigh()](double value) { return value < low || value > high; });
    return values;
}

std::string CGraphTrace::FormatLabel(double value, int width, int decimals)
{
    // Room for the longest fixed-point double: 309 digits, a sign, a point and 15 decimals.
    std::array<char, 400> buffer{};
    std::to_chars_result written{};
    if (decimals < 1) {
        written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), RoundToInteger(std::trunc(value)));
    } else {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                std::min(decimals, kMostDecimals));
    }
    if (written.ec != std::errc()) {
        return {};
    }
    return PadLeft(std::string(buffer.data(), written.ptr), width);
}
