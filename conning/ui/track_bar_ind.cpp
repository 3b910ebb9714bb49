/*
 * Shows a value as a slider picture on top of a prebuilt background. Create loads the pictures,
 * derives the track, the pixels per unit and the slider's start position, and draws scale and
 * frame once into m_background. From then on OnEvent and ShowNoData only work out a coordinate and
 * leave it to PaintSlider to copy that background and draw the slider on it. Scale and slider both
 * rest on the sums in Layout, so a change there has to keep the ticks and the slider's centre in
 * step.
 */
#include "conning/ui/track_bar_ind.h"

#include "conning/layout_styles.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "platform/message_box.h"
#include "shell/colors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Numbers stand in a box this far either side of their tick.
constexpr int kNumberReach = 10;
constexpr int kNumberFlags = DT_SINGLELINE | DT_NOCLIP;

} // namespace

CTrackBarInd::CTrackBarInd(CConningDisplay& display, const ConningBlockHead& head)
    : CRecordIndicator<TRACKBAR_PROPERTIES>(display, head)
{}

void CTrackBarInd::Register()
{
    SetConningKindCreator(kKindTrackBar, KindCreator<CTrackBarInd, TRACKBAR_PROPERTIES>());
}

bool CTrackBarInd::Create(const TRACKBAR_PROPERTIES& record)
{
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_shown = 0;
    SetLastValue(kNoValue);
    // The order matters from here: Layout centres the slider by the size of its loaded picture,
    // and BuildBackground draws the scale along the track that Layout sets.
    if (!LoadPictures()) {
        return false;
    }
    Layout();
    BuildBackground();
    GetBitmap() = m_background;
    return true;
}

bool CTrackBarInd::LoadPictures()
{
    QImage slider;
    if (!LoadIndicatorPicture(m_record.sliderBitmap, slider)) {
        AppMessageBox(StringFormat("Can't load a SLIDER_BMP.\n%s.", m_record.sliderBitmap.c_str()),
                      MessageIcon::Warning);
        return false;
    }
    m_sliderPicture =
        KeyedPicture(slider, RGB(m_record.sliderKeyRed, m_record.sliderKeyGreen, m_record.sliderKeyBlue));
    // The background picture is optional: an empty name passes silently, and a named picture that
    // fails to load brings a warning but does not make Create fail.
    if (!LoadIndicatorPicture(m_record.bitmap, m_backgroundPicture) && !m_record.bitmap.empty()) {
        AppMessageBox(StringFormat("Can't load a INDICATOR_BKGR_BITMAP.\n%s.", m_record.bitmap.c_str()),
                      MessageIcon::Warning);
    }
    return true;
}

void CTrackBarInd::Layout()
{
    int left = 0;
    int top = 0;
    int right = GetClientRect().width();
    int bottom = GetClientRect().height();
    const int indentation = DrawnLength(m_record.scaleIndentation);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const bool far = m_record.scaleSide != 0;
    // A scale without a range or steps keeps the slider at its start.
    const double span =
        m_record.scaleSteps > 0 ? RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) : 0;
    const double start = RangeSpan(m_record.scaleRangeMin, m_record.startValue);
    if (IsVertical()) {
        top += DrawnLength(m_record.sliderMaxPosition);
        bottom -= DrawnLength(m_record.sliderMinPosition);
        // On either side the base line lies at the indentation and the markers point away from it:
        // with indentation 30 and marker 5 the track runs from 30 to 35 on the far side and from
        // 25 to 30 on the near one.
        left = far ? indentation : indentation - marker;
        right = far ? indentation + marker : indentation;
        // One pixel less than the length, because the first and last pixel stand for the two ends
        // of the range: a track of 101 rows and a span of 50 give 2 pixels per unit.
        m_pixelsPerUnit = span != 0 ? double(bottom - top - 1) / span : 0.0;
        // This is the top edge of the picture, so half its height is taken off to put its centre
        // on the value. With bottom 101, a start of 0 and a slider 10 high it is 95, which centres
        // the slider on row 100, the last of the track.
        m_startPosition = bottom - start * m_pixelsPerUnit - m_sliderPicture.height() / 2 - 1;
    } else {
        left += DrawnLength(m_record.sliderMinPosition);
        right -= DrawnLength(m_record.sliderMaxPosition);
        top = far ? indentation : indentation - marker;
        bottom = far ? indentation + marker : indentation;
        m_pixelsPerUnit = span != 0 ? double(right - left - 1) / span : 0.0;
        // The same for the left edge: left 10, a start of 20 units at 2 pixels each and a slider
        // 10 wide give 10 + 40 - 5 = 45.
        m_startPosition = left + start * m_pixelsPerUnit - m_sliderPicture.width() / 2;
    }
    m_track = QRect(left, top, right - left, bottom - top);
}

void CTrackBarInd::BuildBackground()
{
    m_background =
        QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    m_background.fill(ToQColor(m_record.backgroundColour));
    QPainter painter(&m_background);
    if (!m_backgroundPicture.isNull()) {
        painter.drawImage(0, 0, m_backgroundPicture);
    }
    // The scale methods append to the list, so it is emptied first; with scale style 0 it stays
    // empty.
    m_ticks.clear();
    if (m_record.scaleStyle != 0) {
        DrawScale(painter);
    }
    // The frame comes last so that neither the picture nor the scale covers it.
    if (m_record.border == 1) {
        DrawFrame(painter, m_background.rect(), Qt::black);
    }
}

