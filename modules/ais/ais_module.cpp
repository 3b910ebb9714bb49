/*
 * Ties the AIS module to its surroundings: registration with the root, the reset of its tables for
 * each VDB, the limit shown in the status bar and the naming of index elements after a scan. Init
 * has to come first, as it stores the root and the type interfaces that the other methods use. The
 * target and name tables emptied here are filled while sentences are decoded, and m_warnOverflow
 * decides whether a full table is still to be reported then.
 */
#include "modules/ais/ais_module.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/opening_imported_vdb.h"
#include "core/text_utils.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "platform/message_box.h"

namespace {

CModuleAIS* g_module = nullptr;

constexpr int kLimitTimeFormat = CTimeValue::kDate | CTimeValue::kHms;
constexpr COLORREF kLimitBackground = RGB(255, 255, 0);

// What the message descriptions give the module: its channel type and the sentences it decodes.
constexpr const char* kChannelType = "AIVDX";
constexpr const char* kAivdoType = "DP-NMEA-AIVDO-DATA";
constexpr const char* kAivdmType = "DP-NMEA-AIVDM-DATA";

} // namespace

CModuleAIS::CModuleAIS()
{
    // The first module constructed becomes the current one; a later one does not replace it.
    if (g_module == nullptr) {
        g_module = this;
    }
}

CModuleAIS::~CModuleAIS()
{
    // The decode functions stay registered; they must not reach a module that is going away.
    if (g_module == this) {
        g_module = nullptr;
    }
}

CModuleAIS* CModuleAIS::Current()
{
    return g_module;
}

bool CModuleAIS::Init(IZennorith* root)
{
    // Init can be called again after it returned false. The handlers and window kinds are
    // registered once, while the type lookups below are repeated, since the message descriptions
    // may have brought the types in between.
    if (m_initCount++ == 0) {
        m_root = root;
        m_eventTypes = root->GetEventTypes();
        m_channelTypes = root->GetChannelTypes();
        root->RegisterModule("AIS", this);
        m_eventTypes->AddHandler("AIVDM_SPLIT", OnAivdmSplit);
        m_eventTypes->AddHandler("AIVDO_SPLIT", OnAivdoSplit);
        RegisterAisWindowKinds(*root->GetViewClasses());
    }
    m_aivdoType = m_eventTypes->FindByName(kAivdoType);
    m_aivdmType = m_eventTypes->FindByName(kAivdmType);
    m_vdoType = m_eventTypes->FindByName("DP-NMEA-VDO-DATA");
    // The VDO type is not required: m_vdoType may stay 0, and IsOwnShip allows for that.
    if (m_channelTypes->FindType(kChannelType) == 0 || m_aivdoType == 0 || m_aivdmType == 0) {
        return false;
    }
    RegisterTypes();
    return true;
}

void CModuleAIS::RegisterTypes()
{
    m_types = RegisterAisEventTypes(*m_eventTypes, *m_channelTypes);
}

std::string CModuleAIS::GetWaitingFor() const
{
    // Before the first Init there is nothing to ask, so the answer is empty, the same as when
    // nothing is missing.
    if (!m_channelTypes || !m_eventTypes) {
        return {};
    }
    std::string names;
    const auto add = [&](const char* name, bool known) {
        if (!known) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
    };
    // The channel type is looked up afresh, but the event types are those of the last Init. With
    // two missing, the list reads "AIVDX, DP-NMEA-AIVDM-DATA".
    add(kChannelType, m_channelTypes->FindType(kChannelType) != 0);
    add(kAivdoType, m_aivdoType != 0);
    add(kAivdmType, m_aivdmType != 0);
    return names.empty() ? names : "waited for " + names + " from the message descriptions";
}

bool CModuleAIS::InstallVdbConfiguration()
{
    m_targets.clear();
    m_names.clear();
    // Arms the warning for the coming import; AddAisTarget disarms it when the table first
    // overflows.
    m_warnOverflow = true;
    return true;
}

bool CModuleAIS::OnVdbOpened()
{
    m_targets.clear();
    m_names.clear();
    // Opening a VDB leaves the warning off, so a full table neither shows a new message nor
    // overwrites the recorded limit.
    m_warnOverflow = false;
    IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    CTimeValue limit;
    if (vdb == nullptr || !vdb->ReadAisLimit(limit)) {
        // The empty text removes a limit left in the pane by the VDB before.
        ShowLimit({}, false);
        return true;
    }
    const std::string text =
        StringFormat("No new AIS targets after %s", limit.Format(kLimitTimeFormat).c_str());
    // While an imported VDB is being opened the message box is left out, but the pane still shows
    // the limit.
    if (!OpeningImportedVdb) {
        ShowMessageBox({text, "Warning", MessageIcon::Warning, MessageButtons::Ok});
    }
    ShowLimit(text, true);
    return true;
}

bool CModuleAIS::OnVdbClosed()
{
    ShowLimit({}, false);
    return true;
}

void CModuleAIS::ShowLimit(const std::string& text, bool warning)
{
    IZnrUserInterface* ui = m_root ? m_root->GetUserInterface() : nullptr;
    if (ui != nullptr) {
        StatusPaneColors colors;
        // Without a warning the pane gets the default colours, which also takes the yellow away
        // again.
        if (warning) {
            colors.background = kLimitBackground;
        }
        ui->SetStatusPane(kLimitPane, text, colors);
    }
}

void CModuleAIS::OnImportScanFinished()
{
    CDispatcher* dispatcher = m_root ? m_root->GetDispatcher() : nullptr;
    const int mmsiType = m_types[std::size_t(AisType::MMSI)];
    // The MMSI type is 0 until Init has succeeded once, and without it no source can be found.
    if (dispatcher == nullptr || mmsiType == 0) {
        return;
    }
    for (auto& [mmsi, name] : m_names) {
        CESrc* source = dispatcher->FindEventSourceByType(mmsiType, mmsi);
        // A target may have a name but no source in the tree, and is then passed over.
        if (source != nullptr && source->GetParent() != nullptr) {
            // Its double quotes become single ones there.
            source->GetParent()->SetName(name.Read());
        }
    }
}

bool CModuleAIS::StoreConfiguration(const std::string&)
{
    return false;
}

bool CModuleAIS::FindTarget(std::int32_t mmsi, std::uint8_t& letter) const
{
    // The letter is written only when the target is known; otherwise the caller's value stays.
    const auto it = m_targets.find(mmsi);
    if (it == m_targets.end()) {
        return false;
    }
    letter = it->second;
    return true;
}

std::string CModuleAIS::GetTargetName(std::int32_t mmsi)
{
    const auto it = m_names.find(mmsi);
    return it == m_names.end() ? std::string() : it->second.Read();
}
