/*
 * Maps the object of a message to the function that writes its unit, address and closing part,
 * with one table each for fire, fault and status. BuildString finds the row through FindPrintRow
 * and calls its function once the list part is in c.text. The functions append in reading order
 * and ignore the results of Unit, Adr and the closing part, so a part that cannot be named does
 * not refuse the message. Missing bytes are caught afterwards by the message's short mark, and too
 * long a text by BuildString's size check.
 */
#include "msgtext/gas_detector.h"
#include "msgtext/message.h"

#include <array>

namespace quendel {
namespace {

// Indexed by byte 3 of a fault message about object 91; a number past the end prints only a space.
constexpr std::array<const char*, 11> kBoardNames = {
    "",         "IZO-5",    "OMA-5 #1", "OMA-5 #2",    "OMA-5 #3",    "OMA-5 #4",
    "OMA-5 #5", "OMA-5 #6", "ADE-5 #1", "TV909Q-5 #1", "TV909Q-5 #2",
};

const char* W(const PrintContext& c, std::uint8_t n)
{
    return Word(c.settings.language, n);
}

std::uint8_t B(const PrintContext& c, std::size_t k)
{
    return c.message[k];
}

// A refusal, for too little room or an unknown unit, appends nothing and is not passed on.
void Unit(const PrintContext& c)
{
    BuildUnitString(c.settings, c.message, c.text, c.Room());
}

void UnitType(const PrintContext& c, std::uint8_t type)
{
    AppendFormat(c.text, "%s", Text(c.settings.language, TextGroup::F, type));
}

// Callers pass 255 for last and lastSub to name a single address; 255 as firstSub means that there
// is no sub-address.
void Adr(const PrintContext& c, std::uint8_t first, std::uint8_t firstSub, std::uint8_t last,
         std::uint8_t lastSub)
{
    BuildAdrString(c.settings, first, firstSub, last, lastSub, c.text);
}

void BoardInput(const PrintContext& c)
{
    const int input = B(c, 3);
    // Values above 4 are counted from 1 again: 6 gives "ADE-5 2".
    if (input > 4) {
        AppendFormat(c.text, "ADE-5 %i ", input - 4);
    } else {
        AppendFormat(c.text, "IZO-5 %s%i ", W(c, 5), input);
    }
}

// An output of the I/O boards: IZO-5 outputs 0..6, OMA-5 boards 1..6 with 24 outputs each.
void OutputName(const PrintContext& c, int x, bool withBoard)
{
    if (withBoard && x <= 6) {
        AppendFormat(c.text, "IZO-5 %s", W(c, 42));
    } else if (withBoard && x <= 150) {
        AppendFormat(c.text, "OMA-5 ");
    }
    if (x <= 6) {
        AppendFormat(c.text, "%i ", x);
    } else if (x <= 150) {
        // Outputs 7 to 150 count on through the boards: 30 gives 23 / 24 + 1, so board 1 and
        // output 24, while 31 is board 2, output 1.
        const int board = (x - 7) / 24 + 1;
        AppendFormat(c.text, "%i.%i ", board, x - 6 - (board - 1) * 24);
    } else {
        AppendFormat(c.text, "%s%i ", W(c, 42), x);
    }
}

// Fire list.

int FireCentral(const PrintContext& c)
{
    if (B(c, MS_ADR) == 0) {
        // Address 0 names no unit, so word 61 replaces the list part already written instead of
        // following it.
        c.text.clear();
        AppendFormat(c.text, "%s ", W(c, 61));
    } else {
        Unit(c);
    }
    return 1;
}

int FireUnit(const PrintContext& c)
{
    Unit(c);
    return 1;
}

int FirePrimeAlarm(const PrintContext& c)
{
    AppendFormat(c.text, "%s", W(c, 10));
    Unit(c);
    return 1;
}

int FireLoopUnit(const PrintContext& c)
{
    Unit(c);
    UnitType(c, B(c, 8));
    Adr(c, B(c, 6), B(c, 7), 255, 255);
    return 1;
}

// Appends gas, address and measured value after the unit. In address format 1, type 1 at address 5
// with bytes 9 and 10 at 80 and 0 (raw 20480) gives "H2S 5, 12.5 PPM ". An unknown type returns
// -1, which BuildString turns into -4.
int MSG_F_SecGasDet(const PrintContext& c)
{
    Unit(c);
    const int type = B(c, 7);
    const GasDetector* detector = FindGasDetector(type);
    if (detector == nullptr) {
        return -1;
    }
    AppendFormat(c.text, "%s ", detector->gas);
    Adr(c, B(c, 6), 0, 255, 255);
    // The comma replaces the space that ended the address. When Adr appended nothing, it replaces
    // the space after the gas name, so back() does not meet an empty string.
    c.text.back() = ',';
    c.text.push_back(' ');
    std::string value;
    MeasuredValue(type, static_cast<std::uint16_t>(B(c, 9) * 256 + B(c, 10)), value);
    AppendFormat(c.text, "%s %s ", value.c_str(), detector->unit);
    return 1;
}

constexpr PrintRow kFireList[] = {
    {60, 2, FireCentral}, {61, 2, FireCentral},     {150, 2, FireUnit},     {151, 2, FireUnit},
    {156, 2, FireUnit},   {152, 2, FirePrimeAlarm}, {170, 2, FireLoopUnit}, {171, 2, MSG_F_SecGasDet},
};

// Fault list: every message function ends with the fault part.

int FaultUnit(const PrintContext& c)
{
    Unit(c);
    // A -1 for an unknown detail is dropped, so the message is still shown, here and in the fault
    // functions below.
    BuildFaultString(c);
    return 1;
}

int FaultExtAlarm(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 2));
    if (B(c, 4) != 0) {
        AppendFormat(c.text, "%i ", B(c, 4));
    }
    BuildFaultString(c);
    return 1;
}

