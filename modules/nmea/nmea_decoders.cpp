/*
 * Turns NMEA sentences into single-valued events. Apart from XDR, the decoders hand a record type,
 * a parser and an emitter to Decode, which queues the sentence's event, fills a record attached to
 * it and lets the emitter queue a child event for the values found. The emitters read that record
 * back from the event and return false when it has none. Alarms and transducers also set an index
 * name, and NameIndex passes a readable name to the source tree through the dispatcher of
 * NmeaState(). The callbacks at the end compose the labels of the event sources.
 */
#include "modules/nmea/nmea_decoders.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/nmea/nmea_module_state.h"
#include "modules/nmea/nmea_parsers.h"
#include "platform/scan_speculation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

using T = NmeaType;

constexpr double kMetresPerFoot = 0.3048;
// The recorder's own rounding of 1.8288, kept so depths read as they always have.
constexpr double kMetresPerFathom = 1.83;
constexpr double kKmhPerKnot = 1.852;
constexpr double kMinutesPerDegree = 60.0;

// A parser splits its input in place, so it gets a copy; the event's text stays as recorded.
using WorkingBuffer = char[kNmeaSentenceLimit + 1];

// False when the event has no sentence or it does not fit the buffer.
bool CopySentence(const CEvent* event, WorkingBuffer& buffer)
{
    const char* sentence = event->GetData();
    if (sentence == nullptr) {
        return false;
    }
    // The count stops at the size of the buffer, so reaching it means that no terminator was found
    // within it. The longest sentence that fits has kNmeaSentenceLimit characters, and the copy
    // takes the terminator along.
    const std::size_t length = strnlen(sentence, sizeof buffer);
    if (length == sizeof buffer) {
        return false;
    }
    std::memcpy(buffer, sentence, length + 1);
    return true;
}

// The parser and the emitter are template arguments, so each decoder gets its own instance without
// a call through a pointer. The result is true whether or not the text parses: a sentence that
// cannot be read still goes into the queue, marked as processed and with its record attached, but
// without children.
template <class R, int (*Parse)(char*, R&), bool (*Emit)(CEvent*, CEventQueue&)>
bool Decode(CEvent* event, CEventQueue& queue)
{
    // The sentence goes in before its children, so that they follow it in the queue.
    queue.Add(event);
    event->processed = true;
    R* record = event->AttachRecord<R>();
    WorkingBuffer buffer;
    if (CopySentence(event, buffer) && Parse(buffer, *record) > 0) {
        // A null emitter leaves the record as the sole result; DecodeDtm uses this.
        if constexpr (Emit != nullptr) {
            Emit(event, queue);
        }
    }
    return true;
}

// True when all the given bits are set. A plain "valid & bits" is already true when one of them
// is, so pairs that must come together are tested here.
template <class W> bool Has(W valid, std::uint32_t bits)
{
    return (valid & bits) == bits;
}

// Makes the child without queueing it, so that the caller can set its value, and for alarms and
// transducers its index name, before it is added.
CEvent* Child(CEvent* parent, T type)
{
    // It reads the sentence's text through its parent; should it outlive the parent it keeps a copy.
    CEvent* child = CEvent::CEventFromParent(parent, false);
    child->address.eventType = NmeaTypeIndex(type);
    return child;
}

void EmitReal(CEvent* parent, CEventQueue& queue, T type, double value)
{
    CEvent* child = Child(parent, type);
    child->SetValueDouble(value);
    queue.Add(child);
}

// The value is worked out by the caller before the flag is looked at, so the expression passed in
// must be harmless when the field is missing.
void EmitIf(bool valid, CEvent* parent, CEventQueue& queue, T type, double value)
{
    if (valid) {
        EmitReal(parent, queue, type, value);
    }
}

CDispatcher* Dispatcher()
{
    IZennorith* root = NmeaState().root;
    return root ? root->GetDispatcher() : nullptr;
}

