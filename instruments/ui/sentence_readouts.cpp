#include "instruments/ui/sentence_readouts.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "modules/nmea/nmea_records.h"

#include <cmath>

namespace {

// Windows-1252 degree sign.
const char* const kDegree = "\xB0";
const char* const kKnots = " KN";
constexpr double kFeetToMetres = 0.3048;
constexpr double kFathomsToMetres = 1.83;
constexpr double kKilometresPerNauticalMile = 1.852;
constexpr double kMaxRudderAngle = 90.0;

FieldValue Show(double number)
{
    return {FieldValue::kShow, number, 0};
}

FieldValue ShowCode(char code)
{
    return {FieldValue::kShow, 0.0, code};
}

FieldValue Keep()
{
    return {FieldValue::kKeep, 0.0, 0};
}

FieldValue Cleared()
{
    return {FieldValue::kClear, 0.0, 0};
}

// A number shown when the bit is set, else the member's rule for a missing field.
template <class Record, typename Bits>
FieldValue NumberIf(const Record* record, Bits bit, double Record::*field, FieldValue missing)
{
    if (!record) {
        return Cleared();
    }
    return (record->valid & bit) != 0 ? Show(record->*field) : missing;
}

template <class Record, typename Bits>
FieldValue CodeIf(const Record* record, Bits bit, char Record::*field, FieldValue missing)
{
    if (!record) {
        return Cleared();
    }
    return (record->valid & bit) != 0 ? ShowCode(record->*field) : missing;
}

// ---- Field readers, one per member ----

FieldValue ReadDepth(const CEvent& event, int position)
{
    double depth = 0.0;
    if (position < 3) {
        const auto* d = event.GetValueAs<NMEA_DEPTH_DATA>();
        if (!d) {
            return Cleared();
        }
        if (d->valid & d->kMetres) {
            depth = d->metres;
        } else if (d->valid & d->kFeet) {
            depth = d->feet * kFeetToMetres;
        } else if (d->valid & d->kFathoms) {
            depth = d->fathoms * kFathomsToMetres;
        }
    } else {
        const auto* d = event.GetValueAs<NMEA_DPT_DATA>();
        if (!d) {
            return Cleared();
        }
        depth = (d->valid & d->kDepth) ? d->depth : 0.0;
    }
    return depth >= 0.0 ? Show(depth) : FieldValue{FieldValue::kOutOfRange, 0.0, 0};
}

// The resultant of two components, a missing one counting 0.
template <double NMEA_VBW_DATA::*Longitudinal, std::uint16_t LongitudinalBit,
          double NMEA_VBW_DATA::*Transverse, std::uint16_t TransverseBit>
FieldValue ReadResultant(const CEvent& event, int)
{
    const auto* d = event.GetValueAs<NMEA_VBW_DATA>();
    if (!d) {
        return Cleared();
    }
    const double longitudinal = (d->valid & LongitudinalBit) ? d->*Longitudinal : 0.0;
    const double transverse = (d->valid & TransverseBit) ? d->*Transverse : 0.0;
    return Show(std::sqrt(longitudinal * longitudinal + transverse * transverse));
}

template <double NMEA_VBW_DATA::*Field, std::uint16_t Bit>
FieldValue ReadVbwComponent(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_VBW_DATA>(), Bit, Field, Keep());
}

FieldValue ReadMagnetic(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_HDG_DATA>(), NMEA_HDG_DATA::kMagnetic, &NMEA_HDG_DATA::magnetic,
                    Cleared());
}

// HDG's true heading is only read while its own bit is set: without a magnetic heading there is
// none, and a variation that does not read leaves it unset too.
FieldValue ReadTrue(const CEvent& event, int position)
{
    if (position == 0) {
        return NumberIf(event.GetValueAs<NMEA_HDG_DATA>(), NMEA_HDG_DATA::kTrue, &NMEA_HDG_DATA::trueHeading,
                        Cleared());
    }
    return NumberIf(event.GetValueAs<NMEA_HDT_DATA>(), NMEA_HDT_DATA::kHeading, &NMEA_HDT_DATA::heading,
                    Cleared());
}

FieldValue ReadSensorHeading(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_HDG_DATA>(), NMEA_HDG_DATA::kHeading, &NMEA_HDG_DATA::heading,
                    Cleared());
}

