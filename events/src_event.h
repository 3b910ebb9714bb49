#pragma once

#include "events/src_disp_el.h"
#include "events/src_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CISrc;
class CChannel;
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
    int GetEventType() const { return eventType_; }
    CISrc* GetParent() const { return parent_; }
    CSourceAddress GetAddress() const;
    std::string GetFullName(bool showNumber, bool showName, bool withMain, bool withSub, bool withIndex,
                            bool appendOwn) const;

    void AttachChannel(CChannel* channel);
    void DetachChannel(const CChannel* channel);
    bool HasChannel(const CChannel* channel) const;
    const std::vector<CChannel*>& Channels() const { return channels_; }

    void SetExtra(std::vector<std::uint8_t> block);
    const std::vector<std::uint8_t>& GetExtra() const { return extra_; }
    std::vector<std::uint8_t> TakeExtra();

    void UpdateBounds(double value);
    bool HasBounds() const { return boundsSet_; }
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }
    void CopyBoundsFrom(const CESrc& other);

    const std::string& GetFormat() const { return format_; }
    void SetFormat(const std::string& format);
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool IsHidden() const { return hidden_; }
    void SetDiff() { diff = true; }
    void SetCurr() { curr = true; }

    CGraphSettings* GetGraphSettings() const { return graph_.get(); }
    CSwitchSettings* GetSwitchSettings() const { return switch_.get(); }

    // Keeps a copy of the event (without its parent link), or none.
    void SetLastEvent(const CEvent* event);
    CEvent* GetLastEvent() const { return keptEvent_.get(); }
    void ClearCollected();
    void ResetKeptEvent();
    bool IsKeepingLastEvent() const { return keepLastEvent_; }

    void Write(std::string& out) const;

    bool diff = false;
    bool curr = false;

private:
    std::string OwnName() const;

    int eventType_;
    IEventTypes* eventTypes_;
    std::vector<CChannel*> channels_;
    std::vector<std::uint8_t> extra_;
    std::unique_ptr<CGraphSettings> graph_;
    std::unique_ptr<CSwitchSettings> switch_;
    CISrc* parent_;
    bool boundsSet_ = false;
    double min_ = 0;
    double max_ = 0;
    std::string format_;
    bool hidden_ = false;
    std::unique_ptr<CEvent> keptEvent_;
    bool keepLastEvent_ = false;
};