// Gives the index element that the child's index name stands for its name in the source tree, unless
// it has one.
void NameIndex(CEvent* child, const CEventQueue& queue, std::string_view name)
{
    CDispatcher* dispatcher = Dispatcher();
    // Without a root there is no source tree to name, and the queue can have naming switched off;
    // the event itself is queued by the caller either way.
    if (!queue.GetNameSources() || dispatcher == nullptr) {
        return;
    }
    // The element is looked up from the child, so the caller must have set its event type and
    // index name before this.
    CISrc* index = dispatcher->ResolveIndexElement(child);
    child->indexResolved = true;
    // A name that is already there stays, so the first one given wins. Refuses is asked last, when
    // a name is really due.
    if (index && index->GetName().empty() && !CScanSpeculation::Refuses()) {
        index->SetName(std::string(name));
    }
}

// A transducer's name as an index name, made so in the sentence's private copy that holds it: its double
// quotes would end the name in the sources file.
std::string_view TransducerName(char* sentence, std::string_view name)
{
    // An empty view may have no data pointer, which the arithmetic below could not use.
    if (name.empty()) {
        return {};
    }
    // The name must be a view into this sentence: its offset gives writable access to the same
    // characters. The quotes are swapped one for one, so the length stays valid, and Tank "1"
    // becomes Tank '1'.
    char* const at = sentence + (name.data() - sentence);
    if (std::memchr(at, '"', name.size()) != nullptr) {
        std::replace(at, at + name.size(), '"', '\'');
    }
    return {at, name.size()};
}

bool EmitDepth(CEvent* event, CEventQueue& queue, T type)
{
    const auto* d = event->GetValueAs<NMEA_DEPTH_DATA>();
    if (d == nullptr) {
        return false;
    }
    // One depth is emitted at most, in metres whatever the unit of the sentence. Metres come
    // before feet and feet before fathoms, so a converted value is used when nothing better was
    // sent: 10 feet give 3.048 and 10 fathoms 18.3. With none of the three there is no child, but
    // the result is still true.
    if (d->valid & d->kMetres) {
        EmitReal(event, queue, type, d->metres);
    } else if (d->valid & d->kFeet) {
        EmitReal(event, queue, type, d->feet * kMetresPerFoot);
    } else if (d->valid & d->kFathoms) {
        EmitReal(event, queue, type, d->fathoms * kMetresPerFathom);
    }
    return true;
}

// Serves HTC and HTD, whose records share these field names.
template <class R> bool EmitSteering(CEvent* event, CEventQueue& queue, T limit, T angle)
{
    const auto* d = event->GetValueAs<R>();
    if (d == nullptr) {
        return false;
    }
    EmitIf(d->valid & R::kRudderLimit, event, queue, limit, d->rudderLimit);
    // The angle has no sign of its own, so it is left out unless its direction came too. Left is
    // negative: 5 with "L" gives -5.
    if (Has(d->valid, R::kRudderAngle | R::kRudderDirection)) {
        EmitReal(event, queue, angle, d->rudderDirection == 'L' ? -d->rudderAngle : d->rudderAngle);
    }
    return true;
}

double Degrees(const NMEA_DEG_MIN& position, bool negative)
{
    // Minutes are added before the sign is applied, so that 52 degrees 30 minutes south become
    // -52.5 and not -51.5, and 0 degrees 30 minutes south still come out as -0.5.
    const double degrees = position.degrees + position.minutes / kMinutesPerDegree;
    return negative ? -degrees : degrees;
}

// Latitude and longitude only as a pair.
template <class R> bool EmitPosition(CEvent* event, CEventQueue& queue, T latitude, T longitude)
{
    const auto* d = event->GetValueAs<R>();
    if (d == nullptr) {
        return false;
    }
    if (Has(d->valid, R::kLatitude | R::kLongitude)) {
        // South and west are negative; another letter leaves the value positive.
        EmitReal(event, queue, latitude, Degrees(d->latitude, d->northSouth == 'S'));
        EmitReal(event, queue, longitude, Degrees(d->longitude, d->eastWest == 'W'));
    }
    return true;
}

