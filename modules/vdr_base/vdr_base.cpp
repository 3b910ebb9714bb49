/*
 * Holds the tables of channel types and record types for recorder logs and enters them in the
 * root's registries. Init stores the root in the shared state as well as in the module, fetches
 * the registries and then calls RegisterTypes, which needs them. Channel types are registered
 * first because record types refer to them by the index that registration returns. The resulting
 * event type numbers are kept per record code in the shared state, where the decoding functions
 * look them up.
 */
#include "modules/vdr_base/vdr_base.h"

#include "channels/ch_config.h"
#include "channels/ch_error.h"
#include "channels/ch_exp_msg.h"
#include "channels/ch_log.h"
#include "channels/ch_picture.h"
#include "channels/ch_static.h"
#include "channels/ch_text_file.h"
#include "channels/ch_vessel_id.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/znr_event_loader.h"
#include "modules/vdr_base/vdr_base_state.h"

#include <array>

namespace {

// The first string of a row is also the key by which kRecordTypes names its channel type, so
// renaming one side alone silently breaks the link. Rows that end early leave the remaining
// fields, the create function among them, at their defaults.
const ChannelTypeRow kChannelTypes[] = {
    {"CONFIG", "VDR config No", {"OTHE"}, 4, {}, 1, 0, CChConfig::Create},
    {"VESSELID", "VDR vessel ID", {"OTHE"}, 4, {}, 1, 0, CChVesselId::Create},
    {"ERROR", "System errors", {"OTHE"}, 5, {"TEXT"}, 1, 0, CChError::Create},
    {"PICTURE", "Picture", {"MULT"}, 2, {"PICTURE", "TEXT"}, 0, 0, CChPicture::Create},
    {"AUDIO", "Audio", {"MULT"}, 4, {}, 0},
    {"NMEA", "Unsupported NMEA message", {"NMEA", "OTHE"}, 4, {"TEXT"}, 0},
    {"NMEAP", "Unsupported proprietary message", {"PROP", "OTHE"}, 4, {"TEXT"}, 0},
    {"STATIC", "Graph window", {}, 5, {"MULTY_G"}, 1, 0, CChStatic::Create},
    {"LOG", "Logging", {}, 5, {}, 1, 0, CChLog::Create},
    {"EXPUNSUP", "Unsupported Messages Export", {}, 5, {}, 1, 0, CChExpMsg::Create},
    {"TEXTFILE", "Text File Data", {"OTHE"}, 5, {"TEXT", "STRINGS"}, 0, 0, CChTextFile::Create},
    {"GENERIC", "Generic channel", {"OTHE"}, 2, {"TEXT", "DIGITEX", "GRAPH", "SWITCH"}, 0},
    {"TEXT", "Text", {"OTHE"}, 2, {"TEXT"}, 0},
    {"EXPNMEA", "Nmea Messages Export", {}, 5, {}, 1, 0, CChExpMsg::Create},
    {"DIGIT", "Generic digital", {"OTHE"}, 2, {"DIGITEX", "VALUES", "GRAPH", "TEXT"}, 0},
    {"SWITCH", "Generic switches", {"OTHE"}, 2, {"SWITCH", "TEXT", "GRAPH"}, 0},
};

struct RecordTypeRow
{
    const char* name;
    const char* description;
    // Unused places stay 0.
    std::array<int, 3> groups;
    // The name of a row in kChannelTypes, or null when the record has no channel type.
    const char* channelType;
    EventDecodeFn decode;
};

// A row's position is its record code, so the order must follow VdrRecordCode: row 15, "TEXT", is
// RECORD_TEXT. One row too many does not compile, but a missing one leaves an empty row at the end
// and shifts those behind the gap.
const RecordTypeRow kRecordTypes[RECORD_CODE_COUNT] = {
    {"FILEID", "VDR file ID", {GROUP_VDR_MESSAGES}, nullptr, DecodeFileId},
    {"FILEVER", "VDR event file version", {GROUP_VDR_MESSAGES}, nullptr, DeleteEvent},
    {"SERVVER", "VDR server version", {GROUP_VDR_MESSAGES}, nullptr, DeleteEvent},
    {"CONFNO", "VDR config number", {GROUP_VDR_MESSAGES}, "CONFIG", DecodeConfigNumber},
    {"VESSEL", "VDR vessel ID", {GROUP_VDR_MESSAGES}, "VESSELID", DecodeVesselId},
    {"TIME", "VDR time message", {GROUP_VDR_MESSAGES}, nullptr, DecodeTimeRecord},
    {"ERROR", "VDR error message", {GROUP_VDR_MESSAGES}, "ERROR", DecodeErrorRecord},
    {"ALARM", "VDR alarm message", {GROUP_VDR_MESSAGES, GROUP_ALARMS_STATUS}, nullptr, DeleteEvent},
    {"UTC", "VDR UTC correction", {GROUP_VDR_MESSAGES}, nullptr, DeleteEvent},
    {"UPS", "VDR UPS message", {GROUP_VDR_MESSAGES}, nullptr, DeleteEvent},
    {"SYSTEM", "VDR system message", {GROUP_VDR_MESSAGES}, nullptr, nullptr},
    {"PICTURE", "VDR Picture", {GROUP_VDR_MESSAGES}, "PICTURE", DecodeFileReference},
    {"AUDIO", "VDR Audio", {GROUP_VDR_MESSAGES}, "AUDIO", DecodeFileReference},
    {"NMEA",
     "VDR NMEA message",
     {GROUP_NMEA_MESSAGES, GROUP_UNSUPPORTED, GROUP_GENERIC_MESSAGES},
     "NMEA",
     nullptr},
    {"FILE", "VDR file message", {GROUP_VDR_MESSAGES}, nullptr, DeleteEvent},
    {"TEXT", "VDR Text message", {GROUP_TEXT_MESSAGES, GROUP_UNSUPPORTED}, "TEXT", DecodeTextRecord},
    {"AUDIOTEST", "VDR Audio test message", {GROUP_VDR_MESSAGES}, "TEXT", nullptr},
    {"STARTBACKUP", "Start Backup", {GROUP_VDR_MESSAGES}, "TEXT", nullptr},
};

} // namespace