template <double NMEA_RSA_DATA::*Field, std::uint16_t Bit>
FieldValue ReadRudderSensor(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_RSA_DATA>(), Bit, Field, Keep());
}

template <char NMEA_RSA_DATA::*Field, std::uint16_t Bit> FieldValue ReadRudderStatus(const CEvent& event, int)
{
    return CodeIf(event.GetValueAs<NMEA_RSA_DATA>(), Bit, Field, Keep());
}

// HTC (position 0) or HTD (1): an angle of 0 to 90 degrees; a record without it shows the no-value
// bar and still counts as taken.
template <double NMEA_HTC_DATA::*HtcField, double NMEA_HTD_DATA::*HtdField, std::uint16_t Bit>
FieldValue ReadRudderAngle(const CEvent& event, int position)
{
    const FieldValue blank{FieldValue::kBlank, 0.0, 0};
    const FieldValue value = position == 0
                                 ? NumberIf(event.GetValueAs<NMEA_HTC_DATA>(), Bit, HtcField, blank)
                                 : NumberIf(event.GetValueAs<NMEA_HTD_DATA>(), Bit, HtdField, blank);
    if (value.action == FieldValue::kShow && !(value.number >= 0.0 && value.number <= kMaxRudderAngle)) {
        return {FieldValue::kOutOfRange, 0.0, 0};
    }
    return value;
}

FieldValue ReadRudderDirection(const CEvent& event, int position)
{
    return position == 0 ? CodeIf(event.GetValueAs<NMEA_HTC_DATA>(), NmeaHtcBits::kRudderDirection,
                                  &NMEA_HTC_DATA::rudderDirection, Cleared())
                         : CodeIf(event.GetValueAs<NMEA_HTD_DATA>(), NmeaHtcBits::kRudderDirection,
                                  &NMEA_HTD_DATA::rudderDirection, Cleared());
}

// Shown with the commanded angle, so a record without the status gives a code of none.
FieldValue ReadRudderLimitStatus(const CEvent& event, int)
{
    return CodeIf(event.GetValueAs<NMEA_HTD_DATA>(), NmeaHtcBits::kRudderAngle, &NMEA_HTD_DATA::rudderStatus,
                  Cleared());
}

// The angle needs its own bit as well as the reference's: an empty angle is no angle of 0.
FieldValue ReadWindDirection(const CEvent& event, int)
{
    const auto* d = event.GetValueAs<NMEA_MWV_DATA>();
    if (!d) {
        return Cleared();
    }
    const bool shown = (d->valid & d->kReference) && (d->valid & d->kAngle);
    return shown ? Show(d->angle) : Keep();
}

template <char NMEA_MWV_DATA::*Field, std::uint16_t Bit> FieldValue ReadWindCode(const CEvent& event, int)
{
    return CodeIf(event.GetValueAs<NMEA_MWV_DATA>(), Bit, Field, Keep());
}

FieldValue ReadWindSpeed(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_MWV_DATA>(), NMEA_MWV_DATA::kSpeed, &NMEA_MWV_DATA::speed, Keep());
}

FieldValue ReadCourse(const CEvent& event, int)
{
    return NumberIf(event.GetValueAs<NMEA_VTG_DATA>(), NMEA_VTG_DATA::kCourseTrue, &NMEA_VTG_DATA::courseTrue,
                    Keep());
}

FieldValue ReadCourseSpeed(const CEvent& event, int)
{
    const auto* d = event.GetValueAs<NMEA_VTG_DATA>();
    if (!d) {
        return Cleared();
    }
    if (d->valid & d->kKnots) {
        return Show(d->knots);
    }
    return (d->valid & d->kKmh) ? Show(d->kmh / kKilometresPerNauticalMile) : Keep();
}

FieldValue ReadCourseMode(const CEvent& event, int)
{
    return CodeIf(event.GetValueAs<NMEA_VTG_DATA>(), NMEA_VTG_DATA::kMode, &NMEA_VTG_DATA::mode, Keep());
}

// ---- The members ----

using V = NMEA_VBW_DATA;
using R = NMEA_RSA_DATA;
using W = NMEA_MWV_DATA;

