#pragma once

#include "events/src_disp_el.h"
#include "events/src_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CISrc;
class ISourceChannel;
class CEvent;
class IEventTypes;
struct CSourceAddress;

// An event source: the point of the tree to which channels bind, one per event type and index element.
class CESrc : public CDispEl
{
public:
    // The registry gives the type's value kind, description and sub-name callback; without one the
    // source has value kind 0.
    CESrc(int eventType, CISrc* parent, IEventTypes* eventTypes);
    ~CESrc() override;

    int GetKind() const override { return KindEvent; }
    int GetEventType() const { return m_eventType; }
    CISrc* GetParent() const { return m_parent; }
    CSourceAddress GetAddress() const;
    std::string GetFullName(bool showNumber, bool showName, bool withMain, bool withSub, bool withIndex,
                            bool appendOwn) const;

    // The same channel may be attached twice; one detach removes every occurrence.
    void AttachChannel(ISourceChannel* channel);
    void DetachChannel(const ISourceChannel* channel);
    bool HasChannel(const ISourceChannel* channel) const;
    const std::vector<ISourceChannel*>& Channels() const { return m_channels; }

    void SetExtra(std::vector<std::uint8_t> block);
    const std::vector<std::uint8_t>& GetExtra() const { return m_extra; }
    std::vector<std::uint8_t> TakeExtra();

    void UpdateBounds(double value);
    bool HasBounds() const { return m_boundsSet; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    void CopyBoundsFrom(const CESrc& other);

    const std::string& GetFormat() const { return m_format; }
    void SetFormat(const std::string& format);
    void SetHidden(bool hidden) { m_hidden = hidden; }
    bool IsHidden() const { return m_hidden; }
    void SetDiff() { diff = true; }
    void SetCurr() { curr = true; }

    CGraphSettings* GetGraphSettings() const { return m_graph.get(); }
    CSwitchSettings* GetSwitchSettings() const { return m_switch.get(); }

    // Keeps a copy of the event (without its parent link), or none.
    void SetLastEvent(const CEvent* event);
    CEvent* GetLastEvent() const { return m_keptEvent.get(); }
    void ClearCollected();
    void ResetKeptEvent();
    bool IsKeepingLastEvent() const { return m_keepLastEvent; }

    void Write(std::string& out) const;

    bool diff = false;
    bool curr = false;

private:
    std::string OwnName() const;

    int m_eventType;
    IEventTypes* m_eventTypes;
    std::vector<ISourceChannel*> m_channels;
    std::vector<std::uint8_t> m_extra;
    std::unique_ptr<CGraphSettings> m_graph;
    std::unique_ptr<CSwitchSettings> m_switch;
    CISrc* m_parent;
    bool m_boundsSet = false;
    double m_min = 0;
    double m_max = 0;
    std::string m_format;
    bool m_hidden = false;
    std::unique_ptr<CEvent> m_keptEvent;
    bool m_keepLastEvent = false;
};
