/*
 * Wraps a ruler model in a Qt widget: size changes and left-button drags go into the model, and
 * the model answers through the callbacks set in the constructor. Painting asks the model for a
 * description of bands, ticks, labels and marker in pixels, then draws it with the colours of the
 * ruler settings. The label font depends on the widget's height, so it is made at construction and
 * again on every resize.
 */
#include "shell/ruler/ruler.h"

#include "platform/codepage.h"
#include "shell/app_exception.h"
#include "shell/app_font.h"
#include "shell/colors.h"
#include "shell/controls/color_edit.h"
#include "shell/ruler/ruler_settings.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CRuler::CRuler(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background with this attribute, so paintEvent must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.SetOwner(this);
    m_model.SetNotify([this](const CRulerStruct& data) { emit Notify(data); });
    // repaint() draws at once, where update() would wait for the event loop.
    m_model.SetRepaint([this] { repaint(); });
    m_model.SetShowTime([this](CTimeValue time) { ShowTimeText(time); });
    SetCursorOf(RulerCursor::Normal);
    CreateLabelFont();
}

void CRuler::ShowTimeText(CTimeValue time)
{
    if (m_timeEdit) {
        const CTimeValue shown = m_model.ShownTime(time);
        // An invalid time empties the field.
        m_timeEdit->setText(shown.IsValid() ? FromCp1252(shown.Format(CTimeValue::kDate | CTimeValue::kHms))
                                            : QString());
    }
}

void CRuler::SetTimeFieldErrorLook(bool error)
{
    if (m_timeEdit) {
        m_timeEdit->SetErrorLook(error);
    }
}

void CRuler::LoadSettings(const std::string& section)
{
    GetRulerSettings().Load(section);
}

void CRuler::SaveSettings(const std::string& section)
{
    GetRulerSettings().Save(section);
}

bool CRuler::LoadCursors()
{
    return LoadRulerCursors();
}

bool CRuler::DestroyCursors()
{
    return DestroyRulerCursors();
}

const QImage& CRuler::MarkerImage()
{
    // Built on the first call and then shared by every ruler.
    static const QImage image = [] {
        constexpr int w = CRulerModel::kMarkerWidth;
        constexpr int h = CRulerModel::kMarkerHeight;
        constexpr int centre = CRulerModel::kMarkerHalfWidth;
        QImage marker(w, h, QImage::Format_ARGB32_Premultiplied);
        marker.fill(Qt::transparent);
        for (int row = 0; row < h; ++row) {
            // Row r spans centre - r to centre + r, a triangle with its tip on top: one pixel in
            // row 0, five in row 2. The height must not exceed the half width plus one, or pixels
            // fall outside the image.
            for (int x = centre - row; x <= centre + row; ++x) {
                const bool rim = row == h - 1 || std::abs(x - centre) == row;
                marker.setPixelColor(x, row, rim ? QColor(Qt::black) : QColor(Qt::red));
            }
        }
        return marker;
    }();
    return image;
}

QSize CRuler::sizeHint() const
{
    return {400, 15};
}

std::vector<std::pair<QRect, QString>> CRuler::PlaceLabels(const RULER_PAINT& paint) const
{
    // Labels stand where there is data: between the bands outside the data range, if any.
    int low = 0;
    int high = width();
    for (const RULER_PAINT::Span& band : paint.outbound) {
        // A band starting at the left edge raises low, any other lowers high, which is exclusive.
        // At width 400, bands 0 to 49 and 350 to 399 leave 50 up to 350.
        if (band.first <= 0) {
            low = std::max(low, band.last + 1);
        } else {
            high = std::min(high, band.first);
        }
    }
    std::vector<std::pair<QRect, QString>> placed;
    const QFontMetrics metrics(m_labelFont);
    // A tick at a band's edge (the data's first or last moment) may lie a pixel inside the band.
    constexpr int kEdgeSlack = 2;
    for (const RULER_LABEL& label : paint.labels) {
        if (label.x < low - kEdgeSlack || label.x >= high + kEdgeSlack) {
            continue;
        }
        const QString text = FromCp1252(label.text);
        const int textWidth = metrics.horizontalAdvance(text);
        // Centres the text on its tick, then shifts it inside the range: with 50 to 350 and a text
        // 60 wide, a tick at 60 gives 50 instead of 30. The inner max keeps the upper bound from
        // falling below low, which std::clamp forbids; a text too wide then starts at low.
        const int left = std::clamp(label.x - textWidth / 2, low, std::max(low, high - textWidth));
        // The rectangle's bottom row lies just above the base line the text stands on.
        placed.emplace_back(QRect(left, label.baseline - metrics.ascent(), textWidth, metrics.ascent()),
                            text);
    }
    return placed;
}

