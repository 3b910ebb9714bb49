#pragma once

#include <array>
#include <cstddef>

class IEventTypes;
class IChannelTypes;
class IViewClasses;

// The event types that the NMEA module registers: the sentence types, the transducer quantities of
// XDR, the alarm indication and the field types that carry one measured value each. The decoders
// name their types by these; the registry indexes stand in NmeaTypeIndexes.
enum class NmeaType : int
{
    UPNMEA,
    VDROUTPUT,
    ALR,
    DBK,
    DBS,
    DBT,
    DPT,
    DTM,
    GGA,
    GLL,
    GNS,
    HDG,
    HDT,
    HTC,
    HTD,
    MWV,
    RSA,
    VBW,
    VTG,
    XDR,
    VHW,
    ROT,
    XDRA,
    XDRC,
    XDRD,
    XDRF,
    XDRG,
    XDRH,
    XDRI,
    XDRN,
    XDRP,
    XDRR,
    XDRS,
    XDRT,
    XDRU,
    XDRV,
    ALR_IND,
    VBW_WL,
    VBW_WT,
    VBW_W,
    VBW_GL,
    VBW_GT,
    VBW_G,
    VBW_SL,
    VBW_ST,
    DPT_D,
    DPT_O,
    DPT_RS,
    DBK_D,
    DBS_D,
    DBT_D,
    HDG_SR,
    HDG_MD,
    HDG_MV,
    HDG_MH,
    HDG_TH,
    HDT_TH,
    HTC_RA,
    HTC_RL,
    HTD_RA,
    HTD_RL,
    MWV_S,
    MWV_SKM,
    MWV_SKN,
    MWV_D,
    VTG_S,
    VTG_HT,
    VTG_HM,
    RSA_P,
    RSA_S,
    GGA_LAT,
    GGA_LON,
    GLL_LAT,
    GLL_LON,
    GNS_LAT,
    GNS_LON,
    VHW_HT,
    VHW_HM,
    VHW_S,
    VHW_SK,
    MWV_SR,
    MWV_SRKM,
    MWV_SRKN,
    MWV_DR,
    ROT_RT,
    Count
};

constexpr std::size_t kNmeaTypeCount = std::size_t(NmeaType::Count);

// Registry index of each NmeaType, in enum order; 0 where a registration failed.
using NmeaTypeIndexes = std::array<int, kNmeaTypeCount>;

// A standard sentence name and the type its sentences get.
struct NmeaStandardSentence
{
    const char* name;
    NmeaType type;
};

// The twenty standard sentences in registration order.
extern const std::array<NmeaStandardSentence, 20> kNmeaStandardSentences;

// The module's window kinds; a key that is registered already keeps its row.
void RegisterNmeaWindowKinds(IViewClasses& viewClasses);
// The channel types of the standard sentences; their window kinds must be registered first.
void RegisterNmeaChannelTypes(IChannelTypes& channelTypes);
// The event types, every base type before the types derived from it; names that are registered
// already keep their entries. The sentence types derive from the recorder's type "NMEA".
NmeaTypeIndexes RegisterNmeaEventTypes(IEventTypes& eventTypes, const IChannelTypes& channelTypes);