// The speed is not converted: its unit is part of the type, so each unit needs a type of its own,
// once for relative wind and once for the rest. A reference other than "R" counts as not relative,
// and an unknown unit gives no type, so EmitMwv drops the speed.
std::optional<T> WindSpeedType(char reference, char unit)
{
    const bool relative = reference == 'R';
    switch (unit) {
    case 'K':
        return relative ? T::MWV_SRKM : T::MWV_SKM;
    case 'M':
        return relative ? T::MWV_SR : T::MWV_S;
    case 'N':
        return relative ? T::MWV_SRKN : T::MWV_SKN;
    default:
        return std::nullopt;
    }
}

// Gives the type of a transducer by its letter in the sentence. A letter outside the list has no
// type, and DecodeXdr turns that into 0, which skips the transducer.
std::optional<T> QuantityType(char letter)
{
    switch (letter) {
    case 'A':
        return T::XDRA;
    case 'C':
        return T::XDRC;
    case 'D':
        return T::XDRD;
    case 'F':
        return T::XDRF;
    case 'G':
        return T::XDRG;
    case 'H':
        return T::XDRH;
    case 'I':
        return T::XDRI;
    case 'N':
        return T::XDRN;
    case 'P':
        return T::XDRP;
    case 'R':
        return T::XDRR;
    case 'S':
        return T::XDRS;
    case 'T':
        return T::XDRT;
    case 'U':
        return T::XDRU;
    case 'V':
        return T::XDRV;
    default:
        return std::nullopt;
    }
}

// The element as an event source; null for any other kind.
const CESrc* EventSource(CDispEl* element)
{
    return element != nullptr && element->GetKind() == CDispEl::KindEvent ? static_cast<const CESrc*>(element)
                                                                          : nullptr;
}

} // namespace

// This decoder and those below it, up to DecodeGns, differ just in the record, parser and emitter
// they pass on. The record type has to be the one that the emitter asks for with GetValueAs.
bool DecodeAlr(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_ALR_DATA, ParseAlr, EmitAlr>(event, queue);
}

bool DecodeVbw(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_VBW_DATA, ParseVbw, EmitVbw>(event, queue);
}

bool DecodeDbk(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_DEPTH_DATA, ParseDbt, EmitDbk>(event, queue);
}

bool DecodeDbs(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_DEPTH_DATA, ParseDbkDbs, EmitDbs>(event, queue);
}

bool DecodeDbt(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_DEPTH_DATA, ParseDbkDbs, EmitDbt>(event, queue);
}

bool DecodeDpt(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_DPT_DATA, ParseDpt, EmitDpt>(event, queue);
}

bool DecodeHdg(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_HDG_DATA, ParseHdg, EmitHdg>(event, queue);
}

bool DecodeHdt(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_HDT_DATA, ParseHdt, EmitHdt>(event, queue);
}

bool DecodeHtc(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_HTC_DATA, ParseHtc, EmitHtc>(event, queue);
}

bool DecodeHtd(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_HTD_DATA, ParseHtd, EmitHtd>(event, queue);
}

bool DecodeMwv(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_MWV_DATA, ParseMwv, EmitMwv>(event, queue);
}

bool DecodeVhw(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_VHW_DATA, ParseVhw, EmitVhw>(event, queue);
}

bool DecodeRot(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_ROT_DATA, ParseRot, EmitRot>(event, queue);
}

bool DecodeVtg(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_VTG_DATA, ParseVtg, EmitVtg>(event, queue);
}

bool DecodeRsa(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_RSA_DATA, ParseRsa, EmitRsa>(event, queue);
}

// The datum is kept in the record on the event and gives no child events.
bool DecodeDtm(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_DTM_DATA, ParseDtm, nullptr>(event, queue);
}

bool DecodeGga(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_GGA_DATA, ParseGga, EmitGga>(event, queue);
}

bool DecodeGll(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_GLL_DATA, ParseGll, EmitGll>(event, queue);
}

bool DecodeGns(CEvent* event, CEventQueue& queue)
{
    return Decode<NMEA_GNS_DATA, ParseGns, EmitGns>(event, queue);
}

