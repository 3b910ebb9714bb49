#pragma once

#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "modules/ais/ais_message_data.h"
#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/ais_encoder.h"
#include "support/ais_modules.h"
#include "support/fake_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;

// A text with "~" standing for the degree sign, byte 0xB0.
inline std::string Degrees(std::string text)
{
    std::replace(text.begin(), text.end(), '~', '\xB0');
    return text;
}

// The recorder base, NMEA, NMEA-PARSER and AIS modules on a root with real registries and a
// dispatcher, the AIS sentence types from the stock descriptions; recorded lines run through the
// decode loop as in playback, dated from t0.
class AisDecode : public testing::Test
{
protected:
    static constexpr int kMain = 2;
    static constexpr int kSub = 1;

    void SetUp() override
    {
        ASSERT_TRUE(modules.Init());
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
    }

    // The recorded line of a sentence, `offset` milliseconds into the minute.
    static std::string Line(const std::string& sentence, int offset = 500)
    {
        return "13," + std::to_string(offset) + "," + std::to_string(kMain) + "," + std::to_string(kSub) +
               "," + sentence;
    }

    static Texts Lines(const std::vector<std::string>& sentences, int offset = 500)
    {
        Texts lines;
        for (const std::string& sentence : sentences) {
            lines.push_back(Line(sentence, offset));
        }
        return lines;
    }

    // Every event that leaves the decode loop, in order; the queue's minute starts at t0.
    std::vector<std::unique_ptr<CEvent>> Run(const Texts& lines)
    {
        queue.AddLine("5,0,20240305,101500.000");
        for (const std::string& line : lines) {
            queue.AddLine(line.c_str());
        }
        queue.Resolve();
        std::vector<std::unique_ptr<CEvent>> events;
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            events.emplace_back(event);
        }
        return events;
    }

    std::string TypeName(const CEvent& event) const
    {
        return root.eventTypes.GetName(event.address.eventType);
    }

    // "TYPE index=value" for a value event, "TYPE index +rec" for a message event.
    std::string Describe(const CEvent& event) const
    {
        std::string text = TypeName(event) + " " + std::to_string(event.address.index);
        switch (root.eventTypes.GetRecordIntB(event.address.eventType)) {
        case VALUE_DBL:
            return text + "=" + Number(event.GetDouble());
        case VALUE_INT:
            return text + "=" + std::to_string(event.GetInt());
        default:
            return text + (event.GetValueAs<AIS_MESSAGE_DATA>() ? " +rec" : "");
        }
    }

    // The events the AIS module emitted for the lines, described, in the order it emitted them: the
    // loop hands back what a decode function adds last first, just before the sentence's own event.
    Texts Emitted(const Texts& lines)
    {
        Texts out;
        Texts ofSentence;
        for (const auto& event : Run(lines)) {
            if (TypeName(*event).starts_with("AIVDX_")) {
                ofSentence.push_back(Describe(*event));
            } else {
                out.insert(out.end(), ofSentence.rbegin(), ofSentence.rend());
                ofSentence.clear();
            }
        }
        return out;
    }

    // The records of the message events, in the order they left the loop.
    std::vector<AIS_MESSAGE_DATA> Records(const Texts& lines)
    {
        std::vector<AIS_MESSAGE_DATA> records;
        for (const auto& event : Run(lines)) {
            if (const auto* record = event->GetValueAs<AIS_MESSAGE_DATA>()) {
                records.push_back(*record);
            }
        }
        return records;
    }

    // A real as short as it reads: 12.3, -122.4, 720.
    static std::string Number(double value)
    {
        std::string text = FixedText(value, 6);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    int Type(const char* name) const { return root.eventTypes.FindByName(name); }

    const CTimeValue t0{2024, 3, 5, 10, 15, 0, 0};
    FakeRoot root;
    AisModules modules{root};
    CModuleAIS* const ais = modules.ais;
    CEventQueue queue{true, &root};
};
