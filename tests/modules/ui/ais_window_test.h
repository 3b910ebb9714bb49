#pragma once

#include "core/sources.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/ais/ais_module.h"
#include "shell/pane_test_support.h"
#include "shell/window_factories.h"
#include "support/ais_descriptions.h"
#include "support/ais_records.h"

#include <QImage>
#include <QMenu>
#include <string>
#include <vector>

// The real main frame over an open VDB with the AIS module initialised on the message types the
// message descriptions give it, and the program's window factories. Channels are of the AIS message
// channel type, bound through the real channel list to sources under main source 2, sub source 1.
class AisWindowTest : public PaneTest
{
protected:
    static constexpr std::int32_t kOwnMmsi = 257000001;

    void SetUp() override
    {
        vdb.dispatcher = &root.dispatcher;
        PaneTest::SetUp();
        // As in the program: the AIS module's window kinds first, then the message descriptions'
        // channel types that show them, then the module's second initialisation.
        ais = new CModuleAIS;
        EXPECT_FALSE(ais->Init(&root));
        RegisterAisDescriptions(root);
        ASSERT_TRUE(ais->Init(&root));
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
        RegisterWindowFactories(root.viewClasses);
    }
    void TearDown() override
    {
        PaneTest::TearDown();
        ais->Destroy();
    }

    // A position report of the vessel: position in degrees, speed in knots, course in degrees.
    AIS_MESSAGE_DATA Report(std::int32_t mmsi, double latitude, double longitude, double speed = 0,
                            double course = 0, int second = 0) const
    {
        AisPositionReport m;
        m.mmsi = std::uint32_t(mmsi);
        m.latitude = std::int32_t(latitude * 600000);
        m.longitude = std::int32_t(longitude * 600000);
        m.speed = int(speed * 10);
        m.course = int(course * 10);
        return AisRecord(m.Bits(), mmsi == kOwnMmsi ? 'O' : 'M', At(second));
    }
    CTimeValue At(int second) const { return t0 + CTimeValue::FromMilliseconds(std::int64_t(second) * 1000); }

    // The message event of the record, from its source element in the tree.
    std::unique_ptr<CEvent> Message(const AIS_MESSAGE_DATA& record, int command = UPDATE)
    {
        std::unique_ptr<CEvent> event = AisMessageEvent(root.eventTypes, record, command);
        event->source = root.dispatcher.GetOrCreateEventSource(event->address);
        return event;
    }
    std::unique_ptr<CEvent> Command(int code, int second = 0)
    {
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(At(second), code));
    }

    // A channel of the AIS message type bound to the message sources of the records, made in the
    // source tree first as an import makes them.
    CChannel* MakeChannel(const std::vector<AIS_MESSAGE_DATA>& records)
    {
        SOURCES sources;
        for (const AIS_MESSAGE_DATA& record : records) {
            const CSourceAddress address = AisMessageEvent(root.eventTypes, record)->address;
            root.dispatcher.GetOrCreateEventSource(address);
            sources.AddTail(address);
        }
        return list->CreateChannel("AIVD3", sources, "AIS", {}, {}, {}, nullptr, 0, -1);
    }
    // A channel bound to the position-report sources of the vessels.
    CChannel* MakeVesselChannel(const std::vector<std::int32_t>& mmsis)
    {
        std::vector<AIS_MESSAGE_DATA> records;
        for (const std::int32_t mmsi : mmsis) {
            records.push_back(Report(mmsi, 0, 0));
        }
        return MakeChannel(records);
    }
    // The window of the key on the channel, laid out in its frame.
    template <class Window> Window* Show(const std::string& key, CChannel* channel)
    {
        channel->GetPageState().viewKind = Kind(key.c_str());
        EXPECT_TRUE(channel->ShowWindow(true)) << key;
        auto* child = static_cast<CChildWnd*>(channel->GetFrame());
        auto* window = child ? dynamic_cast<Window*>(child->GetView()) : nullptr;
        EXPECT_NE(window, nullptr) << key;
        QApplication::processEvents();
        return window;
    }
    template <class Window> Window* Show(const std::string& key, const std::vector<std::int32_t>& mmsis = {})
    {
        return Show<Window>(key, MakeVesselChannel(mmsis));
    }

    static std::unique_ptr<QMenu> ContextMenu(const CBaseWnd& window)
    {
        return window.GetFrame()->BuildContextMenu();
    }
    static QAction* Item(const QMenu& menu, int id)
    {
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && GetCommandId(action) == id) {
                return action;
            }
        }
        return nullptr;
    }

    const CTimeValue t0{2024, 3, 5, 12, 0, 0, 0};
    CModuleAIS* ais = nullptr;
};