int FaultExtControl(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 4));
    if (B(c, 4) != 0) {
        AppendFormat(c.text, "%i ", B(c, 4));
    }
    AppendFormat(c.text, "%s", Text(c.settings.language, TextGroup::E, B(c, 5)));
    BuildFaultString(c);
    return 1;
}

int FaultBoardInput(const PrintContext& c)
{
    Unit(c);
    BoardInput(c);
    BuildFaultString(c);
    return 1;
}

int FaultBoard(const PrintContext& c)
{
    Unit(c);
    const std::uint8_t board = B(c, 3);
    AppendFormat(c.text, "%s ", board < kBoardNames.size() ? kBoardNames[board] : "");
    BuildFaultString(c);
    return 1;
}

int FaultOutput(const PrintContext& c)
{
    Unit(c);
    OutputName(c, B(c, 3), true);
    BuildFaultString(c);
    return 1;
}

int FaultVoltageOutput(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s%i ", W(c, 6), B(c, 3));
    BuildFaultString(c);
    return 1;
}

int FaultExtComm(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s%s%d ", W(c, 8), W(c, 9), B(c, 3));
    BuildFaultString(c);
    return 1;
}

int FaultTimer(const PrintContext& c)
{
    Unit(c);
    UnitType(c, B(c, 8));
    // Byte 9 is the fault code of this object. For fault 121 of unit type 184 the two address
    // bytes are joined by a dot whatever the address format, and they are printed even when the
    // first is 0, which Adr would leave out.
    if (B(c, 8) == 184 && B(c, 9) == 121) {
        AppendFormat(c.text, "%d.%d ", B(c, 6), B(c, 7));
    } else {
        Adr(c, B(c, 6), B(c, 7), 255, 255);
    }
    BuildFaultString(c);
    return 1;
}

int FaultLoopUnit(const PrintContext& c)
{
    Unit(c);
    UnitType(c, B(c, 8));
    Adr(c, B(c, 6), B(c, 7), 255, 255);
    BuildFaultString(c);
    return 1;
}

int MSG_D_SecGasDet(const PrintContext& c)
{
    Unit(c);
    const GasDetector* detector = FindGasDetector(B(c, 7));
    // Without a known detector there is no gas name to print, so the whole message is refused.
    if (detector == nullptr) {
        return -1;
    }
    AppendFormat(c.text, "%s ", detector->gas);
    Adr(c, B(c, 6), 0, 255, 255);
    BuildFaultString(c);
    // The text of fault 97 is appended without the trailing space that the table texts get, so it
    // is added here.
    if (B(c, c.info) == 97) {
        c.text.push_back(' ');
    }
    return 1;
}