const SentenceField kDepth{{"DBS", "DBK", "DBT", "DPT"}, ReadDepth, "Depth, meters", 10100};
const SentenceField kBT{
    {"VBW"},
    ReadResultant<&V::groundLongitudinal, V::kGroundLongitudinal, &V::groundTransverse, V::kGroundTransverse>,
    "Speed over ground",
    10500};
const SentenceField kWT{
    {"VBW"},
    ReadResultant<&V::waterLongitudinal, V::kWaterLongitudinal, &V::waterTransverse, V::kWaterTransverse>,
    "Speed through water",
    10200};
const SentenceField kBTLong{{"VBW"},
                            ReadVbwComponent<&V::groundLongitudinal, V::kGroundLongitudinal>,
                            "Speed over ground longitudinal",
                            10700};
const SentenceField kWTLong{{"VBW"},
                            ReadVbwComponent<&V::waterLongitudinal, V::kWaterLongitudinal>,
                            "Speed through water longitudinal",
                            10400};
const SentenceField kBTTrans{{"VBW"},
                             ReadVbwComponent<&V::groundTransverse, V::kGroundTransverse>,
                             "Speed over ground transversal",
                             10600};
const SentenceField kWTTrans{{"VBW"},
                             ReadVbwComponent<&V::waterTransverse, V::kWaterTransverse>,
                             "Speed through water transversal",
                             10300};
const SentenceField kSWTrans{{"VBW"},
                             ReadVbwComponent<&V::sternWater, V::kSternWater>,
                             "Stern Speed through water transversal",
                             11300};
const SentenceField kSGTrans{{"VBW"},
                             ReadVbwComponent<&V::sternGround, V::kSternGround>,
                             "Stern speed over ground transversal",
                             11200};
const SentenceField kHM{{"HDG"}, ReadMagnetic, "Heading, magnetic", 1700};
const SentenceField kHT{{"HDG", "HDT"}, ReadTrue, "Heading, true", 1800};
const SentenceField kHS{{"HDG"}, ReadSensorHeading, "Heading, sensor reading", 1900};
const SentenceField kRS{{"RSA"},
                        ReadRudderSensor<&R::starboard, R::kStarboard>,
                        "Rudder sensor angle, starboard or single",
                        2000};
const SentenceField kRP{{"RSA"}, ReadRudderSensor<&R::port, R::kPort>, "Rudder sensor angle, port", 2100};
const SentenceField kRSV{{"RSA"}, ReadRudderStatus<&R::starboardStatus, R::kStarboardStatus>, "Status", 2200};
const SentenceField kRPV{{"RSA"}, ReadRudderStatus<&R::portStatus, R::kPortStatus>, "Status", 2300};
const SentenceField kRA{
    {"HTC", "HTD"},
    ReadRudderAngle<&NMEA_HTC_DATA::rudderAngle, &NMEA_HTD_DATA::rudderAngle, NmeaHtcBits::kRudderAngle>,
    "Rudder commanded angle",
    2400};
const SentenceField kRL{
    {"HTC", "HTD"},
    ReadRudderAngle<&NMEA_HTC_DATA::rudderLimit, &NMEA_HTD_DATA::rudderLimit, NmeaHtcBits::kRudderLimit>,
    "Rudder angle limit",
    2500};
const SentenceField kRD{
    {"HTC", "HTD"}, ReadRudderDirection, "Rudder direction (port=turn to left, stbd=turn to right)", 2600};
const SentenceField kRAS{{"HTD"}, ReadRudderLimitStatus, "Status", 2700};
const SentenceField kWindDirection{{"MWV"}, ReadWindDirection, "Wind direction", 6000};
const SentenceField kWindType{
    {"MWV"}, ReadWindCode<&W::reference, W::kReference>, "Wind direction reference", 6100};
const SentenceField kWindSpeed{{"MWV"}, ReadWindSpeed, "Wind speed", 6200};
const SentenceField kWindUnit{{"MWV"}, ReadWindCode<&W::unit, W::kUnit>, "Wind speed", 6200};
const SentenceField kCourseDirection{{"VTG"}, ReadCourse, "Course over ground", 7000};
const SentenceField kCourseSpeed{{"VTG"}, ReadCourseSpeed, "Ground speed", 7100};
const SentenceField kCourseMode{{"VTG"}, ReadCourseMode, "Positioning system mode", 7200};

