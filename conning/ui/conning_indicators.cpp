/*
 * Supplies the behaviour indicators share: name, place, event bindings, drawing of a ready
 * picture, tooltip and dragging in the editor; much of the rest is empty defaults for derived
 * kinds to override. The display passed to the constructor gives access to the event registry and
 * dispatcher, and lookups through either cope with its absence. Channel binding matches the stored
 * event reference against a channel's sources. Editing runs from BeginTrack through HitTestTracker
 * and the moves to ApplyTrack and EndTrack, working on a separate rectangle so that the real one
 * changes only when applied.
 */
#include "conning/ui/conning_indicators.h"

#include "conning/ch_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/group_members.h"
#include "conning/ui/indicator_drawing.h"
#include "conning/ui/tool_tip_cd.h"
#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_sub.h"

#include <QPainter>
#include <QWidget>

namespace {

// An edge being dragged must stay more than this many pixels from the opposite edge of the
// indicator's current rectangle.
constexpr int kMinimumTrackSize = 20;
constexpr int kHandleSize = 6;

// The rectangle with the given edges, whichever way round they lie.
QRect FromEdges(int left, int top, int right, int bottom)
{
    // Taking minimum and absolute difference keeps the size from going negative: edges left 50 and
    // right 30 give x 30 and width 20.
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

} // namespace

CConningIndicators::CConningIndicators(CConningDisplay& display, const ConningBlockHead& head)
    : m_display(display), m_id(display.NextId()), m_name(head.name), m_rect(head.x, head.y, head.cx, head.cy)
{
    // Type names are resolved as they are added, so the display must already reach its event
    // registry here; otherwise the bindings are dropped.
    for (const EVENT_DATA& event : head.events) {
        AddEvent(event.typeName, event.indexText);
    }
}

CConningIndicators::~CConningIndicators() = default;

int CConningIndicators::GetKind() const
{
    return kKindBase;
}

void CConningIndicators::SetEventRef(const CSourceAddress& reference)
{
    m_eventRef = reference;
}

void CConningIndicators::SetText(const std::string&) {}

int CConningIndicators::GetGroupMode() const
{
    const CGroupMembers* members = GetGroupMembers();
    return members ? members->GetGroupMode() : 0;
}

// Returns a list of its own, empty when the indicator has no group members, so callers need not
// check the kind first.
std::vector<IConningIndicator*> CConningIndicators::GetSection(GroupSection section) const
{
    std::vector<IConningIndicator*> list;
    if (const CGroupMembers* members = GetGroupMembers()) {
        list.assign(members->Section(section).begin(), members->Section(section).end());
    }
    return list;
}

// A zero attached value makes Draw paint nothing and AddTooltip add nothing; the parent is the
// widget that later repaint requests go to.
void CConningIndicators::Attach(QWidget* parent, int attached)
{
    m_parent = parent;
    m_attached = attached;
}

const char* CConningIndicators::GetKindTitle() const
{
    return "";
}

const char* CConningIndicators::GetKindName() const
{
    return "";
}

IConningIndicator* CConningIndicators::GetOwner() const
{
    return nullptr;
}

ConningRecord CConningIndicators::GetProperties() const
{
    return std::monostate{};
}

void CConningIndicators::SetProperties(const ConningRecord&, bool) {}

void CConningIndicators::Draw(QPainter& painter, const QRect& clip)
{
    const QRect area = m_rect.intersected(clip);
    if (!m_attached || area.isEmpty() || m_bitmap.isNull()) {
        return;
    }
    // The picture's origin is the indicator's corner, so the visible area is shifted back by it:
    // with the indicator at (100,50), an area starting at (110,60) reads the picture from (10,10).
    const QRect source = area.translated(-m_rect.topLeft());
    if (m_rasterOperation == NOTSRCCOPY) {
        // Only a copy of the visible part is inverted; inverting m_bitmap itself would flip it
        // again at each repaint.
        QImage inverted = m_bitmap.copy(source);
        inverted.invertPixels();
        painter.drawImage(area.topLeft(), inverted);
    } else {
        painter.drawImage(area.topLeft(), m_bitmap, source);
    }
}

void CConningIndicators::OnEvent(CEvent*) {}

void CConningIndicators::ShowNoData() {}

void CConningIndicators::OnPlayStart() {}

void CConningIndicators::OnPlayStop() {}

void CConningIndicators::OnPlayPause() {}

bool CConningIndicators::ShowProperties(CChannel*)
{
    return false;
}

void CConningIndicators::OnTimerTick(int) {}

void CConningIndicators::RebuildBitmaps() {}

void CConningIndicators::WriteLayout(std::string& out) const
{
    // Clearing leaves a reused string empty rather than holding the previous indicator's text.
    out.clear();
}

CGroupMembers* CConningIndicators::GetGroupMembers()
{
    return nullptr;
}

const CGroupMembers* CConningIndicators::GetGroupMembers() const
{
    // Goes through the non-const overload, so an override there serves const callers as well; such
    // an override must therefore not change the object.
    return const_cast<CConningIndicators*>(this)->GetGroupMembers();
}

void CConningIndicators::SetRect(const QRect& rect)
{
    m_rect = rect;
}

bool CConningIndicators::IsHidden() const
{
    // One non-zero source number is enough to show the indicator; the event type plays no part
    // here.
    return m_showUnconfigured == 0 && m_eventRef.mainSource == 0 && m_eventRef.subSource == 0;
}

void CConningIndicators::AddEvent(const std::string& typeName, const std::string& indexText)
{
    const IEventTypes* types = m_display.GetEventTypes();
    // Type 0 stands for an unknown name, or for no registry at all; such a binding is skipped
    // without a report.
    if (const int type = types ? types->FindByName(typeName) : 0; type != 0) {
        m_events.Add(type, indexText);
    }
}

ConningBlockHead CConningIndicators::GetLayoutHead() const
{
    ConningBlockHead head{m_name, m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height(), {}};
    const IEventTypes* types = m_display.GetEventTypes();
    for (const IndEvent& event : m_events) {
        const char* name = types ? types->GetName(event.GetEventType()) : nullptr;
        // A type that has no name is written with an empty one, so the entry and its index text
        // keep their place in the list.
        head.events.push_back({name ? name : "", event.GetIndexText()});
    }
    return head;
}

CESrc* CConningIndicators::FindEventSource() const
{
    const CDispatcher* dispatcher = m_display.GetDispatcher();
    // The leading :: is needed because this member hides the free function of the same name.
    return dispatcher ? ::FindEventSource(m_events, *dispatcher) : nullptr;
}

// An event type of 0 means unbound and ends the search at once. Otherwise the first source event
// whose address equals the reference is used: the target's display, if it has one, is told the
// reference under this indicator's name before the source is attached. Without a match the target
// is left untouched.
void CConningIndicators::BindToChannelSource(const CChannel& source, CChConning& target) const
{
    if (m_eventRef.eventType == 0) {
        return;
    }
    for (CESrc* event : source.GetEvents()) {
        if (event->GetAddress() == m_eventRef) {
            if (IConningDisplay* display = target.GetDisplay()) {
                display->SetIndicatorEvent(m_eventRef, m_name);
            }
            target.AttachSource(event);
            return;
        }
    }
}

namespace {

// The full name of the sub source the reference names; its numbers when the tree has no such sub source.
std::string SourceText(const CConningDisplay& display, const CSourceAddress& reference)
{
    if (reference.eventType == 0) {
        return "None";
    }
    const CDispatcher* dispatcher = display.GetDispatcher();
    const CSSrc* sub = dispatcher ? dispatcher->FindSub(reference.mainSource, reference.subSource) : nullptr;
    return sub ? sub->GetFullName(true, true, true)
               : StringFormat("[%d,%d]", reference.mainSource, reference.subSource);
}

bool IsLabel(int kind)
{
    return kind == kKindText || kind == kKindPicture;
}

} // namespace

void CConningIndicators::AddTooltip(CToolTipCD& tooltip) const
{
    if (m_attached && !IsHidden() && !IsLabel(GetKind())) {
        tooltip.AddTool(m_id, m_rect, SourceText(m_display, m_eventRef));
    }
}

// Passes only an id and text, because the tool's area is given by AddTooltip; losing the reference
// removes the tool instead of showing "None".
void CConningIndicators::UpdateTooltip(CToolTipCD& tooltip) const
{
    if (IsLabel(GetKind())) {
        return;
    }
    if (m_eventRef.eventType == 0) {
        tooltip.RemoveTool(m_id);
    } else {
        tooltip.SetToolText(SourceText(m_display, m_eventRef), m_id);
    }
}

void CConningIndicators::Invalidate() const
{
    if (m_parent) {
        // The update is queued by Qt, not painted at once, and takes m_rect as coordinates of the
        // parent.
        m_parent->update(m_rect);
    }
}

void CConningIndicators::DrawTransparent(QPainter& painter, const QImage& picture, int x, int y,
                                         COLORREF transparent)
{
    painter.drawImage(x, y, KeyedPicture(picture, transparent));
}

// Mode 1 keys out the background colour and draws the whole picture; the clip serves only the
// other path. An inverted picture takes that other path too, since Draw does the inversion. The
// qualified call stays in the base class, so an overriding Draw can call this without recursing.
void CConningIndicators::DrawInBackgroundMode(QPainter& painter, const QRect& clip, int backgroundMode,
                                              COLORREF background)
{
    if (backgroundMode == 1 && m_rasterOperation != NOTSRCCOPY) {
        DrawTransparent(painter, m_bitmap, m_rect.x(), m_rect.y(), background);
    } else {
        CConningIndicators::Draw(painter, clip);
    }
}

// Sets up two rectangles in different coordinates: m_trackerRect, inset by 2 pixels, is relative
// to the indicator and carries the handles, while m_trackedRect starts as a copy of m_rect in the
// parent's coordinates and follows the mouse.
void CConningIndicators::BeginTrack()
{
    m_editing = true;
    m_trackerRect = GetClientRect().adjusted(2, 2, -2, -2);
    m_trackedRect = m_rect;
    m_lastDragRect = QRect();
}

void CConningIndicators::TrackBy(int dx, int dy, bool draw)
{
    if (!m_editing) {
        return;
    }
    m_trackedRect.translate(dx, dy);
    if (draw) {
        ShowDragRect(m_trackedRect.normalized());
    }
}

void CConningIndicators::SetTrackRect(const QRect& rect)
{
    if (m_editing) {
        m_trackedRect = rect;
        ShowDragRect(rect);
    }
}

// Moves the edges belonging to the handle found by HitTestTracker to the given point, in the same
// coordinates as m_rect. Returns the new size, or an invalid QSize when not editing or when no
// handle is held.
QSize CConningIndicators::ResizeTrack(int x, int y)
{
    if (!m_editing || m_trackerHit < 0 || m_trackerHit >= kHitMiddle) {
        return {};
    }
    int left = m_trackedRect.left();
    int top = m_trackedRect.top();
    // Computed from the width because QRect::right() lies one pixel short of left plus width,
    // which would shrink the rectangle at each step.
    int right = left + m_trackedRect.width();
    int bottom = top + m_trackedRect.height();
    const int windowRight = m_rect.x() + m_rect.width();
    const int windowBottom = m_rect.y() + m_rect.height();
    // Which edges each handle moves: left, top, right, bottom.
    static constexpr bool kEdges[8][4] = {{true, true, false, false},  {false, true, true, false},
                                          {false, false, true, true},  {true, false, false, true},
                                          {false, true, false, false}, {false, false, true, false},
                                          {false, false, false, true}, {true, false, false, false}};
    const bool* edges = kEdges[m_trackerHit];
    // Limits are measured from m_rect, which stays fixed during the drag. With x 100 and width 80,
    // the left edge accepts x below 160 and the right edge x above 120; past the limit an edge
    // keeps its last accepted position.
    if (edges[0] && x < windowRight - kMinimumTrackSize) {
        left = x;
    }
    if (edges[1] && y < windowBottom - kMinimumTrackSize) {
        top = y;
    }
    if (edges[2] && x > m_rect.x() + kMinimumTrackSize) {
        right = x;
    }
    if (edges[3] && y > m_rect.y() + kMinimumTrackSize) {
        bottom = y;
    }
    m_trackedRect = FromEdges(left, top, right, bottom);
    ShowDragRect(m_trackedRect);
    return m_trackedRect.size();
}

bool CConningIndicators::CanResize() const
{
    const int kind = GetKind();
    return kind != kKindGroup && kind != kKindRotate && m_trackerHit >= 0 && m_trackerHit < kHitMiddle;
}

// The order must match the rows of kEdges in ResizeTrack, and hit must be 0 to 7, as it indexes
// the array unchecked. For a tracker rectangle at x 2 with width 96, the right handles start at 92
// and the middle ones at 47.
QRect CConningIndicators::TrackerHandle(int hit) const
{
    // The handles lie inside the tracker rectangle: at its corners, then at the middle of its sides.
    const QRect& r = m_trackerRect;
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width() - kHandleSize;
    const int bottom = r.top() + r.height() - kHandleSize;
    const int middleX = r.left() + (r.width() - kHandleSize) / 2;
    const int middleY = r.top() + (r.height() - kHandleSize) / 2;
    const QPoint corners[8] = {{left, top},    {right, top},     {right, bottom},   {left, bottom},
                               {middleX, top}, {right, middleY}, {middleX, bottom}, {left, middleY}};
    return QRect(corners[hit], QSize(kHandleSize, kHandleSize));
}

// Expects a point relative to the indicator. Handles are tested before the body because they lie
// inside it; where handles overlap on a small indicator, the lower index wins, so corners come
// before sides.
void CConningIndicators::HitTestTracker(QPoint point)
{
    m_trackerHit = kHitNothing;
    if (!m_editing) {
        return;
    }
    for (int hit = 0; hit < kHitMiddle; ++hit) {
        if (TrackerHandle(hit).contains(point)) {
            m_trackerHit = hit;
            return;
        }
    }
    if (m_trackerRect.contains(point)) {
        m_trackerHit = kHitMiddle;
    }
}

void CConningIndicators::DrawTracker(QPainter& painter) const
{
    if (!m_editing) {
        return;
    }
    painter.save();
    painter.translate(m_rect.topLeft());
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the
    // reduction.
    painter.drawRect(m_trackerRect.adjusted(0, 0, -1, -1));
    for (int hit = 0; hit < kHitMiddle; ++hit) {
        painter.fillRect(TrackerHandle(hit), Qt::black);
    }
    painter.restore();
}

// Must come before EndTrack for the drag to take effect; otherwise m_rect keeps its old value.
void CConningIndicators::ApplyTrack()
{
    m_rect = m_trackedRect;
    m_trackerRect = GetClientRect().adjusted(2, 2, -2, -2);
}

void CConningIndicators::EndTrack()
{
    m_editing = false;
    m_trackerRect = QRect(0, 0, 0, 0);
    Invalidate();
}

void CConningIndicators::ShowDragRect(const QRect& rect)
{
    // The drag rectangle is an overlay of the parent: both its old and its new place are redrawn.
    if (m_parent) {
        // After BeginTrack the previous rectangle is null, and growing it gives just a 2 by 2 area
        // at the parent's origin, so the first move needs no special case.
        m_parent->update(m_lastDragRect.adjusted(-1, -1, 1, 1));
        m_parent->update(rect.adjusted(-1, -1, 1, 1));
    }
    m_lastDragRect = rect;
}
