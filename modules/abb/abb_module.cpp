/*
 * Decodes the proprietary PABB sentences into analog values and switch states. RegisterTypes sets
 * up one type per letter, all with the same decoder, and stores the type numbers in a module-wide
 * state, because the decoder is a plain function without a module object. For each sentence
 * DecodePabb makes sure the dispatcher's letter table has been asked for, lets the dispatcher map
 * the address, and then emits one event per value or switch. A sentence that cannot be mapped
 * stays a plain proprietary message.
 */
#include "modules/abb/abb_module.h"

#include "core/channel_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/nmea/nmea_decoders.h"
#include "modules/nmea/nmea_module.h"
#include "modules/nmea/nmea_parsers.h"
#include "platform/scan_speculation.h"

namespace {

constexpr int kLetters = 26;
constexpr int kAnalogPerLetter = 10;
// The index of the first switch; the switch count is measured from here, so index 1001 is at
// offset 0.
constexpr int kFirstSwitch = 1001;
constexpr int kBitsPerCharacter = 4;

// The module-wide type indexes that the decode callback reads; cleared with the module that set them.
struct AbbState
{
    const CModulePabb* owner = nullptr;
    IZennorith* root = nullptr;
    int upnmea = 0;
    int analog = 0;
    int digital = 0;
    int undecoded = 0;
};

AbbState& State()
{
    static AbbState state;
    return state;
}

const ChannelTypeRow kChannelTypes[] = {
    {"PABB", "Proprietary PABB message", {"PROP", "OTHE"}, 2, {"TEXT"}},
    {"ABBANALOG", "ABB analog", {"PROP", "OTHE"}, 2, {"DIGITEX", "VALUES", "GRAPH", "TEXT"}},
    {"ABBDIGITAL", "ABB switches", {"PROP", "OTHE"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
};

// RegisterTypes picks these rows by position: analog, digital, undecoded. Keep the order.
const SentenceTypeRow kDerivedTypes[] = {
    {"PABB_ANA",
     "PABB analog message",
     "PABBA",
     nullptr,
     NameAbbSource,
     VALUE_DBL,
     6,
     {GROUP_OTHER_EVENTS},
     UNIT_UND,
     "ABBANALOG",
     "%13.6f",
     "######.######"},
    {"PABB_DIG",
     "PABB digital message",
     "PABBA",
     nullptr,
     NameAbbSource,
     VALUE_LOG,
     0,
     {GROUP_OTHER_EVENTS},
     UNIT_ALR,
     "ABBDIGITAL"},
    {"PABB_UND",
     "PABB digital message",
     "PABBA",
     nullptr,
     nullptr,
     VALUE_UND,
     0,
     {GROUP_OTHER_EVENTS},
     UNIT_UND,
     nullptr},
};

// The digits 0 to 9 and the capitals A to F; -1 for any other character.
int Nibble(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

void ReadLetterFiles(int main, int sub, IZennorith& root, CDispatcher& dispatcher)
{
    dispatcher.ReadAbbFile(FindVdbDataFile(root.GetVdb(), "abb_ana.txt"), main, sub, State().analog);
    dispatcher.ReadAbbFile(FindVdbDataFile(root.GetVdb(), "abb_dig.txt"), main, sub, State().digital);
    // Runs last, when the entries of both files have been read.
    dispatcher.SetupAbbRanges();
}

// A decode made ahead reads no letter files; it refuses when there are some to read. Without them a
// read only takes the sentence's source as the table's while the tree holds it: that the last
// sentence of the minute decides, when the minute is taken.
void ReadLetterFilesAhead(CScanSpeculation& speculation, const CEvent& event, IZennorith& root,
                          CDispatcher& dispatcher)
{
    speculation.NoteTreeRead();
    if (!FindVdbDataFile(root.GetVdb(), "abb_ana.txt").empty() ||
        !FindVdbDataFile(root.GetVdb(), "abb_dig.txt").empty()) {
        speculation.Refuse();
        return;
    }
    const CSourceAddress& a = event.address;
    // The source numbers are copied, as DecodePabb goes on to change the event's address before
    // the deferred read runs. The root and the dispatcher are held by reference and must outlive
    // it.
    speculation.Defer(&State(), [main = a.mainSource, sub = a.subSource, &root, &dispatcher] {
        ReadLetterFiles(main, sub, root, dispatcher);
    });
}

// Up to ten reals from the channel the letter addresses, within the analog channel count.
void EmitAnalog(CEvent* event, CEventQueue& queue, std::string& sentence, int channels)
{
    // The record is attached before parsing, so the event carries one even when the sentence
    // yields no values.
    auto* record = event->AttachRecord<NMEA_PABB_DATA>();
    if (ParsePabbValues(sentence.data(), *record) < 1) {
        return;
    }
    const int first = event->address.index;
    // Channels count from 1, hence the - 1. With first = 21 and 25 channels, i runs from 0 to 4
    // and the last channel is 25.
    for (int i = 0; i < kAnalogPerLetter && first + i - 1 < channels; ++i) {
        // A value whose bit is clear is skipped but keeps its place, so the later ones stay on
        // their own channels.
        if (record->valid & (NMEA_PABB_DATA::kValues << i)) {
            EmitReal(event, queue, first + i, State().analog, record->values[i]);
        }
    }
}

// Four switches per hexadecimal character, the most significant bit first, within the switch count.
void EmitSwitches(CEvent* event, CEventQueue& queue, std::string& sentence, int switches)
{
    auto* record = event->AttachRecord<NMEA_PABB_DATA>();
    if (ParsePabbText(sentence.data(), *record) < 1 || (record->valid & NMEA_PABB_DATA::kText) == 0) {
        return;
    }
    const int first = event->address.index;
    // Checks the first switch of each character; the inner loop checks the rest. With first = 1001
    // and 6 switches, two characters are read and the second stops after its second bit, at index
    // 1006.
    for (int i = 0;
         i < NMEA_PABB_DATA::kTextLength && first + kBitsPerCharacter * i - kFirstSwitch < switches; ++i) {
        const int nibble = Nibble(record->text[i]);
        // A character that is no hexadecimal digit emits nothing, yet its four indexes are passed
        // over, so the switches after it keep their numbers.
        for (int j = 0; nibble >= 0 && j < kBitsPerCharacter; ++j) {
            const int index = first + kBitsPerCharacter * i + j;
            if (index - kFirstSwitch >= switches) {
                break;
            }
            // The mask runs 8, 4, 2, 1. The character A is 10, binary 1010, and gives 1, 0, 1, 0
            // for four switches in a row.
            EmitByte(event, queue, index, State().digital, (nibble & (8 >> j)) != 0 ? 1 : 0);
        }
    }
}

} // namespace

CModulePabb::~CModulePabb()
{
    // Another module object may have registered since and put its own state here; that one must
    // survive this destructor.
    if (State().owner == this) {
        State() = AbbState();
    }
}

void CModulePabb::RegisterTypes()
{
    for (const ChannelTypeRow& row : kChannelTypes) {
        RegisterChannelType(*m_channelTypes, row);
    }
    // Filled locally and stored in one step below, when all type numbers are known.
    AbbState state;
    state.owner = this;
    state.root = m_root;
    state.upnmea = m_eventTypes->FindByName("UPNMEA");
    // The dispatcher's ABB table counts on the letter types being consecutive.
    std::string letters[kLetters];
    int types[kLetters] = {};
    for (int k = 0; k < kLetters; ++k) {
        // The names are PABBA to PABBZ. They are kept in an array because the second loop needs
        // them again.
        letters[k] = std::string("PABB") + char('A' + k);
        types[k] = RegisterType({letters[k].c_str(),
                                 "PABB message",
                                 "UPNMEA",
                                 DecodePabb,
                                 nullptr,
                                 VALUE_UND,
                                 0,
                                 {GROUP_NMEA_PROPRIETARY},
                                 UNIT_UND,
                                 nullptr});
    }
    // The derived types are registered after the whole letter loop; one registered in between
    // would break the run of consecutive numbers.
    state.analog = RegisterType(kDerivedTypes[0]);
    state.digital = RegisterType(kDerivedTypes[1]);
    state.undecoded = RegisterType(kDerivedTypes[2]);
    State() = state;
    // The sentences are announced only after the state is stored, since the decoder they lead to
    // reads it.
    for (int k = 0; k < kLetters; ++k) {
        m_nmea->RegisterProprietarySentence(letters[k].c_str(), types[k]);
    }
}

bool DecodePabb(CEvent* event, CEventQueue& queue)
{
    const AbbState& state = State();
    CDispatcher* dispatcher = state.root ? state.root->GetDispatcher() : nullptr;
    // The letter files are read at the first sentence that needs them, under that sentence's
    // source numbers. As long as the dispatcher has no ABB sources, each further sentence tries
    // again.
    if (dispatcher && !dispatcher->HasAbbSources()) {
        if (CScanSpeculation* speculation = CScanSpeculation::Current()) {
            ReadLetterFilesAhead(*speculation, *event, *state.root, *dispatcher);
        } else {
            ReadLetterFiles(event->address.mainSource, event->address.subSource, *state.root, *dispatcher);
        }
    }
    event->processed = true;
    // Queued before the values, so the sentence stands ahead of the events decoded from it.
    queue.Add(event);
    if (!dispatcher || !dispatcher->HasAbbSources() || !dispatcher->MapAbbAddress(event->address)) {
        // With no dispatcher, no letter table or no entry for this address, the sentence gets the
        // general UPNMEA type and no values are emitted.
        event->address.eventType = state.upnmea;
        return true;
    }
    // After a successful mapping the type tells analog from digital. It must be saved first,
    // because the sentence itself is then marked as undecoded.
    const int kind = event->address.eventType;
    event->address.eventType = state.undecoded;
    std::string sentence;
    if (!CopyNmeaSentence(event, sentence)) {
        // A sentence that cannot be copied still gets a record, as it does on the two decoding
        // paths.
        event->AttachRecord<NMEA_PABB_DATA>();
    } else if (kind == state.analog) {
        EmitAnalog(event, queue, sentence, dispatcher->GetAbbAnalogCount());
    } else {
        // Every kind other than analog is decoded as switches.
        EmitSwitches(event, queue, sentence, dispatcher->GetAbbDigitalCount());
    }
    return true;
}

void NameAbbSource(std::string& text, CDispEl* element)
{
    // The name is that of the index above the source; an element that is no event source gets an
    // empty text.
    const CESrc* source = AsEventSource(element);
    text = source ? source->GetParent()->GetName() : std::string();
}