// The shared root is cleared only while it is still this module's own, so destroying one module
// does not cut off another that was initialised later with a different root.
CModuleVdrBaseMessages::~CModuleVdrBaseMessages()
{
    // The callbacks must not reach a root that is going away.
    if (VdrBase().root == m_root) {
        VdrBase().root = nullptr;
    }
}

bool CModuleVdrBaseMessages::Init(IZennorith* root)
{
    m_root = root;
    // The decoders are free functions without a module pointer and reach the root through this
    // shared state.
    VdrBase().root = root;
    // The function itself is stored, not its result: DecodeFileReference calls it for each picture
    // or audio record, so the path follows the log being decoded at that moment.
    SetVdrLogDirectorySource(&ZNREventLoader::GetDecodingWorkPath);
    m_eventTypes = root->GetEventTypes();
    m_channelTypes = root->GetChannelTypes();
    m_viewClasses = root->GetViewClasses();
    RegisterTypes();
    return true;
}

void CModuleVdrBaseMessages::RegisterTypes()
{
    m_root->RegisterModule("VDRBASE", this);

    // Starts at 0 throughout, and codes without a channel type keep that value.
    std::array<int, RECORD_CODE_COUNT> channelTypeOf{};
    for (const ChannelTypeRow& row : kChannelTypes) {
        const int index = RegisterChannelType(*m_channelTypes, row);
        // The search does not stop at the first match because codes can share a channel type:
        // TEXT, AUDIOTEST and STARTBACKUP all receive the index of "TEXT".
        for (int code = 0; code < RECORD_CODE_COUNT; ++code) {
            if (kRecordTypes[code].channelType && std::string(kRecordTypes[code].channelType) == row.name) {
                channelTypeOf[std::size_t(code)] = index;
            }
        }
    }

    // Type 0 stands for a line whose record code has not been read. Its decoder reads the code,
    // gives the event the type registered for it below and queues it; a line starting with 15 gets
    // the type of RECORD_TEXT.
    m_eventTypes->SetValue(0, DecodeRecordCode);

    for (int code = 0; code < RECORD_CODE_COUNT; ++code) {
        const RecordTypeRow& row = kRecordTypes[code];
        CEventTypeRecord record;
        record.decode = row.decode;
        // DecodeConfigNumber stores a plain integer as the event's value, unlike the error and
        // file decoders, which store text.
        record.valueKind = code == RECORD_CONFNO ? 1 : 0;
        record.displayWidth = -1;
        record.groups = row.groups;
        record.name = row.name;
        record.description = row.description;
        record.channelType = channelTypeOf[std::size_t(code)];
        // GetVdrRecordType reads this entry to turn a line's code into its event type.
        VdrBase().recordTypes[code] = m_eventTypes->Register(record, false);
    }
}
