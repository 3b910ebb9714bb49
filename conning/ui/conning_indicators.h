#pragma once

#include "conning/iconning_indicator.h"
#include "conning/ind_event.h"
#include "conning/indicator_properties.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

class CChannel;
class CChConning;
class CConningDisplay;
class CEvent;
class CESrc;
class CGroupMembers;
class CToolTipCD;
class QPainter;
class QWidget;

// The base of every indicator of a composite display: a plain object with the display's number for
// it (the tooltip's key), its name, its rectangle in the display, a picture of its look at its own
// size (the memory bitmap), its bindings to recorded events, and the flags that decide whether it is
// drawn. The display owns the top-level indicators and draws them into its own picture; a group owns
// its members. Each kind derives from it and reports its kind bit; the kinds are made through the
// display's table of kind creators (conning_kind_creators.h).
class CConningIndicators : public IConningIndicator
{
public:
    // How Draw copies the memory bitmap: as it is, or inverted while the property dialog is open.
    static constexpr std::uint32_t SRCCOPY = 0x00CC0020;
    static constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
    // The last value before any value was shown: the largest single-precision number.
    static constexpr double kNoValue = 3.4028234663852886e+38;
    // Hit codes of the tracker: the eight handles (corners clockwise from the top left, then the
    // sides from the top), then the middle.
    static constexpr int kHitNothing = -1;
    static constexpr int kHitMiddle = 8;

    // The first steps of every kind's creation: the display's number, the name, the rectangle
    // (x, y, x + cx, y + cy) and the block's bindings whose event types the registry knows. No
    // parent; attached.
    CConningIndicators(CConningDisplay& display, const ConningBlockHead& head);
    virtual ~CConningIndicators();
    CConningIndicators(const CConningIndicators&) = delete;
    CConningIndicators& operator=(const CConningIndicators&) = delete;

    int GetKind() const override;
    const std::string& GetName() const override { return m_name; }
    const CSourceAddress& GetEventRef() const final { return m_eventRef; }
    // Copies the four words.
    void SetEventRef(const CSourceAddress& reference) override;
    const IndEventList& GetEvents() const override { return m_events; }
    void SetText(const std::string& text) override;
    int GetGroupMode() const override;
    std::vector<IConningIndicator*> GetSection(GroupSection section) const override;

    // Stores the parent (the view, or null) and the attached flag.
    virtual void Attach(QWidget* parent, int attached);
    virtual const char* GetKindTitle() const;
    virtual const char* GetKindName() const;
    // The indicator this one is drawn over (rotate indicators), once the display linked it.
    virtual IConningIndicator* GetOwner() const;
    // The kind's record; none for the base.
    virtual ConningRecord GetProperties() const;
    virtual void SetProperties(const ConningRecord& record, bool rebuild);
    // Copies the part of the memory bitmap inside the clip rectangle to its place in the display's
    // picture, with the raster operation; nothing while detached.
    virtual void Draw(QPainter& painter, const QRect& clip);
    // A bound event: the kind takes its value, repaints its bitmap and calls Invalidate.
    virtual void OnEvent(CEvent* event);
    virtual void ShowNoData();
    virtual void OnPlayStart();
    virtual void OnPlayStop();
    virtual void OnPlayPause();
    // The kind's property dialog; true when the user confirmed it.
    virtual bool ShowProperties(CChannel* channel);
    virtual void OnTimerTick(int id);
    virtual void RebuildBitmaps();
    // The indicator's block of the layout file (conning/layout_writer.h); empty for the base.
    virtual void WriteLayout(std::string& out) const;
    // A group's members; null for every other kind.
    virtual CGroupMembers* GetGroupMembers();
    const CGroupMembers* GetGroupMembers() const;

