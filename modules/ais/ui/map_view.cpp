/*
 * Keeps the targets of the AIS messages and paints them as a plan into the backing image. OnEvent
 * updates m_targets and asks for a repaint. Each paint computes m_plan afresh from the targets,
 * the range and the client size, then draws it, so no drawing state has to be kept in step with
 * the targets. The range index lives in the page settings or in the window, and m_range is the
 * distance derived from it.
 */
#include "modules/ais/ui/map_view.h"

#include "core/page_view_data.h"
#include "dialogs/idialogs.h"
#include "events/event.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/app_font.h"
#include "shell/colors.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/menus.h"
#include "shell/geometry.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr COLORREF kBackground = 0xFFEEEE;
constexpr COLORREF kRing = 0xAAAAAA;
constexpr COLORREF kTableText = 0x0C0C0C;
constexpr COLORREF kOwnRow = 0xCCCCCC;
constexpr int kOwnPenWidth = 3;
constexpr int kMenuSeparator = 0xF00F;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

// The face, or the first of the family fontconfig offers in its place, with the cell height.
QFont PlanFont(const char* face, QFont::StyleHint family, int height)
{
    // QFontInfo tells which family is really in use when the wanted face is not installed, and
    // CreateAppFont gets that name. The style hint steers the substitute, which matters for the
    // table: its columns line up only in a monospaced font.
    QFont wanted(QString::fromLatin1(face));
    wanted.setStyleHint(family);
    QFont font = wanted;
    CreateAppFont(font, QFontInfo(wanted).family(), height, false);
    return font;
}

// An outline inside a half-open box, as the window system drew it.
QRect EllipseBox(const RECT& box)
{
    // With a one-pixel pen, QPainter's outline covers one pixel more than the rectangle's width
    // and height. A box 16 pixels wide becomes 15 here, and the outline then covers 16 again.
    return ToQRect(box).adjusted(0, 0, -1, -1);
}

QPoint ToQPoint(POINT point)
{
    return {point.x, point.y};
}

QPen Pen(COLORREF colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(ToQColor(colour), width, style);
}

} // namespace

CMapView::CMapView(QWidget* frame) : CMapView(frame, false) {}