int FaultPowerUnit(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 7));
    Adr(c, B(c, 6), B(c, 7), 255, 255);
    BuildFaultString(c);
    return 1;
}

// The second column is the position of the fault code. FaultList reads it for decades 4, 7 and 8
// before any row function runs, so it must be right even in rows without a function.
constexpr PrintRow kFaultList[] = {
    {10, 5, FaultUnit},        {60, 3, FaultUnit},       {65, 3, FaultUnit},     {150, 4, FaultUnit},
    {151, 7, FaultUnit},       {156, 6, FaultUnit},      {70, 5, FaultExtAlarm}, {80, 6, FaultExtControl},
    {90, 4, FaultBoardInput},  {91, 4, FaultBoard},      {95, 4, FaultOutput},   {96, 4, FaultVoltageOutput},
    {130, 4, FaultExtComm},    {152, 4, nullptr},        {160, 9, FaultTimer},   {170, 9, FaultLoopUnit},
    {171, 8, MSG_D_SecGasDet}, {180, 8, nullptr},        {190, 9, nullptr},      {200, 9, nullptr},
    {201, 2, nullptr},         {205, 9, nullptr},        {206, 2, nullptr},      {215, 9, nullptr},
    {240, 9, nullptr},         {210, 9, FaultPowerUnit},
};

// Status list: every message function ends with the status part.

int StatusUnit(const PrintContext& c)
{
    Unit(c);
    BuildStatusString(c);
    return 1;
}

// The word is a template argument because a table entry is a plain function pointer with no place
// for extra data.
template <std::uint8_t word> int StatusUnitWord(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, word));
    BuildStatusString(c);
    return 1;
}

void NumberPair(const PrintContext& c)
{
    // Bytes 3 and 4 holding 3 and 2 give "3.2", holding 3 and 0 only "3".
    if (B(c, 4) != 0) {
        AppendFormat(c.text, "%i.%i ", B(c, 3), B(c, 4));
    } else {
        AppendFormat(c.text, "%i ", B(c, 3));
    }
}

int StatusExtAlarm(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 2));
    NumberPair(c);
    BuildStatusString(c);
    return 1;
}

int StatusExtControl(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 4));
    if (B(c, 3) != 0) {
        NumberPair(c);
    }
    AppendFormat(c.text, "%s", Text(c.settings.language, TextGroup::E, B(c, 5)));
    BuildStatusString(c);
    return 1;
}

int StatusBoardInput(const PrintContext& c)
{
    Unit(c);
    BoardInput(c);
    BuildStatusString(c);
    return 1;
}

int StatusOutputs(const PrintContext& c)
{
    Unit(c);
    const int first = B(c, 3);
    const int last = B(c, 4);
    OutputName(c, first, true);
    if (first != last) {
        c.text.push_back('-');
        OutputName(c, last, first <= 6 && last >= 8);
    }
    BuildStatusString(c);
    return 1;
}

int StatusExtComm(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s%s%d ", W(c, 8), W(c, 1), B(c, 3));
    BuildStatusString(c);
    return 1;
}

// Short data (105 to 107) names its address in the status part.
int StatusLoop(const PrintContext& c)
{
    const int status = B(c, c.info);
    if (status < 105 || status > 107) {
        Unit(c);
    }
    BuildStatusString(c);
    return 1;
}

int StatusTimer(const PrintContext& c)
{
    // Status 108 skips unit, type and address, so the row adds the status part alone.
    if (B(c, c.info) == 108) {
        BuildStatusString(c);
        return 1;
    }
    Unit(c);
    UnitType(c, B(c, 8));
    if (B(c, 8) == 233 && B(c, 7) != 0) {
        AppendFormat(c.text, "%d.%d ", B(c, 6), B(c, 7));
    } else {
        Adr(c, B(c, 3), B(c, 8), 255, 255);
    }
    BuildStatusString(c);
    return 1;
}