void CTrackBarInd::DrawScale(QPainter& painter)
{
    const int steps = DrawnSteps(m_record.scaleSteps, IsVertical() ? m_track.height() : m_track.width());
    // Without steps or a range the scale is its base line alone.
    const bool ticks = steps > 0 && m_record.scaleRangeMax != m_record.scaleRangeMin;
    const double valueStep = ticks ? RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps : 0.0;
    if (IsVertical()) {
        // A count of -1 keeps the tick loop from running at all; 0 would still enter it once and
        // divide the track length by zero.
        DrawVertScale(painter, ticks ? steps : -1, valueStep);
    } else {
        DrawHorzScale(painter, ticks ? steps : -1, valueStep);
    }
}

void CTrackBarInd::DrawHorzScale(QPainter& painter, int steps, double valueStep)
{
    const QRect& t = m_track;
    const QColor colour = ToQColor(m_record.scaleColour);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const bool below = m_record.scaleSide != 0;
    // Position plus length is used because QRect::right() and bottom() give the last pixel inside,
    // one less than these edges.
    const int right = t.x() + t.width();
    const int bottom = t.y() + t.height();
    const int y = below ? t.y() : bottom;
    DrawLineTo(painter, {t.x(), y}, {right - 1, y}, colour);
    const int height = GetClientRect().height();
    const int numberEdge = below ? t.y() + marker + 2 : bottom - marker - 1;
    double value = m_record.scaleRangeMin;
    double running = t.x();
    for (int i = 0; i <= steps; ++i) {
        // The last tick is pinned to the track's last pixel. For a track of 101 pixels at 0 and 4
        // steps of 25.25 the ticks fall on 0, 25, 51, 76 and 100, where the running sum would end
        // on 101.
        const int x = i == steps ? right - 1 : int(std::lround(running));
        DrawLineTo(painter, {x, below ? y + marker : y - marker}, {x, y}, colour);
        Tick tick{x, {}};
        // Style 2 draws the markers without numbers, and the tick keeps an empty label.
        if (m_record.scaleStyle != 2) {
            tick.label = ScaleNumber(value);
            const QRect box = below ? QRect(x - kNumberReach, numberEdge, 2 * kNumberReach, height)
                                    : QRect(x - kNumberReach, 0, 2 * kNumberReach, numberEdge);
            DrawIndicatorText(painter, box, tick.label,
                              kNumberFlags | DT_CENTER | (below ? DT_TOP : DT_BOTTOM), m_font,
                              m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        running += double(t.width()) / steps;
    }
}

void CTrackBarInd::DrawVertScale(QPainter& painter, int steps, double valueStep)
{
    const QRect& t = m_track;
    const QColor colour = ToQColor(m_record.scaleColour);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const bool right = m_record.scaleSide != 0;
    const int bottom = t.y() + t.height();
    const int x = right ? t.x() : t.x() + t.width();
    DrawLineTo(painter, {x, bottom - 1}, {x, t.y()}, colour);
    const int width = GetClientRect().width();
    double value = m_record.scaleRangeMin;
    double running = bottom - 1;
    for (int i = 0; i <= steps; ++i) {
        // Rows count upwards from the minimum at the bottom: a track of 101 rows at 0 with 4 steps
        // gives 100, 75, 50, 24 and, pinned, 0.
        const int y = i == steps ? t.y() : int(std::lround(running));
        DrawLineTo(painter, {right ? x + marker : x - marker, y}, {x, y}, colour);
        Tick tick{y, {}};
        if (m_record.scaleStyle != 2) {
            tick.label = ScaleNumber(value);
            const int edge = right ? t.x() + marker + 4 : t.x() + t.width() - marker - 4;
            const QRect box = right ? QRect(edge, y - kNumberReach, width, 2 * kNumberReach)
                                    : QRect(0, y - kNumberReach, edge, 2 * kNumberReach);
            DrawIndicatorText(painter, box, tick.label,
                              kNumberFlags | DT_VCENTER | (right ? DT_LEFT : DT_RIGHT), m_font,
                              m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        running -= double(t.height()) / steps;
    }
}

void CTrackBarInd::PaintSlider(double coordinate)
{
    const int at = DrawnLength(TruncToInt(std::round(coordinate)));
    const int indentation = DrawnLength(m_record.sliderIndentation);
    m_slider = IsVertical() ? QPoint(indentation, at) : QPoint(at, indentation);
    // Starting again from the background removes the slider's previous place. QImage copies on
    // write, so painting on the bitmap leaves m_background unchanged.
    GetBitmap() = m_background;
    QPainter painter(&GetBitmap());
    painter.drawImage(m_slider, m_sliderPicture);
    ++m_sliderPaints;
    Invalidate();
}

void CTrackBarInd::OnEvent(CEvent* event)
{
    const std::optional<RangedValue> ranged =
        RangedFloat(*event, GetDisplay().GetEventTypes(), m_record.scaleRangeMin, m_record.scaleRangeMax);
    if (!ranged) {
        return;
    }
    const double value = ranged->value;
    SetLastValue(value);
    // The last value is recorded before this test, so a repeated value still counts as received
    // but costs no repaint.
    if (value == m_shown) {
        return;
    }
    m_shown = value;
    // Distance from the start position, negative below the start value. It is subtracted when
    // vertical because rows grow downwards: 10 units at 2 pixels move a slider from 95 up to 75.
    const double move = (value - m_record.startValue) * m_pixelsPerUnit;
    PaintSlider(IsVertical() ? m_startPosition - move : m_startPosition + move);
}

void CTrackBarInd::ShowNoData()
{
    SetLastValue(kNoValue);
    // Dropping the shown value lets the next event repaint even when it repeats the value from
    // before the gap.
    m_shown = kNoValue;
    PaintSlider(m_startPosition);
    ShowLabelsNoData(m_record, GetDisplay().GetEventTypes(), GetEventRef().eventType, false);
}