// Until Create reads the page's index, the range is entry 5 of kAisMapRanges, 5 nautical miles.
CMapView::CMapView(QWidget* frame, bool table)
    : CScaledView(frame), m_range(AisMapRange(kDefaultAisMapRangeIndex)), m_table(table),
      m_planFont(PlanFont("Arial", QFont::SansSerif, 12)),
      m_tableFont(PlanFont("Lucida Console", QFont::Monospace, 10))
{
    // Qt does not clear the window before a paint with these attributes, so DrawPlan must fill the
    // whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CMapView::Create()
{
    CScaledView::Create();
    m_range = AisMapRange(GetRangeIndexRef());
}

int& CMapView::GetRangeIndexRef()
{
    PAGE_VIEW_DATA* page = GetPageState();
    // Returned by reference so that OnRange can write the chosen index back to the place it came
    // from.
    return page ? page->settings.map : m_ownRangeIndex;
}

// ---- Events ----

void CMapView::OnEvent(CEvent* event)
{
    switch (event->command) {
    case START_PLAY:
        // Clears without painting: the last plan stays visible until the next paint, while RESET
        // and JUMP show the empty plan at once.
        m_targets.Clear();
        return;
    case SHOW:
    case STOP_PLAY:
        repaint();
        return;
    case RESET:
    case JUMP:
        m_targets.Clear();
        repaint();
        return;
    case POS:
        return;
    default:
        break;
    }
    if (const AIS_MESSAGE_DATA* record = m_types.RecordOf(*event)) {
        m_targets.Update(*record, CAisMessageTypes::IndexName(*event));
        // Silent updates are merged but not painted; the SHOW case paints their sum.
        if (event->command != UPDATE_NON_SHOW) {
            repaint();
        }
    }
}

// ---- Commands ----

bool CMapView::BuildContextMenu(QMenu* menu, bool)
{
    // The separator is added only when entries stand above it.
    if (!menu->actions().isEmpty()) {
        SetCommandId(menu->addSeparator(), kMenuSeparator);
    }
    SetCommandId(menu->addAction(QStringLiteral("&Range")), CChildWnd::kMapRange);
    return true;
}

void CMapView::OnRange()
{
    IDialogs* dialogs = GetDialogs();
    if (!dialogs) {
        return;
    }
    int& stored = GetRangeIndexRef();
    DlgMapScaleData data;
    // The dialog starts from a valid index even when the stored one is outside the table.
    // Cancelling leaves the stored index as it was.
    data.index = AisMapRangeIndex(stored);
    if (dialogs->MapScale(data) != IDOK) {
        return;
    }
    stored = data.index;
    // Both must change together: the page keeps the index, but painting reads only m_range.
    m_range = AisMapRange(stored);
    update();
}

// ---- Drawing ----

void CMapView::paintEvent(QPaintEvent* event)
{
    QImage& image = GetBackingImage();
    if (image.isNull()) {
        return;
    }
    {
        // The inner block ends the painter before the base class's paintEvent runs, as an image
        // should not have an active painter when it is used elsewhere.
        QPainter painter(&image);
        DrawPlan(painter);
    }
    ++m_plansDrawn;
    CScaledView::paintEvent(event);
}

void CMapView::DrawPlan(QPainter& painter)
{
    // A height of 0 tells ComputeAisPlan to leave the table out.
    const int lineHeight = m_table ? QFontMetrics(m_tableFont).height() : 0;
    m_plan = ComputeAisPlan(m_targets, m_range, width(), height(), lineHeight);
    m_drawnTexts.clear();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), ToQColor(kBackground));
    // Returning here leaves m_drawnTexts empty, which matches the bare background.
    if (!m_plan.hasOwnVessel) {
        return;
    }
    // The table is drawn first, so rings, vectors and labels lie over it where they meet.
    if (m_plan.table) {
        DrawTable(painter);
    }
    painter.setFont(m_planFont);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen(kRing, 1, Qt::DotLine));
    painter.drawEllipse(EllipseBox(m_plan.rings[0]));
    DrawText(painter, ToQRect(m_plan.rangeBox), Qt::AlignCenter | Qt::TextSingleLine, m_plan.rangeText, 0);
    // DrawText has replaced the pen with the text's colour, so the dotted one is set again for the
    // inner rings. The target loop sets its pen on each pass for the same reason.
    painter.setPen(Pen(kRing, 1, Qt::DotLine));
    for (std::size_t ring = 1; ring < m_plan.rings.size(); ++ring) {
        painter.drawEllipse(EllipseBox(m_plan.rings[ring]));
    }

    painter.setPen(Pen(0, kOwnPenWidth));
    painter.drawLine(ToQPoint(m_plan.ownVector.from), ToQPoint(m_plan.ownVector.to));
    painter.drawEllipse(EllipseBox(m_plan.ownCircle));

    const QFontMetrics metrics(m_planFont);
    for (const AisPlanTarget& target : m_plan.targets) {
        painter.setPen(Pen(0, 1));
        painter.drawLine(ToQPoint(target.vector.from), ToQPoint(target.vector.to));
        painter.drawEllipse(EllipseBox(target.circle));
        // The label's box is measured from the same converted text and font that DrawText uses, so
        // the recorded rectangle fits the text.
        const QRect label(ToQPoint(target.label),
                          QSize(metrics.horizontalAdvance(FromCp1252(target.labelText)), metrics.height()));
        DrawText(painter, label, kTextFlags, target.labelText, 0);
    }
}

void CMapView::DrawTable(QPainter& painter)
{
    painter.setFont(m_tableFont);
    const QFontMetrics metrics(m_tableFont);
    // In a client area 400 pixels wide, a text of 150 pixels starts at x = 250. A row with index 3
    // and a line height of 12 has its top at y = 36.
    auto rightAligned = [&](int top, const std::string& text) {
        const int textWidth = metrics.horizontalAdvance(FromCp1252(text));
        return QRect(width() - textWidth, top, textWidth, m_plan.lineHeight);
    };
    DrawText(painter, rightAligned(0, m_plan.header), kTextFlags, m_plan.header, kTableText);
    for (const AisPlanRow& row : m_plan.rows) {
        const QRect box = rightAligned(row.index * m_plan.lineHeight, row.text);
        if (row.own) {
            // The fill must come before the text, or it would cover it.
            painter.fillRect(box, ToQColor(kOwnRow));
        }
        DrawText(painter, box, kTextFlags, row.text, kTableText);
    }
}

void CMapView::DrawText(QPainter& painter, const QRect& rect, int flags, const std::string& text,
                        COLORREF colour)
{
    painter.setPen(ToQColor(colour));
    painter.drawText(rect, flags, FromCp1252(text));
    // Texts are recorded in drawing order. DrawPlan empties the list first, so it describes one
    // plan only.
    m_drawnTexts.push_back({text, rect});
}