// How a shown field reaches each kind of readout.
void ShowField(CIndicatorsNumber& readout, const FieldValue& value)
{
    readout.SetValue(value.number);
}

void ShowField(CIndicators_2State& readout, const FieldValue& value)
{
    readout.SetState(value.code);
}

void ShowField(CIndicators_3State& readout, const FieldValue& value)
{
    readout.SetState(value.code);
}

void ShowField(CIndicators_ModeADEMSN& readout, const FieldValue& value)
{
    readout.SetMode(value.code);
}

std::string ToolText(const char* description, const std::string& channelName)
{
    return std::string(description) + "  (" + channelName + ")";
}

IEventTypes* EventTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

} // namespace

// ---- The mechanism ----

CSentenceIds::CSentenceIds(const std::vector<const char*>& names)
{
    IEventTypes* types = EventTypes();
    for (const char* name : names) {
        m_ids.push_back(types ? types->FindByName(name) : 0);
    }
}

int CSentenceIds::Match(const CEvent& event) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] != 0 && m_ids[i] == event.address.eventType) {
            return int(i);
        }
    }
    return -1;
}

template <class Layout>
CSentenceReadout<Layout>::CSentenceReadout(const SentenceField& field, bool small)
    : Layout(small), m_field(field), m_ids(field.sentences)
{}

template <class Layout>
void CSentenceReadout<Layout>::AddToolTip(CToolTipCtrl* tips, const std::string& channelName)
{
    this->AddRectToolTip(tips, ToolText(m_field.tooltip, channelName), m_field.toolId);
}

template <class Layout> void CSentenceReadout<Layout>::DelToolTip(CToolTipCtrl* tips)
{
    this->DelRectToolTip(tips, m_field.toolId);
}

template <class Layout> bool CSentenceReadout<Layout>::UpdateFromSentence(const CEvent& event)
{
    const int position = m_ids.Match(event);
    if (position < 0) {
        Layout::SetNoValue();
        return false;
    }
    const FieldValue value = m_field.read(event, position);
    switch (value.action) {
    case FieldValue::kShow:
        ShowField(*this, value);
        return true;
    case FieldValue::kKeep:
        return true;
    case FieldValue::kOutOfRange:
        Layout::SetOutOfRange();
        return true;
    case FieldValue::kBlank:
        Layout::SetNoValue();
        return true;
    case FieldValue::kClear:
        break;
    }
    Layout::SetNoValue();
    return false;
}

template class CSentenceReadout<CIndicators_2pt1>;
template class CSentenceReadout<CIndicators_2pt2>;
template class CSentenceReadout<CIndicators_3pt1>;
template class CSentenceReadout<CIndicators_s2pt2>;
template class CSentenceReadout<CIndicators_s4pt1>;
template class CSentenceReadout<CIndicators_Valid>;
template class CSentenceReadout<CIndicators_Direction>;
template class CSentenceReadout<CIndicators_Limit>;
template class CSentenceReadout<CIndicators_Reference>;
template class CSentenceReadout<CIndicators_SpeedUnit>;
template class CSentenceReadout<CIndicators_ModeADEMSN>;

// ---- Depth and speed ----

CIndDepth::CIndDepth() : CSentenceReadout(kDepth) {}

void CIndDepth::SetLabels()
{
    SetTexts("Depth: ", " m");
}

CIndicators_BT::CIndicators_BT() : CSentenceReadout(kBT) {}

void CIndicators_BT::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Res. BT: " : nullptr, unit ? kKnots : nullptr);
}

CIndicators_WT::CIndicators_WT() : CSentenceReadout(kWT) {}

void CIndicators_WT::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Res. WT: " : nullptr, unit ? kKnots : nullptr);
}

CIndicatorsSpeedComponent::CIndicatorsSpeedComponent(const SentenceField& field,
                                                     const std::array<const char*, 3>& forms)
    : CSentenceReadout(field), m_forms(forms)
{}

void CIndicatorsSpeedComponent::SetLabels(int form, bool unit)
{
    const char* label = form >= 1 && form <= 3 ? m_forms[std::size_t(form - 1)] : nullptr;
    SetTexts(label, unit ? kKnots : nullptr);
}