void CRuler::CreateLabelFont()
{
    if (!CreateAppFont(m_labelFont, FromCp1252(GetRulerSettings().fontFaceName), RulerFontHeight(height()),
                       false)) {
        ThrowAppError(5005);
    }
}

void CRuler::SetCursorOf(RulerCursor which)
{
    // With no such cursor loaded, the widget falls back to its parent's.
    if (const QCursor* cursor = GetRulerCursor(which)) {
        setCursor(*cursor);
    } else {
        unsetCursor();
    }
}

void CRuler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model needs the new size before it recalculates the layout.
    m_model.SetClientSize(width(), height());
    CreateLabelFont();
    m_model.RecalcLayout(1);
    update();
}

void CRuler::paintEvent(QPaintEvent*)
{
    const RULER_SETTINGS& settings = GetRulerSettings();
    const RULER_PAINT paint = m_model.Paint();
    QPainter painter(this);
    // Later drawing covers earlier, so the order matters: background, bands, base line, ticks,
    // labels, and the marker on top.
    painter.fillRect(rect(), ToQColor(settings.colorBackground));
    const auto fillSpans = [&](const std::vector<RULER_PAINT::Span>& spans, COLORREF colour) {
        const QColor qcolour = ToQColor(colour);
        for (const RULER_PAINT::Span& span : spans) {
            // Both ends of a span belong to it, hence the + 1: 10 to 12 is three pixels wide.
            painter.fillRect(span.first, 0, span.last - span.first + 1, paint.height, qcolour);
        }
    };
    fillSpans(paint.outbound, settings.colorOutbound);
    fillSpans(paint.zones, settings.colorInvalid);
    painter.fillRect(0, paint.baseLine, paint.width, 1, ToQColor(settings.colorLine));
    const QColor major = ToQColor(settings.colorTickMarkLarge);
    for (int x : paint.majorTicks) {
        // Long and short ticks end on the same row: at height 15 these fill rows 8 to 12, the
        // short ones 10 to 12.
        painter.fillRect(x, paint.height - 7, 1, 5, major);
    }
    const QColor minor = ToQColor(settings.colorTickMarkSmall);
    for (int x : paint.minorTicks) {
        painter.fillRect(x, paint.height - 5, 1, 3, minor);
    }
    if (!paint.labels.empty()) {
        painter.setFont(m_labelFont);
        painter.setPen(ToQColor(settings.colorText));
        for (const auto& [place, text] : PlaceLabels(paint)) {
            // QRect::bottom() is the last row inside the rectangle, so one more gives the label's
            // base line again.
            painter.drawText(place.left(), place.bottom() + 1, text);
        }
    }
    if (paint.marker) {
        painter.drawImage(paint.markerLeft, paint.markerTop, MarkerImage());
    }
}

void CRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_model.Press(event->position().toPoint().x(), event->position().toPoint().y());
    // Read after Press, since the press settles what is being dragged.
    SetCursorOf(m_model.GetDrag() == CRulerModel::Drag::Marker ? RulerCursor::MarkerDrag
                                                               : RulerCursor::ScaleDrag);
}

void CRuler::mouseMoveEvent(QMouseEvent* event)
{
    m_model.Move(event->position().toPoint().x(), event->position().toPoint().y());
}

void CRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_model.Release(event->position().toPoint().x(), event->position().toPoint().y());
    SetCursorOf(RulerCursor::Normal);
}
