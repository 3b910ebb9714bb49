#pragma once

#include "core/event_types.h"
#include "core/source_address.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "support/root_stub.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <array>
#include <string>

// The event types the playback dialogs are tried with.
struct PlaybackDialogTypes
{
    CEventTypes types;
    int heading = Add("HDT_TH", "Heading", 2, {2, 4}, 8, 3);
    int count = Add("COUNT", "Counter", 1, {10}, 6);
    int alarm = Add("ALR_IND", "Alarm indicator", 3, {14});
    int text = Add("TXT", "Text", 5, {9});
    int audio = Add("AUDIO", "Audio", 1, {1});
    int generic = Add("GEN", "Generic message", 0, {16});
    int genericValue = Add("GEN_V", "Generic value", 2, {10}, -1, -1, generic);

    PlaybackDialogTypes() { types.Finalise(); }

    int Add(const std::string& name, const std::string& description, int kind, std::array<int, 3> groups,
            int width = -1, int decimals = -1, int base = 0)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = description;
        record.valueKind = kind;
        record.groups = groups;
        record.displayWidth = width;
        record.decimals = decimals;
        record.baseType = base;
        return types.Register(record, false);
    }
};

// The program's root for the dialogs: its event types, a source tree of one main source "Bridge"
// with the sources below, and its event groups. It is the root while it lives.
class PlaybackDialogRoot : public RootStub
{
public:
    PlaybackDialogRoot()
    {
        dispatcher.SetMainName(20, "Bridge");
        dispatcher.SetSubName(20, 1, "Gyro");
        heading = dispatcher.GetOrCreateEventSource({20, 1, 0, types.heading});
        counter = dispatcher.GetOrCreateEventSource({20, 1, 0, types.count});
        alarm = dispatcher.GetOrCreateEventSource({20, 1, 0, types.alarm});
        text = dispatcher.GetOrCreateEventSource({20, 1, 0, types.text});
        audio = dispatcher.GetOrCreateEventSource({20, 1, 0, types.audio});
        generic = dispatcher.GetOrCreateEventSource({20, 1, 0, types.genericValue});
        groups.Rebuild();
        m_previous = GetZennorith();
        SetZennorith(this);
    }
    ~PlaybackDialogRoot() { SetZennorith(m_previous); }

    IEventTypes* GetEventTypes() override { return &types.types; }
    CDispatcher* GetDispatcher() override { return &dispatcher; }
    CEventGroups* GetEventGroups() override { return &groups; }
    IEventLoader* GetEventLoader() override { return eventLoader; }

    PlaybackDialogTypes types;
    CDispatcher dispatcher{&types.types};
    CEventGroups groups{&dispatcher};
    CESrc* heading = nullptr;
    CESrc* counter = nullptr;
    CESrc* alarm = nullptr;
    CESrc* text = nullptr;
    CESrc* audio = nullptr;
    CESrc* generic = nullptr;
    IEventLoader* eventLoader = nullptr;

private:
    IZennorith* m_previous = nullptr;
};

// The element a tree item stands for: the event source itself, or a group member of it.
inline const CESrc* ItemSource(const QTreeWidgetItem& item)
{
    const auto* element = reinterpret_cast<const CDispEl*>(item.data(0, Qt::UserRole).value<quintptr>());
    if (element && element->GetKind() == CDispEl::KindGroupMember) {
        return static_cast<const CEXSrc*>(element)->GetSource();
    }
    return element && element->GetKind() == CDispEl::KindEvent ? static_cast<const CESrc*>(element) : nullptr;
}

// The first item of a tree that stands for the source (itself or as a group member).
inline QTreeWidgetItem* FindSourceItem(QTreeWidget& tree, const CESrc* source)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (ItemSource(**it) == source) {
            return *it;
        }
    }
    return nullptr;
}

// The sources a tree lists, in tree order.
inline std::vector<const CESrc*> TreeSources(QTreeWidget& tree)
{
    std::vector<const CESrc*> sources;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (const CESrc* source = ItemSource(**it)) {
            sources.push_back(source);
        }
    }
    return sources;
}
