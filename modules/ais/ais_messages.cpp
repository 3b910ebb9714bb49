/*
 * Turns a joined payload into the fields of one message layout. The payload is first spread into
 * an array with one byte per bit; its first character then picks the layout function, and a cursor
 * takes the fields in transmission order, each starting where the last one ended. The order and
 * widths of the calls therefore are the layout: dropping one or changing a width shifts every
 * field after it. Derived values are computed last, from raw fields that stay in the record beside
 * them.
 */
#include "modules/ais/ais_messages.h"

#include "modules/ais/ais_message_data.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFillCharacter = '@'; // six-bit value 0

// The six-bit value of each character ("0" to "W" and "`" to "w"), -1 for the others, and the bits
// of each value, most significant first.
struct Armouring
{
    std::array<std::int8_t, 256> values{};
    std::array<std::array<std::uint8_t, 6>, 64> bits{};
};

constexpr Armouring MakeArmouring()
{
    Armouring a;
    for (int c = 0; c < 256; ++c) {
        // The two ranges join without a gap: '0' (48) gives 0 and 'W' (87) gives 39, then '`' (96)
        // gives 40 and 'w' (119) gives 63.
        a.values[std::size_t(c)] = std::int8_t(c >= '0' && c <= 'W'   ? c - 48
                                               : c >= '`' && c <= 'w' ? c - 56
                                                                      : -1);
    }
    for (int v = 0; v < 64; ++v) {
        for (int b = 0; b < 6; ++b) {
            a.bits[std::size_t(v)][std::size_t(b)] = std::uint8_t(v >> (5 - b) & 1);
        }
    }
    return a;
}

constexpr Armouring kArmouring = MakeArmouring();

// The width's bits at the position as a number, most significant first. Eight bit elements at a
// time: each holds 0 or 1, and the multiplication gathers the eight low bits of a little-endian word
// into its top byte, the first element highest.
std::uint32_t PackBits(const AisBits& bits, int position, int width)
{
    // The copy below must put the first element into the lowest byte of the word; with the other
    // byte order the gathered bits would come out reversed.
    static_assert(std::endian::native == std::endian::little);
    const std::uint8_t* at = bits.data() + position;
    std::uint32_t value = 0;
    int taken = 0;
    // The result holds 32 bits, so a wider field would lose its first ones; the widest number read
    // here has 30.
    for (; taken + 8 <= width; taken += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + taken, sizeof word);
        // Element i sits at bit 8i, and the factor has bits at 0, 9, 18 up to 63, so element 0
        // lands on bit 63 and element 7 on bit 56. No two products share a bit, so nothing carries
        // into the top byte. With only the first and last elements set, the result is 128 + 1 =
        // 129.
        value = value << 8 | std::uint32_t(word * 0x8040201008040201ULL >> 56);
    }
    // The rest goes bit by bit: a width of 30 takes three rounds of eight above and six steps
    // here. A text character, six bits wide, comes through this loop alone.
    for (; taken < width; ++taken) {
        value = value << 1 | at[taken];
    }
    return value;
}

// Takes the fields of a layout one after the other.
class CAisFieldCursor
{
public:
    explicit CAisFieldCursor(const AisBits& bits) : m_bits(bits) {}

    std::int32_t Unsigned(int width) { return Number(width, kAisUnsigned); }
    std::int32_t Signed(int width) { return Number(width, kAisSigned); }

    // A text, trimmed: one run of blanks or fill characters at its end goes.
    template <int Width, std::size_t N> void Text(char (&text)[N])
    {
        // A 120-bit text has 20 characters, so its array needs at least 21.
        static_assert(Width / 6 < int(N), "the text and its terminator fit");
        m_position = AisTakeField(m_bits, m_position, Width, kAisText, nullptr, text);
        Trim(text);
    }

private:
    std::int32_t Number(int width, AisFieldKind kind)
    {
        std::int32_t value = 0;
        m_position = AisTakeField(m_bits, m_position, width, kind, &value, nullptr);
        return value;
    }

