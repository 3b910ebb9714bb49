#pragma once

#include "core/event_types.h"
#include "events/extra_dispatcher_data.h"

#include <array>
#include <string>

// An event-type registry with the types the source-tree tests use.
struct SrcTestTypes
{
    CEventTypes types;
    int hdgTh = 0;  // Float, groups Position and Course/Heading
    int nmea = 0;   // Undefined, group NMEA messages
    int alrInd = 0; // Logic, group Alarms
    int txt = 0;    // String, group Text messages
    int video = 0;  // Integer, group Audio Video
    int ungrouped = 0;
    int pabbAna = 0;
    int pabbDig = 0;
    int pabba = 0;
    int doorIn = 0;

    SrcTestTypes()
    {
        hdgTh = Add("HDG_TH", "Heading", 2, {2, 4});
        nmea = Add("NMEA", "VDR NMEA message", 0, {11, 17});
        alrInd = Add("ALR_IND", "Alarm indicator", 3, {14});
        txt = Add("TXT", "Text", 5, {9});
        video = Add("VIDEO", "Video frame", 1, {1});
        ungrouped = Add("LOOSE", "Loose value", 1, {});
        pabbAna = Add("PABB_ANA", "ABB analog", 2, {12});
        pabbDig = Add("PABB_DIG", "ABB switch", 3, {12});
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const int type = Add(std::string("PABB") + letter, "ABB letter", 0, {12});
            pabba = letter == 'A' ? type : pabba;
        }
        doorIn = Add("PXOVQ_DOOR_IN", "Door in", 3, {14});
        types.Finalise();
    }

    int Add(const std::string& name, const std::string& description, int kind, std::array<int, 3> groups,
            int unit = 0)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = description;
        record.valueKind = kind;
        record.groups = groups;
        record.unit = unit;
        return types.Register(record, false);
    }
};

// Module data that keeps its bytes, registered for the sources-file tests as "CExtraTest".
class CExtraTest : public CExtraDispatcherData
{
public:
    std::string GetClassName() const override { return "CExtraTest"; }
    void SetData(const std::uint8_t* bytes, std::size_t count) override { data.assign(bytes, bytes + count); }
    std::vector<std::uint8_t> GetData() const override { return data; }

    static void Register()
    {
        CExtraDispatcherData::RegisterClass("CExtraTest", [] {
            return std::unique_ptr<CExtraDispatcherData>(std::make_unique<CExtraTest>());
        });
    }

    std::vector<std::uint8_t> data;
};