    int GetId() const { return m_id; }
    CConningDisplay& GetDisplay() const { return m_display; }
    // The rectangle in the display; the client rectangle is (0, 0, width, height).
    const QRect& GetRect() const { return m_rect; }
    QRect GetClientRect() const { return QRect(QPoint(0, 0), m_rect.size()); }
    // Places the indicator (the link pass: a group over its members, a rotor over its owner).
    void SetRect(const QRect& rect);
    QWidget* GetParent() const { return m_parent; }
    bool IsAttached() const { return m_attached != 0; }
    void ClearEventRef() { m_eventRef = {}; }
    void SetShowUnconfigured(int show) { m_showUnconfigured = show; }
    // True when unconfigured indicators are not shown and the reference names no main and sub source.
    // A group may decide by its members.
    virtual bool IsHidden() const;
    IndEventList& GetEventList() { return m_events; }
    // Looks the type up in the registry; a type it does not know adds nothing.
    void AddEvent(const std::string& typeName, const std::string& indexText);
    // The head of the indicator's layout block: name, rectangle and bindings by type name.
    ConningBlockHead GetLayoutHead() const;
    const std::vector<CConningIndicators*>& GetDependants() const { return m_dependants; }
    void AddDependent(CConningIndicators* dependant) { m_dependants.push_back(dependant); }
    // The source of the first binding that finds one in the open VDB; null when none does.
    CESrc* FindEventSource() const;
    // Gives this reference to the indicator of the same name in the target channel's display and
    // attaches the target to the source channel's source that has it.
    void BindToChannelSource(const CChannel& source, CChConning& target) const;
    // The tooltip entry: the full name of the bound sub source, or "None".
    void AddTooltip(CToolTipCD& tooltip) const;
    void UpdateTooltip(CToolTipCD& tooltip) const;
    // Redraws the indicator's rectangle of the parent.
    void Invalidate() const;

    QImage& GetBitmap() { return m_bitmap; }
    const QImage& GetBitmap() const { return m_bitmap; }
    double GetLastValue() const { return m_lastValue; }
    void SetLastValue(double value) { m_lastValue = value; }
    std::uint32_t GetRasterOperation() const { return m_rasterOperation; }
    void SetRasterOperation(std::uint32_t operation) { m_rasterOperation = operation; }

    // Draws the picture with its top left at (x, y), leaving out every pixel of the transparent colour.
    static void DrawTransparent(QPainter& painter, const QImage& picture, int x, int y, COLORREF transparent);
    // The memory bitmap in its place: in background mode 1 (transparent) without the pixels of the
    // background colour, except while the property dialog is open; else as Draw copies it.
    void DrawInBackgroundMode(QPainter& painter, const QRect& clip, int backgroundMode, COLORREF background);

    // Edit mode: dragging and sizing the indicator with a tracker. Outside edit mode the helpers do
    // nothing.
    virtual void BeginTrack();
    virtual void EndTrack();
    virtual void ApplyTrack();
    virtual void TrackBy(int dx, int dy, bool draw);
    bool IsTracking() const { return m_editing; }
    void SetTrackRect(const QRect& rect);
    // Moves the edges the hit code names to the point, keeping 20 pixels against the opposite edge
    // of the rectangle; the new size, 0 by 0 outside edit mode.
    QSize ResizeTrack(int x, int y);
    bool CanResize() const;
    // The handle under a point of the indicator's own area becomes the hit code.
    void HitTestTracker(QPoint point);
    int GetTrackerHit() const { return m_trackerHit; }
    const QRect& GetTrackedRect() const { return m_trackedRect; }
    const QRect& GetDragRect() const { return m_lastDragRect; }
    void DrawTracker(QPainter& painter) const;

private:
    QRect TrackerHandle(int hit) const;
    void ShowDragRect(const QRect& rect);

    CConningDisplay& m_display;
    int m_id;
    IndEventList m_events;
    std::vector<CConningIndicators*> m_dependants;
    CSourceAddress m_eventRef;
    bool m_editing = false;
    QRect m_trackerRect;
    int m_trackerHit = kHitNothing;
    QWidget* m_parent = nullptr;
    std::string m_name;
    QRect m_rect;
    QImage m_bitmap;
    double m_lastValue = kNoValue;
    QRect m_trackedRect;
    QRect m_lastDragRect;
    int m_attached = 1;
    int m_showUnconfigured = 0;
    std::uint32_t m_rasterOperation = SRCCOPY;
};