    static void Trim(char* text)
    {
        // Only the character found last is stripped: "ABC@@" becomes "ABC", but "ABC@ " becomes
        // "ABC@". A text made of one such character throughout ends up empty.
        std::size_t end = std::strlen(text);
        if (end == 0 || (text[end - 1] != ' ' && text[end - 1] != kFillCharacter)) {
            return;
        }
        const char run = text[end - 1];
        while (end > 0 && text[end - 1] == run) {
            text[--end] = '\0';
        }
    }

    // A reference, not a copy: the bit array must outlive the cursor.
    const AisBits& m_bits;
    int m_position = 0;
};

double Minutes(std::int32_t field, std::int32_t notAvailable)
{
    // The raw unit is 1/10000 minute. A missing coordinate becomes 0, which is also a real one, so
    // code that must tell them apart has to test the raw field.
    return field != notAvailable ? field / 10000.0 : 0;
}

double Tenths(std::int32_t field, std::int32_t notAvailable)
{
    // Missing values become -1, which no unsigned field can produce.
    return field != notAvailable ? field / 10.0 : -1;
}

// Degrees per minute from the transmitted indicator, (field / 4.733) squared with its sign.
std::int32_t RateOfTurnDegrees(std::int32_t field)
{
    // In a signed field of eight bits only -128 gets past this test; 127 and -127 are still
    // converted.
    if (std::abs(field) > 127) {
        return AIS_MESSAGE_DATA::kNoRateOfTurn;
    }
    // Squaring loses the sign, so it is put back at the end, and the fraction is cut off: 20 /
    // 4.733 is about 4.23, squared 17.86, which gives 17, and -20 gives -17.
    const double root = field / 4.733;
    const auto degrees = std::int32_t(root * root);
    return field < 0 ? -degrees : degrees;
}

AIS_DIMENSIONS Dimensions(std::int32_t field)
{
    // The 30 bits hold four distances of 9, 9, 6 and 6 bits. For 100, 20, 10 and 6 the result goes
    // on with the sums 120 and 16, half the difference of the last two, 2, and the second
    // distance, 20, again. The order has to match the members of AIS_DIMENSIONS.
    const auto a = std::int16_t(field >> 21 & 0x1FF);
    const auto b = std::int16_t(field >> 12 & 0x1FF);
    const auto c = std::int16_t(field >> 6 & 0x3F);
    const auto d = std::int16_t(field & 0x3F);
    return {a, b, c, d, std::int16_t(a + b), std::int16_t(c + d), std::int16_t((c - d) / 2), b};
}

template <class L> void Header(CAisFieldCursor& f, L& m)
{
    // These 38 bits open every layout decoded here, so each layout function calls this before
    // taking its own fields.
    m.messageType = f.Unsigned(6);
    m.repeat = f.Unsigned(2);
    m.mmsi = f.Unsigned(30);
}

template <class L> void DerivePosition(L& m)
{
    m.latitudeMinutes = Minutes(m.latitude, kAisNoLatitude);
    m.longitudeMinutes = Minutes(m.longitude, kAisNoLongitude);
}

template <class L> void DeriveMotion(L& m)
{
    // Needs the raw position, speed and course, so the layout functions call it once those are
    // taken.
    DerivePosition(m);
    m.speed = Tenths(m.speedOverGround, kAisNoSpeed);
    m.course = Tenths(m.courseOverGround, kAisNoCourse);
}

void PositionReport(CAisFieldCursor& f, AIS_POSITION_REPORT& m)
{
    // The widths add up to 168 bits, or 28 characters, a useful check after a change. A shorter
    // payload is not refused: its missing fields read as 0.
    Header(f, m);
    m.navigationStatus = f.Unsigned(4);
    m.rateOfTurn = f.Signed(8);
    m.speedOverGround = f.Unsigned(10);
    m.accuracy = f.Unsigned(1);
    m.longitude = f.Signed(28);
    m.latitude = f.Signed(27);
    m.courseOverGround = f.Unsigned(12);
    m.trueHeading = f.Unsigned(9);
    m.timeStamp = f.Unsigned(6);
    m.regional = f.Unsigned(4);
    m.spare = f.Unsigned(1);
    m.raim = f.Unsigned(1);
    m.communicationState = f.Unsigned(19);
    DeriveMotion(m);
    m.rateOfTurnDegrees = RateOfTurnDegrees(m.rateOfTurn);
}