// XDR keeps no record: each transducer becomes an index element of its own, named after it.
bool DecodeXdr(CEvent* event, CEventQueue& queue)
{
    WorkingBuffer buffer;
    // The copy is private to this call, because reading the transducers changes the text. A
    // sentence that is missing or too long still goes into the queue, without children.
    const bool copied = CopySentence(event, buffer);
    event->processed = true;
    queue.Add(event);
    if (copied) {
        EmitXdrTransducers(event, queue, buffer, [](char letter) {
            const std::optional<T> type = QuantityType(letter);
            return type ? NmeaTypeIndex(*type) : 0;
        });
    }
    return true;
}

// Works on a writable sentence and may change the quotes in it, so the caller passes a copy and
// not the event's own text. The callback chooses the event type by the transducer's letter, which
// lets a caller with other types use the same loop; 0 leaves the transducer out.
void EmitXdrTransducers(CEvent* event, CEventQueue& queue, char* sentence, XdrTypeFn typeOf)
{
    ReadXdr(sentence, [&](int, const NmeaXdrTransducer& transducer) {
        const int type = typeOf(transducer.type);
        if (type == 0) {
            return;
        }
        CEvent* child = CEvent::CEventFromParent(event, false);
        child->address.eventType = type;
        const std::string_view name = TransducerName(sentence, transducer.name);
        // The index name is set before NameIndex, which resolves the element by it. Both use the
        // name with its quotes already replaced.
        child->indexName.assign(name);
        NameIndex(child, queue, name);
        // A switch is stored as 0 or 1, so a value of 3 becomes 1; other transducers keep their
        // number as it was read. The letter decides this, not the type that the callback gave.
        if (transducer.type == 'S') {
            child->SetValueUChar(transducer.value != 0 ? 1 : 0);
        } else {
            child->SetValueDouble(transducer.value);
        }
        queue.Add(child);
    });
}

bool CopyNmeaSentence(const CEvent* event, std::string& copy)
{
    const char* sentence = event->GetData();
    // Counting one character past the limit is enough to tell a sentence that just fits from one
    // that is too long. On failure the caller's string keeps its old content.
    const std::size_t length = sentence ? strnlen(sentence, kNmeaSentenceLimit + 1) : 0;
    if (sentence == nullptr || length > kNmeaSentenceLimit) {
        return false;
    }
    copy.assign(sentence, length);
    return true;
}

// Every alarm number becomes an index element of its own.
bool EmitAlr(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_ALR_DATA>();
    if (d == nullptr) {
        return false;
    }
    CEvent* child = Child(event, T::ALR_IND);
    // "#" and the number: the index name is the number alone.
    char name[8] = "#";
    // The number is written once and used twice: number 12 gives the index name "12" and the name
    // "#12" in the source tree.
    char* end = std::to_chars(name + 1, name + sizeof name, d->number).ptr;
    child->indexName.assign(name + 1, end);
    NameIndex(child, queue, std::string_view(name, std::size_t(end - name)));
    // 255 stands for a condition that the sentence did not give, apart from 1 for "A" and 0 for
    // another letter.
    if (!(d->valid & d->kCondition)) {
        child->SetValueUChar(255);
    } else {
        child->SetValueUChar(d->condition == 'A' ? 1 : 0);
    }
    queue.Add(child);
    return true;
}

bool EmitVbw(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_VBW_DATA>();
    if (d == nullptr) {
        return false;
    }
    // A missing component counts as 0, because the totals below are worked out before their flags
    // are checked.
    const auto valid = d->valid;
    const double waterLongitudinal = valid & d->kWaterLongitudinal ? d->waterLongitudinal : 0.0;
    const double waterTransverse = valid & d->kWaterTransverse ? d->waterTransverse : 0.0;
    const double groundLongitudinal = valid & d->kGroundLongitudinal ? d->groundLongitudinal : 0.0;
    const double groundTransverse = valid & d->kGroundTransverse ? d->groundTransverse : 0.0;
    EmitIf(valid & d->kWaterLongitudinal, event, queue, T::VBW_WL, waterLongitudinal);
    EmitIf(valid & d->kWaterTransverse, event, queue, T::VBW_WT, waterTransverse);
    // One component is enough for a total. With 3 along and 4 across it is 5; with -3 along and
    // nothing across it is 3, so the total carries no direction.
    EmitIf(valid & (d->kWaterLongitudinal | d->kWaterTransverse), event, queue, T::VBW_W,
           std::hypot(waterLongitudinal, waterTransverse));
    EmitIf(valid & d->kGroundLongitudinal, event, queue, T::VBW_GL, groundLongitudinal);
    EmitIf(valid & d->kGroundTransverse, event, queue, T::VBW_GT, groundTransverse);
    EmitIf(valid & (d->kGroundLongitudinal | d->kGroundTransverse), event, queue, T::VBW_G,
           std::hypot(groundLongitudinal, groundTransverse));
    // Each stern speed goes to the type that describes it: water from the seventh field, ground
    // from the ninth.
    EmitIf(valid & d->kSternWater, event, queue, T::VBW_SL, d->sternWater);
    EmitIf(valid & d->kSternGround, event, queue, T::VBW_ST, d->sternGround);
    return true;
}

