#pragma once

#include "core/time_value.h"
#include "core/vdr_module.h"

#include <cstdint>
#include <string>

class CEvent;
class CEventQueue;
class IEventTypes;
class IChannelTypes;
class IViewClasses;
struct CSourceAddress;

// The record codes that lead every line of a recorder log.
enum VdrRecordCode : int
{
    RECORD_FILEID = 0,
    RECORD_FILEVER = 1,
    RECORD_SERVVER = 2,
    RECORD_CONFNO = 3,
    RECORD_VESSEL = 4,
    RECORD_TIME = 5,
    RECORD_ERROR = 6,
    RECORD_ALARM = 7,
    RECORD_UTC = 8,
    RECORD_UPS = 9,
    RECORD_SYSTEM = 10,
    RECORD_PICTURE = 11,
    RECORD_AUDIO = 12,
    RECORD_NMEA = 13,
    RECORD_FILE = 14,
    RECORD_TEXT = 15,
    RECORD_AUDIOTEST = 16,
    RECORD_STARTBACKUP = 17,
    RECORD_CODE_COUNT = 18
};

// The event type registered for a record code; 0 before the module's initialisation or for another code.
int GetVdrRecordType(int code);

// Where the log being decoded lies, with its trailing separator; picture and audio records name
// their files relative to it. The event loader sets it.
using LogDirectoryFn = std::string (*)();
void SetVdrLogDirectorySource(LogDirectoryFn source);

// First level of decoding: the record code of the line, then the header "time, main, sub".
bool ParseRecordCode(CEvent* event);
bool ParseRecordHeader(char* text, CTimeValue& time, std::int32_t& main, std::int32_t& sub, char*& data);
// Reads the header at the event's data into its address, puts the data behind it and makes the time
// absolute on the queue's time base; false when the header does not read.
bool ReadRecordHeader(CEvent* event, CEventQueue& queue);
// " %d , YYYYMMDD , HHMMSS[.fff]": the relative time and the absolute time of a time record.
bool ParseTimeRecord(const char* text, CTimeValue& relative, CTimeValue& absolute);
void SetInternalSource(CSourceAddress& address);

bool DecodeRecordCode(CEvent* event, CEventQueue& queue);
bool DecodeFileId(CEvent* event, CEventQueue& queue);
bool DecodeConfigNumber(CEvent* event, CEventQueue& queue);
bool DecodeVesselId(CEvent* event, CEventQueue& queue);
bool DecodeTimeRecord(CEvent* event, CEventQueue& queue);
bool DecodeErrorRecord(CEvent* event, CEventQueue& queue);
bool DecodeFileReference(CEvent* event, CEventQueue& queue);
bool DecodeTextRecord(CEvent* event, CEventQueue& queue);

// The module "VDRBASE": the recorder's own records, the decode callback of every fresh line, and
// the channel types of the recorder's own data and the generic ones.
class CModuleVdrBaseMessages : public CVdrModule
{
public:
    ~CModuleVdrBaseMessages() override;
    bool Init(IZennorith* root) override;
    const char* GetName() const override { return "VDRBASE"; }
    std::string GetConfigFiles() const override { return {}; }

    virtual void RegisterTypes();

private:
    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    IViewClasses* m_viewClasses = nullptr;
};