void BaseStationReport(CAisFieldCursor& f, AIS_BASE_STATION_REPORT& m)
{
    // Also 168 bits in all. There is no speed or course here, so only the position is derived.
    Header(f, m);
    m.year = f.Unsigned(14);
    m.month = f.Unsigned(4);
    m.day = f.Unsigned(5);
    m.hour = f.Unsigned(5);
    m.minute = f.Unsigned(6);
    m.second = f.Unsigned(6);
    m.accuracy = f.Unsigned(1);
    m.longitude = f.Signed(28);
    m.latitude = f.Signed(27);
    m.positionDevice = f.Unsigned(4);
    m.spare = f.Unsigned(10);
    m.raim = f.Unsigned(1);
    m.communicationState = f.Unsigned(19);
    DerivePosition(m);
}

void StaticVoyageData(CAisFieldCursor& f, AIS_STATIC_VOYAGE_DATA& m)
{
    // The longest layout, 424 bits, ends inside the 71st character. That is well below
    // kAisBitLimit, so the cursor stays inside the bit array for every message type.
    Header(f, m);
    m.aisVersion = f.Unsigned(2);
    m.imoNumber = f.Unsigned(30);
    f.Text<42>(m.callSign);
    f.Text<120>(m.name);
    m.shipType = f.Unsigned(8);
    m.dimension = f.Unsigned(30);
    m.positionDevice = f.Unsigned(4);
    m.eta = f.Unsigned(20);
    m.draught = f.Unsigned(8);
    f.Text<120>(m.destination);
    m.dte = f.Unsigned(1);
    m.spare = f.Unsigned(1);
    m.dimensions = Dimensions(m.dimension);
}

void SarAircraftReport(CAisFieldCursor& f, AIS_SAR_AIRCRAFT_REPORT& m)
{
    Header(f, m);
    m.altitude = f.Unsigned(12);
    m.speedOverGround = f.Unsigned(10);
    m.accuracy = f.Unsigned(1);
    m.longitude = f.Signed(28);
    m.latitude = f.Signed(27);
    m.courseOverGround = f.Unsigned(12);
    m.timeStamp = f.Unsigned(6);
    m.regional = f.Unsigned(8);
    m.dte = f.Unsigned(1);
    m.spareAndAssigned = f.Unsigned(5);
    m.raim = f.Unsigned(1);
    m.communicationState = f.Unsigned(19);
    DeriveMotion(m);
}

// The fields that messages 18 and 19 share.
template <class L> void ClassBPosition(CAisFieldCursor& f, L& m)
{
    Header(f, m);
    m.regional = f.Unsigned(8);
    m.speedOverGround = f.Unsigned(10);
    m.accuracy = f.Unsigned(1);
    m.longitude = f.Signed(28);
    m.latitude = f.Signed(27);
    m.courseOverGround = f.Unsigned(12);
    m.trueHeading = f.Unsigned(9);
    m.timeStamp = f.Unsigned(6);
    m.regional2 = f.Unsigned(4);
}

void ClassBReport(CAisFieldCursor& f, AIS_CLASS_B_REPORT& m)
{
    // The shared part ends after 143 bits; the 25 bits taken here bring the message to 168.
    ClassBPosition(f, m);
    m.reserved = f.Unsigned(4);
    m.raim = f.Unsigned(1);
    m.communicationSelector = f.Unsigned(1);
    m.communicationState = f.Unsigned(19);
    DeriveMotion(m);
}

void ExtendedClassBReport(CAisFieldCursor& f, AIS_EXTENDED_CLASS_B_REPORT& m)
{
    // The name starts at bit 143, which is not on a character boundary of the payload; the cursor
    // does not need one.
    ClassBPosition(f, m);
    f.Text<120>(m.name);
    m.shipType = f.Unsigned(8);
    m.dimension = f.Unsigned(30);
    m.positionDevice = f.Unsigned(4);
    m.raim = f.Unsigned(1);
    m.dte = f.Unsigned(1);
    DeriveMotion(m);
    m.dimensions = Dimensions(m.dimension);
}