bool EmitDbk(CEvent* event, CEventQueue& queue)
{
    return EmitDepth(event, queue, T::DBK_D);
}

bool EmitDbs(CEvent* event, CEventQueue& queue)
{
    return EmitDepth(event, queue, T::DBS_D);
}

bool EmitDbt(CEvent* event, CEventQueue& queue)
{
    return EmitDepth(event, queue, T::DBT_D);
}

bool EmitDpt(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_DPT_DATA>();
    if (d == nullptr) {
        return false;
    }
    // The three values go out side by side as they were sent; the offset is not added to the
    // depth.
    EmitIf(d->valid & d->kDepth, event, queue, T::DPT_D, d->depth);
    EmitIf(d->valid & d->kOffset, event, queue, T::DPT_O, d->offset);
    EmitIf(d->valid & d->kRange, event, queue, T::DPT_RS, d->range);
    return true;
}

bool EmitHdg(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_HDG_DATA>();
    if (d == nullptr) {
        return false;
    }
    // Five independent values. The magnetic and true headings have flags of their own in the
    // record and are not worked out here from deviation and variation.
    EmitIf(d->valid & d->kHeading, event, queue, T::HDG_SR, d->heading);
    EmitIf(d->valid & d->kDeviation, event, queue, T::HDG_MD, d->deviation);
    EmitIf(d->valid & d->kVariation, event, queue, T::HDG_MV, d->variation);
    EmitIf(d->valid & d->kMagnetic, event, queue, T::HDG_MH, d->magnetic);
    EmitIf(d->valid & d->kTrue, event, queue, T::HDG_TH, d->trueHeading);
    return true;
}

bool EmitHdt(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_HDT_DATA>();
    if (d == nullptr) {
        return false;
    }
    EmitIf(d->valid & d->kHeading, event, queue, T::HDT_TH, d->heading);
    return true;
}

bool EmitHtc(CEvent* event, CEventQueue& queue)
{
    return EmitSteering<NMEA_HTC_DATA>(event, queue, T::HTC_RL, T::HTC_RA);
}

bool EmitHtd(CEvent* event, CEventQueue& queue)
{
    return EmitSteering<NMEA_HTD_DATA>(event, queue, T::HTD_RL, T::HTD_RA);
}

bool EmitMwv(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_MWV_DATA>();
    if (d == nullptr) {
        return false;
    }
    // The angle does not wait for a valid speed. With reference "R" and unit "N" the sentence
    // gives MWV_DR for the angle and MWV_SRKN for the speed.
    EmitIf(d->valid & d->kAngle, event, queue, d->reference == 'R' ? T::MWV_DR : T::MWV_D, d->angle);
    if (const std::optional<T> speed = WindSpeedType(d->reference, d->unit);
        speed && Has(d->valid, d->kSpeed | d->kUnit)) {
        EmitReal(event, queue, *speed, d->speed);
    }
    return true;
}

