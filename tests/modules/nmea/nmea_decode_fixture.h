#pragma once

#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/fake_root.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The recorder base and NMEA modules on a root with real registries and a dispatcher; lines run
// through the decode loop as they do in playback.
class NmeaDecode : public testing::Test
{
protected:
    void SetUp() override
    {
        base = new CModuleVdrBaseMessages;
        nmea = new CModuleNmeaMessages;
        ASSERT_TRUE(base->Init(&root));
        viewsBefore = root.viewClasses.GetCount();
        channelsBefore = root.channelTypes.GetCount();
        typesBefore = root.eventTypes.GetCount();
        ASSERT_TRUE(nmea->Init(&root));
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
    }
    void TearDown() override
    {
        nmea->Destroy();
        base->Destroy();
    }

    // A real as short as it reads: 9.15, -59.5, 5.399568.
    static std::string Number(double value)
    {
        std::string text = FixedText(value, 6);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    // The value of a one-value event, "=x"; empty for others.
    std::string Value(const CEvent& event) const
    {
        switch (root.eventTypes.GetRecordIntB(event.address.eventType)) {
        case VALUE_DBL:
            return "=" + Number(event.GetDouble());
        case VALUE_LOG:
            return event.GetValueSize() == 1
                       ? "=" + std::to_string(*static_cast<unsigned char*>(event.GetValue()))
                       : "=?";
        default:
            return {};
        }
    }

    std::vector<CEvent*> Run(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            queue.AddLine(line.c_str());
        }
        queue.Resolve();
        std::vector<CEvent*> events;
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            events.push_back(event);
        }
        return events;
    }

    // "TYPE main/sub/index @offset" from t0 ("-" when invalid), then the value, or the data with
    // "+rec" when a record is attached, and "p" when processed.
    std::vector<std::string> Describe(const std::vector<std::string>& lines, CTimeValue t0)
    {
        std::vector<std::string> out;
        for (CEvent* event : Run(lines)) {
            const CSourceAddress& a = event->address;
            std::string text =
                std::string(root.eventTypes.GetName(a.eventType)) + " " + std::to_string(a.mainSource) + "/" +
                std::to_string(a.subSource) + "/" + std::to_string(a.index) + " @" +
                (event->time.IsValid() ? std::to_string((event->time - t0).Milliseconds()) : "-");
            if (const std::string value = Value(*event); !value.empty()) {
                text += " " + value;
            } else if (event->GetData()) {
                text += " [" + std::string(event->GetData()) + "]";
                text += event->HasValue() ? " +rec" : "";
            }
            text += event->processed ? " p" : "";
            out.push_back(text);
            delete event;
        }
        return out;
    }

    // The one-value events that one sentence of sub source 1/2 gives, as "TYPE=x" or, with an
    // index name, "TYPE[name]=x", in the order they leave the loop.
    std::vector<std::string> Values(const std::string& sentence)
    {
        std::vector<std::string> out;
        for (CEvent* event : Run({"13,0,1,2," + sentence})) {
            if (const std::string value = Value(*event); !value.empty()) {
                const std::string name = root.eventTypes.GetName(event->address.eventType);
                out.push_back(name + (event->indexName.empty() ? "" : "[" + event->indexName + "]") + value);
            }
            delete event;
        }
        return out;
    }

    FakeRoot root;
    CModuleVdrBaseMessages* base = nullptr;
    CModuleNmeaMessages* nmea = nullptr;
    CEventQueue queue{true, &root};
    // Registry counts before the NMEA module's registrations.
    int viewsBefore = 0;
    int channelsBefore = 0;
    int typesBefore = 0;
};