CIndicators_BT_Long::CIndicators_BT_Long()
    : CIndicatorsSpeedComponent(kBTLong, {"Res. BT: ", "BT long: ", "long: "})
{}

CIndicators_WT_Long::CIndicators_WT_Long()
    : CIndicatorsSpeedComponent(kWTLong, {"Res. WT: ", "WT long: ", "long: "})
{}

CIndicators_BT_Trans::CIndicators_BT_Trans()
    : CIndicatorsSpeedComponent(kBTTrans, {"Res. BT: ", "BT trans: ", "trans: "})
{}

CIndicators_WT_Trans::CIndicators_WT_Trans()
    : CIndicatorsSpeedComponent(kWTTrans, {"Res. WT: ", "WT trans: ", "trans: "})
{}

CIndicators_SW_Trans::CIndicators_SW_Trans()
    : CIndicatorsSpeedComponent(kSWTrans, {"Res. SW: ", "SW trans: ", "water: "})
{}

CIndicators_SG_Trans::CIndicators_SG_Trans()
    : CIndicatorsSpeedComponent(kSGTrans, {"Res. SG: ", "SG trans: ", "ground: "})
{}

// ---- Position ----

CIndicators_Coordinates::CIndicators_Coordinates() : m_ids({"GGA", "GLL", "GNS"}) {}

void CIndicators_Coordinates::SetLabels()
{
    m_latLabel.SetText("Lat: ");
    m_lonLabel.SetText("Lon: ");
    m_lat.InitTexts();
    m_lon.InitTexts();
}

void CIndicators_Coordinates::PlaceCells(CDC& dc)
{
    m_latLabel.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_lat.PlaceCells(dc);
    CIndicator::NewLine();
    m_lonLabel.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_lon.PlaceCells(dc);
    m_lat.MoveTo(m_lon.GetRect(), 0x20);
}

void CIndicators_Coordinates::DrawStatic(CDC& dc)
{
    m_latLabel.Draw(dc, CIndicator::kReadoutCellIndex);
    m_lonLabel.Draw(dc, CIndicator::kReadoutCellIndex);
    m_lat.DrawStatic(dc);
    m_lon.DrawStatic(dc);
}

void CIndicators_Coordinates::DrawValues(CDC& dc)
{
    m_lat.DrawValues(dc);
    m_lon.DrawValues(dc);
}

void CIndicators_Coordinates::Clear()
{
    m_lat.SetNoValue();
    m_lon.SetNoValue();
}

void CIndicators_Coordinates::AddToolTip(CToolTipCtrl* tips, const std::string& channelName)
{
    m_lat.AddRectToolTip(tips, ToolText("Latitude", channelName), 10800);
    m_lon.AddRectToolTip(tips, ToolText("Longitude", channelName), 10801);
}

void CIndicators_Coordinates::DelToolTip(CToolTipCtrl* tips)
{
    m_lat.DelRectToolTip(tips, 10800);
    m_lon.DelRectToolTip(tips, 10801);
}

namespace {

// One part of a position: shown when its bit is set, else cleared; true when shown.
template <class Readout>
bool ShowPosition(Readout& readout, bool valid, const NMEA_DEG_MIN& position, char hemisphere)
{
    if (!valid) {
        readout.SetNoValue();
        return false;
    }
    readout.SetValue(position.degrees, position.minutes, hemisphere);
    return true;
}

template <class Record> bool ShowCoordinates(CIndicators_Lat& lat, CIndicators_Lon& lon, const Record* record)
{
    if (!record) {
        lat.SetNoValue();
        lon.SetNoValue();
        return false;
    }
    const bool latitude =
        ShowPosition(lat, (record->valid & record->kLatitude) != 0, record->latitude, record->northSouth);
    const bool longitude =
        ShowPosition(lon, (record->valid & record->kLongitude) != 0, record->longitude, record->eastWest);
    return latitude || longitude;
}

} // namespace