int StatusLoopUnits(const PrintContext& c)
{
    Unit(c);
    // For the range 0 to 255 with type 16 the type is dropped here and Adr writes no address,
    // which leaves just the unit and the status part.
    if (!(B(c, 6) == 0 && B(c, 8) == 255 && B(c, 10) == 16)) {
        UnitType(c, B(c, 10));
    }
    Adr(c, B(c, 6), B(c, 7), B(c, 8), B(c, 9));
    BuildStatusString(c);
    return 1;
}

int StatusGasDetectors(const PrintContext& c)
{
    Unit(c);
    // The same rule with type 194. The range ends are the neighbouring bytes 6 and 7, with no
    // sub-addresses between them, so Adr gets 0 in their place.
    if (!(B(c, 6) == 0 && B(c, 7) == 255 && B(c, 8) == 194)) {
        UnitType(c, B(c, 8));
    }
    Adr(c, B(c, 6), 0, B(c, 7), 0);
    BuildStatusString(c);
    return 1;
}

int StatusPowerUnit(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s", W(c, 7));
    Adr(c, B(c, 6), B(c, 7), 255, 255);
    BuildStatusString(c);
    return 1;
}

int StatusGuardUnit(const PrintContext& c)
{
    // Only type 240 itself gets the word; 241 or 242, in the same decade, start with the unit.
    if (B(c, MTYPE) == 240) {
        AppendFormat(c.text, "%s ", W(c, 56));
    }
    Unit(c);
    UnitType(c, B(c, 8));
    Adr(c, B(c, 6), B(c, 7), 255, 255);
    BuildStatusString(c);
    return 1;
}

template <std::uint8_t word> int StatusUnitNumbered(const PrintContext& c)
{
    Unit(c);
    AppendFormat(c.text, "%s%d ", W(c, word), B(c, 3));
    BuildStatusString(c);
    return 1;
}

// The code's position depends on the table as well as on the object: object 170 has it at byte 11
// here, behind two addresses and the unit type, but at byte 9 in kFaultList. The order of the rows
// does not matter as long as each object stands in the table once.
constexpr PrintRow kStatusList[] = {
    {10, 3, StatusUnit},
    {36, 4, nullptr},
    {60, 3, StatusUnit},
    {65, 3, StatusUnitWord<1>},
    {70, 5, StatusExtAlarm},
    {71, 3, StatusUnitWord<45>},
    {80, 6, StatusExtControl},
    {90, 4, StatusBoardInput},
    {95, 5, StatusOutputs},
    {120, 3, StatusUnitWord<43>},
    {130, 4, StatusExtComm},
    {150, 4, StatusLoop},
    {151, 7, StatusUnit},
    {152, 4, StatusUnit},
    {153, 7, StatusUnitWord<44>},
    {154, 4, nullptr},
    {155, 4, nullptr},
    {156, 6, StatusLoop},
    {157, 6, nullptr},
    {160, 9, StatusTimer},
    {170, 11, StatusLoopUnits},
    {171, 9, StatusGasDetectors},
    {172, 2, nullptr},
    {180, 10, nullptr},
    {190, 11, nullptr},
    {191, 9, nullptr},
    {200, 9, nullptr},
    {201, 2, nullptr},
    {205, 9, nullptr},
    {206, 2, nullptr},
    {210, 9, StatusPowerUnit},
    {215, 9, nullptr},
    {240, 9, StatusGuardUnit},
    {11, 3, StatusUnit},
    {20, 6, nullptr},
    {30, 4, StatusUnitNumbered<5>},
    {35, 4, StatusUnitNumbered<42>},
    {81, 3, StatusUnitWord<46>},
    {82, 3, StatusUnitWord<47>},
    {195, 2, nullptr},
};

// The first match wins, and the pointer stays valid because the tables live as long as the
// program. Null makes BuildString return -1.
template <std::size_t N> const PrintRow* FindRow(const PrintRow (&list)[N], std::uint8_t object)
{
    for (const PrintRow& row : list) {
        if (row.object == object) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

const PrintRow* FindFireRow(std::uint8_t object)
{
    return FindRow(kFireList, object);
}

const PrintRow* FindFaultRow(std::uint8_t object)
{
    return FindRow(kFaultList, object);
}

const PrintRow* FindStatusRow(std::uint8_t object)
{
    return FindRow(kStatusList, object);
}

} // namespace quendel
