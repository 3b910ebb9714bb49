#pragma once

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/module_nmea_parser.h"
#include "msgdesc/mp_struct.h"
#include "support/fake_root.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The recorder base, NMEA and NMEA parser modules on a root with real registries and a dispatcher,
// the parser reading one description file from the configuration directory; recorded sentences run
// through the decode loop as in playback.
class DescribedWorld
{
public:
    explicit DescribedWorld(const std::string& descriptions)
    {
        root.directory = m_dir.path().toStdString();
        std::filesystem::create_directories(std::filesystem::path(root.directory) / "nmea-parser");
        WriteFileBytes(std::filesystem::path(root.directory) / "nmea-parser" / "test.znr", descriptions);
        base = new CModuleVdrBaseMessages;
        nmea = new CModuleNmeaMessages;
        parser = new CModuleNmeaParser;
        EXPECT_TRUE(base->Init(&root));
        EXPECT_TRUE(nmea->Init(&root));
        ready = parser->Init(&root);
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
    }
    ~DescribedWorld()
    {
        parser->Destroy();
        nmea->Destroy();
        base->Destroy();
    }
    DescribedWorld(const DescribedWorld&) = delete;
    DescribedWorld& operator=(const DescribedWorld&) = delete;

    CMP_Struct& Catalogue() { return parser->GetCatalogue(); }
    CMP_Message& Message(std::size_t i = 0) { return *Catalogue().GetMessages().at(i); }

    // Every event that leaves the decode loop for the sentences, recorded at offsets a second apart.
    std::vector<std::unique_ptr<CEvent>> Run(const std::vector<std::string>& sentences)
    {
        CEventQueue queue{true, &root};
        queue.AddLine("5,0,20240305,101500.000");
        int offset = 0;
        for (const std::string& sentence : sentences) {
            queue.AddLine(("13," + std::to_string(offset) + ",1,2," + sentence).c_str());
            offset += 1000;
        }
        queue.Resolve();
        std::vector<std::unique_ptr<CEvent>> events;
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            events.emplace_back(event);
        }
        return events;
    }

    // The derived events of the sentences in the order their fields emitted them (the loop hands back
    // what came last first, ahead of the sentence's own event): "TYPE index=value" with the state
    // code after a "/" when it is not 0.
    std::vector<std::string> Derived(const std::vector<std::string>& sentences)
    {
        std::vector<std::string> out;
        std::vector<std::string> ofSentence;
        for (const auto& event : Run(sentences)) {
            if (event->GetParent() != nullptr) {
                ofSentence.push_back(Describe(*event));
            } else {
                out.insert(out.end(), ofSentence.rbegin(), ofSentence.rend());
                ofSentence.clear();
            }
        }
        return out;
    }

    std::string Describe(const CEvent& event)
    {
        std::string text = std::string(root.eventTypes.GetName(event.address.eventType)) + " " +
                           event.indexName + "=" + Value(event);
        return event.extra != 0 ? text + "/" + std::to_string(event.extra) : text;
    }

    std::string Value(const CEvent& event)
    {
        if (!event.HasValue()) {
            return "none";
        }
        const auto* bytes = static_cast<const unsigned char*>(event.GetValue());
        switch (root.eventTypes.GetRecordIntB(event.address.eventType)) {
        case VALUE_INT:
            return std::to_string(event.GetInt()) + (event.GetValueSize() == 4 ? "" : "?");
        case VALUE_DBL: {
            std::string text = FixedText(event.GetDouble(), 6);
            return event.GetValueSize() == 8 ? text : text + "?";
        }
        case VALUE_LOG:
            return "log:" + std::to_string(bytes[0]);
        case VALUE_CHR:
            return std::string("'") + char(bytes[0]) + "'";
        case VALUE_STR:
            return "\"" + std::string(static_cast<const char*>(event.GetValue())) + "\"";
        case VALUE_TIM:
            return std::to_string(event.GetValueAs<CTimeValue>()->Milliseconds()) + "ms";
        default:
            return "?";
        }
    }

    FakeRoot root;
    CModuleVdrBaseMessages* base = nullptr;
    CModuleNmeaMessages* nmea = nullptr;
    CModuleNmeaParser* parser = nullptr;
    bool ready = false;

private:
    QTemporaryDir m_dir;
};