void AidToNavigationReport(CAisFieldCursor& f, AIS_AID_TO_NAVIGATION_REPORT& m)
{
    Header(f, m);
    m.aidType = f.Unsigned(5);
    f.Text<120>(m.name);
    m.accuracy = f.Unsigned(1);
    m.longitude = f.Signed(28);
    m.latitude = f.Signed(27);
    m.dimension = f.Unsigned(30);
    m.positionDevice = f.Unsigned(4);
    m.timeStamp = f.Unsigned(6);
    m.offPosition = f.Unsigned(1);
    m.regional = f.Unsigned(8);
    m.raim = f.Unsigned(1);
    m.virtualAssignedSpare = f.Unsigned(3);
    DerivePosition(m);
    m.dimensions = Dimensions(m.dimension);
}

} // namespace

void AisPayloadToBits(std::string_view payload, AisBits& bits)
{
    // Limits the copy to the size of the bit array: 180 characters of six elements fill it
    // exactly.
    const std::size_t count = std::min(payload.size(), std::size_t(kAisPayloadLimit));
    std::size_t bit = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Without the cast, a character above 127 could become a negative index where char is
        // signed.
        const std::int8_t value = kArmouring.values[static_cast<unsigned char>(payload[i])];
        if (value < 0) {
            std::fputs("Error Wrong VDM Ascii code\n", stdout);
            break;
        }
        std::memcpy(bits.data() + bit, kArmouring.bits[std::size_t(value)].data(), 6);
        bit += 6;
    }
    // The caller's array arrives uninitialised, so this is what makes fields beyond a short or
    // broken payload read as 0.
    std::fill(bits.begin() + std::ptrdiff_t(bit), bits.end(), std::uint8_t(0));
}

int AisTakeField(const AisBits& bits, int position, int width, AisFieldKind kind, std::int32_t* number,
                 char* text)
{
    if (kind == kAisText) {
        const int count = width / 6;
        for (int i = 0; i < count; ++i) {
            const auto value = int(PackBits(bits, position + i * 6, 6));
            // Values 1 to 31 move up to 'A' and beyond, while 32 to 63 already are their own
            // characters: 1 becomes 'A', 48 stays '0'. Value 0 becomes '@', so no terminator can
            // appear inside the text.
            text[i] = char(value < 32 ? value + 64 : value);
        }
        text[count] = '\0';
        return position + width;
    }
    std::uint32_t value = PackBits(bits, position, width);
    // Extends the sign: in a field of eight bits, 128 has its top bit set and becomes -128. A
    // width of 32 needs no extension, and shifting by it would be undefined.
    if (kind == kAisSigned && width > 0 && width < 32 && (value >> (width - 1) & 1) != 0) {
        value |= ~0u << width;
    }
    *number = std::int32_t(value);
    return position + width;
}

bool DecodeAisMessage(std::string_view payload, AIS_MESSAGE_FIELDS& fields)
{
    // The switch below reads the first character, which an empty payload does not have.
    if (payload.empty()) {
        return false;
    }
    AisBits bits;
    AisPayloadToBits(payload, bits);
    CAisFieldCursor cursor(bits);
    // The first character holds the six bits of the message type, so 'B' (66 - 48) is 18, 'C' is
    // 19 and 'E' is 21. Types 1 to 3 share one layout.
    switch (payload.front()) {
    case '1':
    case '2':
    case '3':
        PositionReport(cursor, fields.position);
        return true;
    case '4':
        BaseStationReport(cursor, fields.baseStation);
        return true;
    case '5':
        StaticVoyageData(cursor, fields.staticVoyage);
        return true;
    case '9':
        SarAircraftReport(cursor, fields.sarAircraft);
        return true;
    case 'B':
        ClassBReport(cursor, fields.classB);
        return true;
    case 'C':
        ExtendedClassBReport(cursor, fields.extendedB);
        return true;
    case 'E':
        AidToNavigationReport(cursor, fields.aid);
        return true;
    default:
        return false;
    }
}