bool CIndicators_Coordinates::UpdateFromSentence(const CEvent& event)
{
    switch (m_ids.Match(event)) {
    case 0:
        return ShowCoordinates(m_lat, m_lon, event.GetValueAs<NMEA_GGA_DATA>());
    case 1:
        return ShowCoordinates(m_lat, m_lon, event.GetValueAs<NMEA_GLL_DATA>());
    case 2:
        return ShowCoordinates(m_lat, m_lon, event.GetValueAs<NMEA_GNS_DATA>());
    default:
        Clear();
        return false;
    }
}

namespace {

// A part of an extension: shown when its bit is set, else cleared; true when shown.
template <class Readout, typename Show> bool ShowPart(Readout& readout, bool valid, Show show)
{
    if (valid) {
        show(readout);
    } else {
        readout.SetNoValue();
    }
    return valid;
}

} // namespace

void CIndicatorsExtension::DrawStatic(CDC& dc)
{
    for (const Part& part : m_parts) {
        part.readout->DrawStatic(dc);
    }
}

void CIndicatorsExtension::DrawValues(CDC& dc)
{
    for (const Part& part : m_parts) {
        part.readout->DrawValues(dc);
    }
}

void CIndicatorsExtension::Clear()
{
    for (const Part& part : m_parts) {
        part.clear();
    }
}

void CIndicatorsExtension::AddToolTip(CToolTipCtrl* tips, const std::string& channelName)
{
    for (const Part& part : m_parts) {
        part.readout->AddRectToolTip(tips, ToolText(part.tooltip, channelName), part.toolId);
    }
}

void CIndicatorsExtension::DelToolTip(CToolTipCtrl* tips)
{
    for (const Part& part : m_parts) {
        part.readout->DelRectToolTip(tips, part.toolId);
    }
}

CIndicators_GGAExtension::CIndicators_GGAExtension() : CIndicatorsExtension("GGA")
{
    AddPart(m_hdop, "Horizontal dilution of precision", 10900);
    AddPart(m_quality, "GPS quality indiator", 10901);
}

void CIndicators_GGAExtension::SetLabels()
{
    m_hdop.SetTexts("Hdop: ", nullptr);
    m_quality.SetLabel("   Mode: ");
}

void CIndicators_GGAExtension::PlaceCells(CDC& dc)
{
    m_hdop.PlaceCells(dc);
    m_quality.PlaceCells(dc);
}

bool CIndicators_GGAExtension::UpdateFromSentence(const CEvent& event)
{
    const auto* d = IsOwnSentence(event) ? event.GetValueAs<NMEA_GGA_DATA>() : nullptr;
    if (!d) {
        Clear();
        return false;
    }
    const bool hdop = ShowPart(m_hdop, d->valid & d->kHdop, [&](auto& r) { r.SetValue(d->hdop); });
    const bool quality =
        ShowPart(m_quality, d->valid & d->kQuality, [&](auto& r) { r.SetQuality(d->quality); });
    return hdop || quality;
}

CIndicators_GNSExtension::CIndicators_GNSExtension() : CIndicatorsExtension("GNS")
{
    AddPart(m_hdop, "Horizontal dilution of precision", 11000);
    AddPart(m_gps, "GPS mode", 11001);
    AddPart(m_glonass, "Glonass mode", 11002);
}

void CIndicators_GNSExtension::SetLabels()
{
    m_hdop.SetTexts("Hdop: ", nullptr);
    m_gps.SetLabel("  GPS: ");
    m_glonass.SetLabel("GLONASS: ");
}

void CIndicators_GNSExtension::PlaceCells(CDC& dc)
{
    m_hdop.PlaceCells(dc);
    m_gps.PlaceCells(dc);
    CIndicator::NewLine();
    m_glonass.PlaceCells(dc);
}

bool CIndicators_GNSExtension::UpdateFromSentence(const CEvent& event)
{
    const auto* d = IsOwnSentence(event) ? event.GetValueAs<NMEA_GNS_DATA>() : nullptr;
    if (!d) {
        Clear();
        return false;
    }
    const bool hdop = ShowPart(m_hdop, d->valid & d->kHdop, [&](auto& r) { r.SetValue(d->hdop); });
    const bool gps = ShowPart(m_gps, d->valid & d->kGpsMode, [&](auto& r) { r.SetMode(d->gpsMode); });
    const bool glonass =
        ShowPart(m_glonass, d->valid & d->kGlonassMode, [&](auto& r) { r.SetMode(d->glonassMode); });
    return hdop || gps || glonass;
}

