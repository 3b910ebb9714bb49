/*
 * Loads a composite window's layout and ties its indicators to event sources. Load takes the
 * layout name from the data block if that is intact, otherwise from the parameter text, fills the
 * display, and only then restores the stored bindings or searches for new ones. The display holds
 * the indicators' references, while AttachSource and UnbindSources change the channel's own source
 * list. StoreSettings turns the display's bindings back into the block that a later load reads.
 */
#include "conning/ch_conning.h"

#include "channels/channels_list.h"
#include "conning/iconning_display.h"
#include "conning/imodule_conning.h"
#include "conning/ind_event.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"

#include <algorithm>
#include <cstring>

namespace {

// Low byte first, whatever the machine's byte order: 01 02 00 00 gives 1 + 2 * 256 = 513.
std::int32_t ReadWord(const std::uint8_t* bytes)
{
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                        std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

// A zero-terminated text in a field of the block; false when the field holds no terminator.
bool ReadField(const std::uint8_t* bytes, std::size_t size, std::string& text)
{
    // The search stops at the field's size, so a text has at most size - 1 bytes: 255 for the
    // layout name.
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes, 0, size));
    if (!end) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(bytes), std::size_t(end - bytes));
    return true;
}

// A layout is named by a bare file name of the VDB folder.
bool IsBareFileName(const std::string& name)
{
    return IsContainedName(name) && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

CChConning::CChConning() : m_display(CreateConningDisplay()) {}

CChConning::~CChConning()
{
    // The window uses the display while it goes.
    CloseWindow();
}

CChannel* CChConning::Create()
{
    return new CChConning();
}

void* CChConning::GetPrivateObject()
{
    return m_display.get();
}

void CChConning::SetParameterText(const std::string& text)
{
    m_layoutName = text;
}

// The size is checked first, because the name field is searched over its full 256 bytes. A refused
// name may still have been written to layoutName, so Load passes a local string.
bool CChConning::ReadDataBlock(std::string& layoutName) const
{
    const std::vector<std::uint8_t>& block = GetExtra();
    return block.size() >= kNameBytes && ReadField(block.data(), kNameBytes, layoutName) &&
           IsBareFileName(layoutName);
}

bool CChConning::Initialize()
{
    m_initializing = true;
    const bool initialized = Load();
    m_initializing = false;
    return initialized;
}

bool CChConning::Load()
{
    bool bound = false;
    if (!GetExtra().empty()) {
        std::string stored;
        bound = ReadDataBlock(stored);
        if (bound) {
            m_layoutName = stored;
        } else {
            ErrorBox(StringFormat("The stored indicator bindings of composite window \"%s\" are damaged; the "
                                  "indicators are bound anew.",
                                  GetName().c_str()));
        }
    }
    IZennorith* root = GetZennorith();
    auto* module = root ? dynamic_cast<IModuleConning*>(root->FindModule(IModuleConning::kName)) : nullptr;
    IVdb* vdb = GetList() ? GetList()->GetVdb() : nullptr;
    if (!m_display || !module || !vdb) {
        return false;
    }
    // A name from the block has passed this test already; here it catches the parameter text,
    // which is stored unchecked.
    if (!IsBareFileName(m_layoutName)) {
        ErrorBox(StringFormat("Invalid layout file name of composite window \"%s\":\n\"%s\"",
                              GetName().c_str(), m_layoutName.c_str()));
        return false;
    }
    if (!m_display->Load(vdb->GetDirectoryPath(), module->GetDirectory(), m_layoutName)) {
        return false;
    }
    // Binding comes after the layout is loaded, because both ways work on the display's
    // indicators.
    if (bound) {
        ApplyDataBlock();
    } else {
        AutoBind();
    }
    return true;
}

void CChConning::ApplyDataBlock()
{
    const std::vector<std::uint8_t>& block = GetExtra();
    // Load gets here only after ReadDataBlock found at least kNameBytes, so the subtraction can't
    // wrap. A partial record at the end is ignored: 100 bytes after the name give 100 / 48 = 2
    // records.
    const std::size_t records = (block.size() - kNameBytes) / kRecordBytes;
    for (std::size_t k = 0; k < records; ++k) {
        const std::uint8_t* record = block.data() + kNameBytes + k * kRecordBytes;
        const CSourceAddress reference{ReadWord(record), ReadWord(record + 4), ReadWord(record + 8),
                                       ReadWord(record + 12)};
        std::string name;
        // The four words take 16 bytes and leave 32 for the name, at most 31 characters and the
        // zero. A record without the zero is skipped and the others still apply.
        if (ReadField(record + 16, kRecordBytes - 16, name)) {
            m_display->SetIndicatorEvent(reference, name);
        }
    }
}

void CChConning::StoreSettings()
{
    if (m_display) {
        SetExtra(m_display->BuildBindingBlock());
    }
}

void CChConning::AttachSource(CESrc* source)
{
    const std::vector<CESrc*>& sources = GetEvents();
    if (source->HasChannel(this) || std::find(sources.begin(), sources.end(), source) != sources.end()) {
        return;
    }
    AddEventSource(source);
    // The channel list attaches the sources of a channel it is making once the channel is initialised.
    if (!m_initializing) {
        source->AttachChannel(this);
    }
}

void CChConning::AutoBind()
{
    const CDispatcher* dispatcher = GetList() ? GetList()->GetDispatcher() : nullptr;
    if (!m_display || !dispatcher) {
        return;
    }
    const auto bind = [&](IConningIndicator& indicator) {
        if (CESrc* source = FindEventSource(indicator.GetEvents(), *dispatcher)) {
            indicator.SetEventRef(source->GetAddress());
            AttachSource(source);
        }
    };
    for (IConningIndicator* indicator : m_display->GetIndicators()) {
        if (indicator->GetKind() != kKindGroup) {
            bind(*indicator);
            continue;
        }
        const bool grouped = indicator->GetGroupMode() != 0;
        bool walkBound = false;
        for (const GroupSection section : {GroupSection::Indicator, GroupSection::And, GroupSection::Or}) {
            for (IConningIndicator* member : indicator->GetSection(section)) {
                CESrc* source = FindEventSource(member->GetEvents(), *dispatcher);
                if (!source) {
                    continue;
                }
                const CSourceAddress address = source->GetAddress();
                // In a group with a mode, the first source found gives the group its reference. A
                // later source with the same subSource but another mainSource is passed over: with
                // main 1, sub 7 as reference, 2/7 is skipped, while 1/8 and 2/8 are bound.
                if (grouped && !walkBound) {
                    indicator->SetEventRef(address);
                    walkBound = true;
                } else if (grouped && address.mainSource != indicator->GetEventRef().mainSource &&
                           address.subSource == indicator->GetEventRef().subSource) {
                    continue;
                }
                member->SetEventRef(address);
                AttachSource(source);
            }
        }
    }
}

void CChConning::UnbindSources()
{
    // A copy, so that removing sources can't disturb the loop.
    const std::vector<CESrc*> sources = GetEvents();
    for (CESrc* source : sources) {
        RemoveEventSource(source);
        source->DetachChannel(this);
    }
    if (m_display) {
        m_display->ClearEventRefs();
    }
}

void CChConning::BindSources(const CChannel& source)
{
    // The old bindings go even if the other channel turns out to have no composite display to copy
    // from.
    UnbindSources();
    const auto* conning = dynamic_cast<const CChConning*>(&source);
    if (conning && conning->m_display) {
        conning->m_display->BindToChannel(source, *this);
    }
}
