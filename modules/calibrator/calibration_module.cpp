/*
 * Keeps a module's calibration functions and its records in the post-scan filter in step with the
 * open VDB. An import reads the recorder's file, and opening the VDB reads the copy made by that
 * import; both go through Load, which parses the text and then selects the sources of the
 * resulting functions. Drop undoes both halves. Derived classes supply the parsing and Process,
 * and use Reading and EmitCopy to get a value out of an event and a calibrated one into the queue.
 */
#include "modules/calibrator/calibration_module.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/vdb_data_file.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "platform/path_containment.h"
#include "platform/save_failures.h"
#include "platform/skipped_links.h"
#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const kRecorderFolder = "xtracfg";

} // namespace

CCalibrationModule::~CCalibrationModule()
{
    // The filter records point to this object as their action, so they must go before it does.
    // Drop cannot be used here: the derived part is already destroyed, and DropFunctions is pure
    // virtual in this class.
    RemoveSelections();
}

void CCalibrationModule::KeepRoot(IZennorith* root)
{
    // Must run before any event is handled, as Reading and EmitCopy use the event types without a
    // null test.
    m_root = root;
    m_eventTypes = root->GetEventTypes();
    m_channelTypes = root->GetChannelTypes();
}

bool CCalibrationModule::InstallVdbConfiguration()
{
    IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    const std::string recorded = FindVdbDataFile(vdb, std::string(kRecorderFolder) + "/" + m_fileName);
    std::string bytes;
    // The file is loaded before it is copied, so only a text that parses reaches the VDB
    // directory.
    if (recorded.empty() || !Load(recorded, bytes)) {
        Drop();
        return false;
    }
    // From here on, false tells only that no copy was made; the functions just loaded stay in use.
    if (vdb->GetDirectory().empty()) {
        return false;
    }
    // The copy never goes through a link under the VDB directory; a copy that fails is told with the
    // import's other files that could not be saved.
    const std::string target = vdb->GetDirectoryPath() + m_folder + "/" + m_fileName;
    if (!m_root->GetCommon()->CreateDirectoryTree(vdb->GetDirectoryPath() + m_folder)) {
        CSaveFailures::Note("Unable to save \"" + target + "\"\n" + std::strerror(errno));
        return false;
    }
    const auto copy = ContainedPath(vdb->GetDirectory(), std::string(m_folder) + "/" + m_fileName);
    if (!copy) {
        CSaveFailures::Note(CSkippedLinks::RefusedText(target));
        return false;
    }
    int error = 0;
    if (!ReplaceWholeFile(*copy, bytes, error)) {
        CSaveFailures::Note("Unable to save \"" + copy->string() + "\"\n" + std::strerror(error));
        return false;
    }
    return true;
}

bool CCalibrationModule::OnVdbOpened()
{
    // LoadVdbCopy can fail before it changes anything, so Drop clears whatever an earlier load
    // left behind.
    if (!LoadVdbCopy()) {
        Drop();
        return false;
    }
    return true;
}

bool CCalibrationModule::OnVdbClosed()
{
    Drop();
    return true;
}

bool CCalibrationModule::StoreConfiguration(const std::string&)
{
    return false;
}

std::string CCalibrationModule::GetConfigFiles() const
{
    return std::string(kRecorderFolder) + "\\" + m_fileName;
}

bool CCalibrationModule::LoadVdbCopy()
{
    const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    if (vdb == nullptr || vdb->GetDirectory().empty()) {
        return false;
    }
    const auto path = ContainedPath(vdb->GetDirectory(), std::string(m_folder) + "/" + m_fileName);
    std::string bytes;
    return path && Load(path->string(), bytes);
}

bool CCalibrationModule::Load(const std::string& path, std::string& bytes)
{
    int error = 0;
    // Reading comes first, so an unreadable file leaves the present functions and selections
    // alone.
    if (!ReadWholeFile(path, bytes, error)) {
        return false;
    }
    // The old records go before the functions they were made from are replaced; otherwise a second
    // load would add to them.
    RemoveSelections();
    if (!ParseFunctions(bytes)) {
        return false;
    }
    if (IPostScanFilter* filter = m_root->GetPostScanFilter()) {
        for (const auto& [mainSource, subSource] : GetSelections()) {
            CPostScanFilterRecord record;
            record.values = record.mask = {mainSource, subSource, 0, 0};
            record.action = this;
            filter->Add(record);
        }
    }
    return true;
}

void CCalibrationModule::Drop()
{
    RemoveSelections();
    DropFunctions();
}

void CCalibrationModule::RemoveSelections()
{
    if (IPostScanFilter* filter = m_root ? m_root->GetPostScanFilter() : nullptr) {
        // Removes by action, so the records of other modules stay.
        filter->Remove(this);
    }
}

std::optional<double> CCalibrationModule::Reading(const CEvent& event) const
{
    // The value kind of the event's type decides how the bytes are read, and the size is tested
    // first so that a short value gives no reading. A logic byte of 1 becomes 1.0.
    switch (m_eventTypes->GetRecordIntB(event.address.eventType)) {
    case VALUE_LOG:
        if (event.GetValueSize() >= 1) {
            return *static_cast<const unsigned char*>(event.GetValue());
        }
        return std::nullopt;
    case VALUE_DBL:
        if (event.GetValueSize() >= sizeof(double)) {
            return event.GetDouble();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void CCalibrationModule::EmitCopy(CEvent* event, CEventQueue& queue, int type, double value) const
{
    CEvent* copy = CEvent::CEventFromParent(event, false);
    copy->address.eventType = type;
    // The playback clock binds it to the source of its own type.
    copy->source = nullptr;
    copy->processed = true;
    // The output type decides the storage, whatever the input's kind was: 0.5 is stored as 1 for a
    // logic type and as 0.5 for a double.
    if (m_eventTypes->GetRecordIntB(type) == VALUE_LOG) {
        copy->SetValueUChar(value != 0 ? 1 : 0);
    } else {
        copy->SetValueDouble(value);
    }
    queue.AddTail(copy);
}