CIndicators_GLLExtension::CIndicators_GLLExtension() : CIndicatorsExtension("GLL")
{
    AddPart(m_status, "Status", 11100);
    AddPart(m_mode, "Positioning system mode", 11101);
}

void CIndicators_GLLExtension::SetLabels()
{
    m_mode.SetLabel("Mode: ");
    m_status.SetLabel("  Status:");
}

void CIndicators_GLLExtension::PlaceCells(CDC& dc)
{
    m_mode.PlaceCells(dc);
    m_status.PlaceCells(dc);
}

bool CIndicators_GLLExtension::UpdateFromSentence(const CEvent& event)
{
    const auto* d = IsOwnSentence(event) ? event.GetValueAs<NMEA_GLL_DATA>() : nullptr;
    if (!d) {
        Clear();
        return false;
    }
    ShowPart(m_status, d->valid & d->kStatus, [&](auto& r) { r.SetState(d->status); });
    ShowPart(m_mode, d->valid & d->kMode, [&](auto& r) { r.SetMode(d->mode); });
    return true;
}

// ---- Heading ----

CIndicators_HM::CIndicators_HM() : CSentenceReadout(kHM) {}

void CIndicators_HM::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Magnetic:  " : nullptr, unit ? kDegree : nullptr);
}

CIndicators_HT::CIndicators_HT() : CSentenceReadout(kHT) {}

void CIndicators_HT::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "True:  " : nullptr, unit ? kDegree : nullptr);
}

CIndicators_HS::CIndicators_HS() : CSentenceReadout(kHS) {}

void CIndicators_HS::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Sensor:  " : nullptr, unit ? kDegree : nullptr);
}

// ---- Rudder ----

CIndicators_RS::CIndicators_RS() : CSentenceReadout(kRS) {}

void CIndicators_RS::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Stbd:  " : nullptr, unit ? kDegree : nullptr);
}

CIndicators_RP::CIndicators_RP() : CSentenceReadout(kRP) {}

void CIndicators_RP::SetLabels(bool label, bool unit)
{
    SetTexts(label ? "Port:  " : nullptr, unit ? kDegree : nullptr);
}

CIndicators_RSV::CIndicators_RSV() : CSentenceReadout(kRSV) {}

CIndicators_RPV::CIndicators_RPV() : CSentenceReadout(kRPV) {}

CIndicators_RA::CIndicators_RA() : CSentenceReadout(kRA) {}

void CIndicators_RA::SetLabels(const char* label)
{
    SetTexts(label, kDegree);
}

CIndicators_RL::CIndicators_RL() : CSentenceReadout(kRL) {}

void CIndicators_RL::SetLabels(const char* label)
{
    SetTexts(label, kDegree);
}

CIndicators_RD::CIndicators_RD() : CSentenceReadout(kRD) {}

CIndicators_RAS::CIndicators_RAS() : CSentenceReadout(kRAS) {}

// ---- Wind ----

CIndicators_WindDirection::CIndicators_WindDirection() : CSentenceReadout(kWindDirection) {}

void CIndicators_WindDirection::SetLabels(const char* label)
{
    SetTexts(label, kDegree);
}

CIndicators_WindType::CIndicators_WindType() : CSentenceReadout(kWindType) {}

CIndicators_WindSpeed::CIndicators_WindSpeed() : CSentenceReadout(kWindSpeed) {}

CIndicators_WindUnit::CIndicators_WindUnit() : CSentenceReadout(kWindUnit) {}

// ---- Course ----

CIndicators_CourseDirection::CIndicators_CourseDirection() : CSentenceReadout(kCourseDirection) {}

void CIndicators_CourseDirection::SetLabels(const char* label)
{
    SetTexts(label, kDegree);
}

CIndicators_CourseSpeed::CIndicators_CourseSpeed() : CSentenceReadout(kCourseSpeed) {}

void CIndicators_CourseSpeed::SetLabels(const char* label)
{
    SetTexts(label, kKnots);
}

CIndicators_CourseMode::CIndicators_CourseMode(bool small) : CSentenceReadout(kCourseMode, small) {}