bool EmitVhw(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_VHW_DATA>();
    if (d == nullptr) {
        return false;
    }
    EmitIf(d->valid & d->kHeadingTrue, event, queue, T::VHW_HT, d->headingTrue);
    EmitIf(d->valid & d->kHeadingMagnetic, event, queue, T::VHW_HM, d->headingMagnetic);
    // Knots and km/h have separate types here, so a sentence with both gives two speeds, unlike
    // VTG.
    EmitIf(d->valid & d->kKnots, event, queue, T::VHW_S, d->knots);
    EmitIf(d->valid & d->kKmh, event, queue, T::VHW_SK, d->kmh);
    return true;
}

bool EmitRot(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_ROT_DATA>();
    if (d == nullptr) {
        return false;
    }
    EmitIf(d->valid & d->kRate, event, queue, T::ROT_RT, d->rate);
    return true;
}

bool EmitVtg(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_VTG_DATA>();
    if (d == nullptr) {
        return false;
    }
    EmitIf(d->valid & d->kCourseTrue, event, queue, T::VTG_HT, d->courseTrue);
    EmitIf(d->valid & d->kCourseMagnetic, event, queue, T::VTG_HM, d->courseMagnetic);
    // There is one speed type for both units, and it holds knots. Km/h are used when knots are
    // missing: 18.52 km/h give 10. Taking both would emit the same speed twice.
    if (d->valid & d->kKnots) {
        EmitReal(event, queue, T::VTG_S, d->knots);
    } else if (d->valid & d->kKmh) {
        EmitReal(event, queue, T::VTG_S, d->kmh / kKmhPerKnot);
    }
    return true;
}

bool EmitRsa(CEvent* event, CEventQueue& queue)
{
    const auto* d = event->GetValueAs<NMEA_RSA_DATA>();
    if (d == nullptr) {
        return false;
    }
    // The two rudder values are independent, so a ship that sends just one still gets its child.
    EmitIf(d->valid & d->kStarboard, event, queue, T::RSA_S, d->starboard);
    EmitIf(d->valid & d->kPort, event, queue, T::RSA_P, d->port);
    return true;
}

// Just the position becomes child events; what else the record holds stays with the sentence's
// event.
bool EmitGga(CEvent* event, CEventQueue& queue)
{
    return EmitPosition<NMEA_GGA_DATA>(event, queue, T::GGA_LAT, T::GGA_LON);
}

bool EmitGll(CEvent* event, CEventQueue& queue)
{
    return EmitPosition<NMEA_GLL_DATA>(event, queue, T::GLL_LAT, T::GLL_LON);
}

bool EmitGns(CEvent* event, CEventQueue& queue)
{
    return EmitPosition<NMEA_GNS_DATA>(event, queue, T::GNS_LAT, T::GNS_LON);
}

void NameAlarmSource(std::string& text, CDispEl* element)
{
    text.clear();
    const CESrc* source = EventSource(element);
    if (source == nullptr) {
        return;
    }
    const CISrc* index = source->GetParent();
    const CDispatcher* dispatcher = Dispatcher();
    // Without a dispatcher, or with an empty index text, the name of the sub source stands alone.
    // Otherwise "Bridge" and "Fire" give "Bridge->Fire".
    const std::string label = dispatcher ? dispatcher->GetIndexText(index->GetNumber()) : std::string();
    text = index->GetParent()->GetName();
    if (!label.empty()) {
        text.append("->").append(label);
    }
}

void NameTransducerSource(std::string& text, CDispEl* element)
{
    text.clear();
    const CESrc* source = EventSource(element);
    if (source == nullptr) {
        return;
    }
    const CISrc* index = source->GetParent();
    const CSSrc* sub = index->GetParent();
    // A named sub source with at most two index elements is shown by its own name. With three or
    // more the index name is added, so that "Engine" and "Oil" give "Engine Oil". An index without
    // a name falls back to the description of the event type.
    if (sub->Indexes().size() <= 2 && !sub->GetName().empty()) {
        text = sub->GetName();
    } else if (!index->GetName().empty()) {
        text = sub->GetName();
        text.append(" ").append(index->GetName());
    } else if (IZennorith* root = NmeaState().root) {
        const char* description = root->GetEventTypes()->GetDescription(source->GetEventType());
        // A type without a description gives null, which must not be assigned to a string.
        text = description ? description : "";
    }
}
