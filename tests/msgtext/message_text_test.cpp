/*
 * Checks how raw message bytes become display text. Build wraps the bytes in a CMessage, runs
 * BuildString with the given Settings and returns the result code together with the text. The
 * table tests for fire, fault and status messages go through ExpectTexts, which repeats every row
 * in three languages. The later tests vary one thing at a time: broken messages, the size limit,
 * the naming of centrals, the address format and the clock. Only the address test goes past Build,
 * straight to BuildAdrString.
 */
#include "msgtext/codepage.h"
#include "msgtext/message.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quendel;

namespace {

// Carries the code along with the text, because an empty text alone does not tell failure from
// success: a message may give result 1 and no text.
struct Built
{
    int result;
    std::string text;
};

// The defaults give plain settings and room for 255 characters, so a test names only what it
// varies. An empty vector is passed on with length 0, which the failure test relies on.
Built Build(const std::vector<std::uint8_t>& bytes, const Settings& settings = {}, int size = 255)
{
    std::string text;
    const int result =
        BuildString(settings, CMessage(bytes.data(), static_cast<int>(bytes.size())), text, size);
    return {result, text};
}

// Changes only the language and leaves every other setting at its default, so the three texts of a
// row differ by language alone.
Settings In(char language)
{
    Settings s;
    s.language = language;
    return s;
}

// One message with its expected text per language. Trailing spaces belong to the expectation,
// since each part of a text normally brings its own.
struct Case
{
    const char* what;
    std::vector<std::uint8_t> message;
    const char* english;
    const char* danish;
    const char* swedish;
};

// Texts are code page 850 inside; the expectations are written in UTF-8.
void ExpectTexts(const std::vector<Case>& cases)
{
    // The row name goes into the trace because the rows share the same two checks; the language is
    // added to each check, so a failure points to one text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [language, expected] :
             {std::pair{kEnglish, c.english}, std::pair{kDanish, c.danish}, std::pair{kSwedish, c.swedish}}) {
            const Built built = Build(c.message, In(language));
            EXPECT_EQ(built.result, 1) << language;
            // The expectation is converted rather than the result, so the comparison is made on
            // the exact bytes BuildString produced.
            EXPECT_EQ(built.text, ToCp850(expected)) << language;
        }
    }
}

} // namespace

TEST(MessageText, FireMessagesInThreeLanguages)
{
    // The first byte selects alarm (10), mute (20) or reset (30), the second the object. Unit byte
    // 203 reads as central 3. Zone bytes 1, 2 make 1 * 256 + 2 = 258 and replace central and loop
    // in the text; zone 0, 0 keeps them. In the gas rows 5, 1, 1, 0x78, 0x00 is address 5,
    // detector type 1, level 1 and a reading with the high byte first: 0x7800 is 30720, or 25.0
    // PPM.
    ExpectTexts({
        {"fire in the whole system",
         {10, 60, 0},
         "FIRE IN SYSTEM ",
         "BRAND I SYSTEMET ",
         "BRAND I SYSTEMET "},
        {"central unit", {10, 60, 203}, "FIRE CENTRAL 3 ", "BRAND CENTRAL 3 ", "BRAND CENTRAL 3 "},
        {"prime alarm of a loop",
         {10, 152, 203, 7, 0, 0},
         "FIRE PRIME ALARM CENTRAL 3 LOOP 7 ",
         "BRAND PRIMALARM CENTRAL 3 LOOP 7 ",
         "BRAND PRIMLARM CENTRAL 3 SLINGA 7 "},
        {"loop unit in a zone",
         {10, 170, 203, 7, 1, 2, 12, 3, 24},
         "FIRE ZONE 258 SD 12 ",
         "BRAND ZONE 258 RØGDET. 12 ",
         "BRAND SEK 258 RÖKDET. 12 "},
        {"muted",
         {20, 151, 203, 7, 0, 0},
         "FIRE MUTE CENTRAL 3 LOOP 7 ",
         "BRAND KVITTERET CENTRAL 3 LOOP 7 ",
         "BRAND KVITTERAT CENTRAL 3 SLINGA 7 "},
        // Objects 150 and 152 name their unit only in alarms and resets.
        {"muted loop", {20, 150, 203, 7, 0, 0}, "FIRE MUTE ", "BRAND KVITTERET ", "BRAND KVITTERAT "},
        {"reset",
         {30, 151, 203, 7, 0, 0},
         "FIRE RESET CENTRAL 3 LOOP 7 ",
         "BRAND RETABLERET CENTRAL 3 LOOP 7 ",
         "BRAND ÅTERSTÄLLT CENTRAL 3 SLINGA 7 "},
        {"gas alarm level 1",
         {10, 171, 203, 7, 0, 0, 5, 1, 1, 0x78, 0x00},
         "GAS (1) CENTRAL 3 LOOP 7 H2S 5, 25.0 PPM ",
         "GAS (1) CENTRAL 3 LOOP 7 H2S 5, 25.0 PPM ",
         "GAS (1) CENTRAL 3 SLINGA 7 H2S 5, 25.0 PPM "},
        {"gas alarm level 2",
         {10, 171, 203, 7, 0, 0, 5, 2, 2, 0xC8, 0x00},
         "GAS (2) CENTRAL 3 LOOP 7 CxHy 5, 100 %LEL ",
         "GAS (2) CENTRAL 3 LOOP 7 CxHy 5, 100 %LEL ",
         "GAS (2) CENTRAL 3 SLINGA 7 CxHy 5, 100 %LEL "},
        {"gas muted",
         {20, 171, 203, 7, 0, 0, 5, 1, 1, 0x78, 0x00},
         "MUTE CENTRAL 3 LOOP 7 H2S 5, 25.0 PPM ",
         "KVITTERET CENTRAL 3 LOOP 7 H2S 5, 25.0 PPM ",
         "KVITTERAT CENTRAL 3 SLINGA 7 H2S 5, 25.0 PPM "},
        {"gas reset",
         {30, 171, 203, 7, 0, 0, 5, 1, 1, 0x28, 0x00},
         "GAS RESET CENTRAL 3 LOOP 7 H2S 5, 0.0 PPM ",
         "GAS RETABLERET CENTRAL 3 LOOP 7 H2S 5, 0.0 PPM ",
         "GAS ÅTERSTÄLLT CENTRAL 3 SLINGA 7 H2S 5, 0.0 PPM "},
    });
}

TEST(MessageText, FaultMessagesInThreeLanguages)
{
    // The code byte gives both the number in brackets and the closing words, as 81 gives (81) and
    // MAINS FAULT; mute and reset drop the number. Some codes take further bytes: 62 prints 10,
    // 255 in hex as 0AFF. The object decides how a byte is read, so 24 is a smoke detector for
    // object 170 but a door for object 80. The last row has result 1 though only its head is
    // printed.
    ExpectTexts({
        {"fault of a central",
         {41, 10, 203, 0, 0, 81},
         "FAULT (81) CENTRAL 3 MAINS FAULT ",
         "FEJL (81) CENTRAL 3 NETFEJL ",
         "FEL (81) CENTRAL 3 NÄTFEL "},
        {"fault of a control unit",
         {41, 10, 220, 0, 0, 81},
         "FAULT (81) CONTROL UNIT 4 MAINS FAULT ",
         "FEJL (81) KONTROLENHED 4 NETFEJL ",
         "FEL (81) MANÖVERENHET 4 NÄTFEL "},
        {"muted",
         {51, 10, 203, 0, 0, 82},
         "FAULT MUTE CENTRAL 3 BATTERY FAULT ",
         "FEJL KVITTERET CENTRAL 3 BATTERIFEJL ",
         "FEL KVITTERAT CENTRAL 3 BATTERIFEL "},
        {"reset",
         {61, 10, 203, 0, 0, 82},
         "FAULT RESET CENTRAL 3 BATTERY FAULT ",
         "FEJL RETABLERET CENTRAL 3 BATTERIFEJL ",
         "FEL ÅTERSTÄLLT CENTRAL 3 BATTERIFEL "},
        {"abnormal",
         {171, 10, 203, 0, 0, 144},
         "ABNORMAL (144) CENTRAL 3 EARTH FAULT ",
         "UNORMAL (144) CENTRAL 3 JORDFEJL ",
         "STÖRNING (144) CENTRAL 3 JORDFEL "},
        {"abnormal reset",
         {91, 10, 203, 0, 0, 144},
         "ABNORMAL RESET CENTRAL 3 EARTH FAULT ",
         "UNORMAL RESET CENTRAL 3 JORDFEJL ",
         "STÖRNING ÅTERSTÄLLD CENTRAL 3 JORDFEL "},
        {"definition type",
         {41, 10, 203, 0, 0, 12, 2},
         "FAULT (12) CENTRAL 3 NO DEFINITION: ZONE ",
         "FEJL (12) CENTRAL 3 INGEN DEFINITION: ZONE ",
         "FEL (12) CENTRAL 3 DEFINITION SAKNAS: SEKTION "},
        {"unit class",
         {41, 10, 203, 0, 0, 13, 2},
         "FAULT (13) CENTRAL 3 WRONG UNIT TYPE: CONTROL UNIT FIRE ",
         "FEJL (13) CENTRAL 3 FORKERT ENHEDSTYPE: MANØVREPANEL BRAND ",
         "FEL (13) CENTRAL 3 FEL ENHETSTYP: MANÖVERENHET BRAND "},
        {"setup data in hex",
         {41, 10, 203, 0, 0, 62, 10, 255},
         "FAULT (62) CENTRAL 3 SETUP DATA ERROR (0AFF) ",
         "FEJL (62) CENTRAL 3 FEJL I OPSÆTNINGSDATA (0AFF) ",
         "FEL (62) CENTRAL 3 FEL I INSTÄLLNINGSDATA (0AFF) "},
        {"gas detector fault",
         {41, 171, 203, 7, 0, 0, 5, 1, 97, 3},
         "FAULT (97) CENTRAL 3 LOOP 7 H2S 5 IR PATH BLOCKED ",
         "FEJL (97) CENTRAL 3 LOOP 7 H2S 5 IR STRÅLEN BLOKERET ",
         "FEL (97) CENTRAL 3 SLINGA 7 H2S 5 IR STRÅLGÅNG BLOCKERAD "},
        {"loop unit",
         {41, 170, 203, 7, 0, 0, 12, 3, 24, 121},
         "FAULT (121) CENTRAL 3 LOOP 7 SD 12 CABLE BREAK ",
         "FEJL (121) CENTRAL 3 LOOP 7 RØGDET. 12 LEDNINGSBRUD ",
         "FEL (121) CENTRAL 3 SLINGA 7 RÖKDET. 12 AVBROTT "},
        {"timer module",
         {41, 160, 203, 7, 0, 0, 4, 2, 184, 121},
         "FAULT (121) CENTRAL 3 LOOP 7 CONTROL MODULE 4.2 CABLE BREAK ",
         "FEJL (121) CENTRAL 3 LOOP 7 STYREMODUL 4.2 LEDNINGSBRUD ",
         "FEL (121) CENTRAL 3 SLINGA 7 STYRMODUL 4.2 AVBROTT "},
        {"external alarm",
         {41, 70, 203, 0, 2, 121},
         "FAULT (121) CENTRAL 3 EXT. ALARM 2 CABLE BREAK ",
         "FEJL (121) CENTRAL 3 KLOKKE 2 LEDNINGSBRUD ",
         "FEL (121) CENTRAL 3 LARMDON 2 AVBROTT "},
        {"external control",
         {41, 80, 203, 0, 2, 24, 121},
         "FAULT (121) CENTRAL 3 EXT. CONTROL 2 DOOR CABLE BREAK ",
         "FEJL (121) CENTRAL 3 STYRING 2 DØRE LEDNINGSBRUD ",
         "FEL (121) CENTRAL 3 STYRDON 2 DÖRRAR AVBROTT "},
        {"board input",
         {41, 90, 203, 2, 83},
         "FAULT (83) CENTRAL 3 IZO-5 INPUT 2 FUSE FAULT ",
         "FEJL (83) CENTRAL 3 IZO-5 INDGANG 2 SIKRINGSFEJL ",
         "FEL (83) CENTRAL 3 IZO-5 INGÅNG 2 SÄKRINGSFEL "},
        {"board",
         {41, 91, 203, 9, 91},
         "FAULT (91) CENTRAL 3 TV909Q-5 #1 HARDWARE FAULT ",
         "FEJL (91) CENTRAL 3 TV909Q-5 #1 HARDWAREFEJL ",
         "FEL (91) CENTRAL 3 TV909Q-5 #1 HÅRDVARUFEL "},
        {"board output",
         {41, 95, 203, 40, 83},
         "FAULT (83) CENTRAL 3 OMA-5 2.10 FUSE FAULT ",
         "FEJL (83) CENTRAL 3 OMA-5 2.10 SIKRINGSFEJL ",
         "FEL (83) CENTRAL 3 OMA-5 2.10 SÄKRINGSFEL "},
        {"power unit",
         {41, 210, 203, 7, 0, 0, 2, 1, 0, 81},
         "FAULT (81) CENTRAL 3 LOOP 7 POW. UNIT 2 MAINS FAULT ",
         "FEJL (81) CENTRAL 3 LOOP 7 NETDEL 2 NETFEJL ",
         "FEL (81) CENTRAL 3 SLINGA 7 NÄTENHET 2 NÄTFEL "},
        {"no message part", {41, 152, 203, 7, 81}, "FAULT (81) ", "FEJL (81) ", "FEL (81) "},
    });
}

TEST(MessageText, StatusMessagesInThreeLanguages)
{
    // Codes have their own meaning here: 121 is a timer, not the cable break of the fault
    // messages. The byte after it is a day mask with Monday as bit 0, so 5 = 1 + 4 gives M.W....
    // and 96 = 32 + 64 gives the weekend; 127 has all seven bits set and is put in words. The
    // round name in the guard message ends at its zero byte and is not translated.
    ExpectTexts({
        {"plain status",
         {120, 10, 203, 110},
         "CENTRAL 3 OFF ",
         "CENTRAL 3 FRAKOBLET ",
         "CENTRAL 3 FRÅNKOPPLAD "},
        {"unknown status",
         {120, 10, 203, 255},
         "CENTRAL 3 STATUS UNKNOWN ",
         "CENTRAL 3 UKENDT STATUS ",
         "CENTRAL 3 OKÄND STATUS "},
        {"version",
         {120, 10, 203, 101, 2, 15},
         "CENTRAL 3 VERSION NUMBER 2.15 ",
         "CENTRAL 3 VERSIONSNUMMER 2.15 ",
         "CENTRAL 3 VERSIONSNUMMER 2.15 "},
        {"timer on some days",
         {120, 10, 203, 121, 5, 8, 0, 16, 30},
         "CENTRAL 3 INSTALLED PER. TIMER 08:00 - 16:30 DAYS M.W.... ",
         "CENTRAL 3 PER. UR INDLAGT 08:00 - 16:30 DAGE M.O.... ",
         "CENTRAL 3 PER. UR INLAGT 08:00 - 16:30 DAGAR M.O.... "},
        {"timer on all days",
         {120, 10, 203, 122, 127, 8, 0, 16, 30},
         "CENTRAL 3 DELETED PER. TIMER 08:00 - 16:30 ALL DAYS ",
         "CENTRAL 3 PER. UR SLETTET 08:00 - 16:30 ALLE DAGE  ",
         "CENTRAL 3 PER. UR BORTTAGET 08:00 - 16:30 ALLA DAGAR "},
        {"timer on the weekend",
         {120, 10, 203, 121, 96, 0, 0, 23, 59},
         "CENTRAL 3 INSTALLED PER. TIMER 00:00 - 23:59 DAYS .....SS ",
         "CENTRAL 3 PER. UR INDLAGT 00:00 - 23:59 DAGE .....LS ",
         "CENTRAL 3 PER. UR INLAGT 00:00 - 23:59 DAGAR .....LS "},
        {"short data names its address",
         {120, 150, 203, 7, 105, 3, 7},
         "ADDRESS 3 ",
         "ADDRESS 3 ",
         "ADRESS 3 "},
        {"short data with the answer",
         {120, 150, 203, 7, 106, 3, 1},
         "ADDRESS 3 ANSWER ON PRIM SIDE",
         "ADDRESS 3 SVARER PÅ PRIM. SIDE",
         "ADRESS 3 SVARAR PÅ PRIM. SIDA"},
        {"unit data replaces the text",
         {120, 160, 203, 7, 0, 0, 0, 0, 0, 108, 1, 2, 3, 4},
         "UNIT DATA 1 2 3 4 ",
         "ENHEDSDATA 1 2 3 4 ",
         "ENHETSDATA 1 2 3 4 "},
        {"loop data",
         {120, 10, 203, 203, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         "CENTRAL 3 LOOP DATA 1 2 3 4 5 6 7 8 9 10 11 12 13 ",
         "CENTRAL 3 LOOPDATA 1 2 3 4 5 6 7 8 9 10 11 12 13 ",
         "CENTRAL 3 SLINGDATA 1 2 3 4 5 6 7 8 9 10 11 12 13 "},
        {"range of loop units",
         {120, 170, 203, 7, 0, 0, 12, 3, 15, 1, 24, 110},
         "CENTRAL 3 LOOP 7 SD 12 - 15 OFF ",
         "CENTRAL 3 LOOP 7 RØGDET. 12 - 15 FRAKOBLET ",
         "CENTRAL 3 SLINGA 7 RÖKDET. 12 - 15 FRÅNKOPPLAD "},
        {"all loop units",
         {120, 170, 203, 7, 0, 0, 0, 0, 255, 0, 16, 140},
         "CENTRAL 3 LOOP 7 ON ",
         "CENTRAL 3 LOOP 7 TILKOBLET ",
         "CENTRAL 3 SLINGA 7 TILLKOPPLAD "},
        {"guard round",
         {240, 240, 203, 7, 0, 0, 12, 3, 250, 165, 1, 0, 'R', 'O', 'U', 'N', 'D', ' ', 'A', 0},
         "WARDRIAN CENTRAL 3 LOOP 7 SECURITY GUARD UNIT 12 KEYTURN TO EARLY ROUND A ",
         "WARDRIAN CENTRAL 3 LOOP 7 VAGTENHED 12 NØGLEN VREDET FOR TIDLIGT ROUND A ",
         "WARDRIAN CENTRAL 3 SLINGA 7 VAKTENHET 12 FÖRTIDIG NYCKELVRIDNING ROUND A "},
        {"guard with a reply it does not know",
         {240, 240, 203, 7, 0, 0, 12, 3, 250, 165, 9},
         "WARDRIAN CENTRAL 3 LOOP 7 SECURITY GUARD UNIT 12 ",
         "WARDRIAN CENTRAL 3 LOOP 7 VAGTENHED 12 ",
         "WARDRIAN CENTRAL 3 SLINGA 7 VAKTENHET 12 "},
        {"outputs of two boards",
         {120, 95, 203, 3, 40, 110},
         "CENTRAL 3 IZO-5 OUTPUT 3 -OMA-5 2.10 OFF ",
         "CENTRAL 3 IZO-5 UDGANG 3 -OMA-5 2.10 FRAKOBLET ",
         "CENTRAL 3 IZO-5 UTGÅNG 3 -OMA-5 2.10 FRÅNKOPPLAD "},
        {"external control output",
         {120, 80, 203, 2, 1, 8, 140},
         "CENTRAL 3 EXT. CONTROL 2.1 ALARM TRANSFER ON ",
         "CENTRAL 3 STYRING 2.1 BRANDALARM UDGANG TILKOBLET ",
         "CENTRAL 3 STYRDON 2.1 BRANDKÅRSRELÄ TILLKOPPLAD "},
        {"no message part", {120, 36, 203, 1, 110}, "", "", ""},
    });
}

TEST(MessageText, FailuresGiveTheirCodes)
{
    // -1 stands for a message that cannot be classified, -2 for a missing fault code and -4 for
    // data that is cut short or has an unknown detector type. The guard row fails because its name
    // ends without the closing zero byte.
    struct Failure
    {
        const char* what;
        std::vector<std::uint8_t> message;
        int result;
    };
    for (const Failure& f : std::vector<Failure>{
             {"type ending in 3", {43, 10, 203, 0, 0, 81}, -1},
             {"type ending in 6", {46, 10, 203, 0, 0, 81}, -1},
             {"type ending in 9", {129, 10, 203, 81}, -1},
             {"type never filled in", {0, 10, 203, 0, 0, 81}, -1},
             {"decade without list", {110, 10, 203, 0, 0, 81}, -1},
             {"object without row", {41, 11, 203, 0, 0, 81}, -1},
             {"empty message", {}, -1},
             {"only a type", {41}, -1},
             {"fault code missing", {41, 10, 203, 0, 0}, -2},
             {"status bytes missing", {120, 10, 203, 101, 2}, -4},
             {"guard name cut off", {240, 240, 203, 7, 0, 0, 12, 3, 250, 165, 1, 0, 'R', 'O'}, -4},
             {"unknown gas detector", {10, 171, 203, 7, 0, 0, 5, 13, 1, 0x78, 0x00}, -4},
         }) {
        SCOPED_TRACE(f.what);
        const Built built = Build(f.message);
        EXPECT_EQ(built.result, f.result);
        // Only -1 promises an empty text. The other codes can come after part of the text has been
        // built, so the text is not checked for them.
        if (f.result == -1) {
            EXPECT_EQ(built.text, "");
        }
    }
}

TEST(MessageText, SizeLimitsTheText)
{
    // The full text has three parts: "FAULT (81) " with 11 characters, "CENTRAL 3 " with 10 and
    // "MAINS FAULT " with 12, together 33.
    const std::vector<std::uint8_t> fault = {41, 10, 203, 0, 0, 81};
    EXPECT_EQ(Build(fault, {}, 10).result, -3); // "FAULT (81) " is 11 characters
    // 22 - 11 leaves 11 characters, one too few for the 12 of the fault text, even with the unit
    // left out.
    EXPECT_EQ(Build(fault, {}, 22).result, -5);
    // The unit part needs room above 17; without it the unit is left out.
    EXPECT_EQ(Build(fault, {}, 32).result, -5);
    // An exact fit: 33 - 11 - 10 leaves the 12 characters needed, so the limit counts text only
    // and no closing zero.
    EXPECT_EQ(Build(fault, {}, 33).text, "FAULT (81) CENTRAL 3 MAINS FAULT ");
    // 28 - 11 = 17 is not above 17, so the unit is dropped and the fault text fits. Size 28 thus
    // succeeds where 32 fails, since 32 leaves 21, takes the unit in and then has only 11 left.
    const Built tight = Build(fault, {}, 28);
    EXPECT_EQ(tight.result, 1);
    EXPECT_EQ(tight.text, "FAULT (81) MAINS FAULT ");
}

TEST(MessageText, UnitPartByClassAndCentralCount)
{
    // With a single central its number says nothing, so it is left out; everything else stays at
    // the defaults used for the other column.
    Settings one;
    one.oneCentral = 1;
    struct UnitCase
    {
        std::vector<std::uint8_t> message;
        const char* several;
        const char* single;
    };
    // Control units and zones read the same under both settings. Loop 0 gives a bare LOOP only
    // with one central, and loop 201 is not named at all. Unit bytes 200 and 233 name nothing, and
    // the loop 7 that follows them is dropped as well.
    for (const UnitCase& c : std::vector<UnitCase>{
             {{120, 10, 203, 110}, "CENTRAL 3 OFF ", "CENTRAL OFF "},
             {{120, 10, 220, 110}, "CONTROL UNIT 4 OFF ", "CONTROL UNIT 4 OFF "},
             {{120, 152, 203, 7, 110}, "CENTRAL 3 LOOP 7 OFF ", "LOOP 7 OFF "},
             {{120, 152, 203, 0, 110}, "CENTRAL 3 OFF ", "LOOP OFF "},
             {{120, 152, 203, 201, 110}, "CENTRAL 3 OFF ", "OFF "},
             {{120, 152, 200, 7, 110}, "OFF ", "OFF "},
             {{120, 152, 233, 7, 110}, "OFF ", "OFF "},
             {{10, 150, 203, 7, 1, 2}, "FIRE ZONE 258 ", "FIRE ZONE 258 "},
         }) {
        EXPECT_EQ(Build(c.message).text, c.several);
        EXPECT_EQ(Build(c.message, one).text, c.single);
    }
}

TEST(MessageText, AddressFormats)
{
    struct AdrCase
    {
        // 255 marks a missing part: as firstSub there is no sub-address, as last there is no
        // range.
        int first, firstSub, last, lastSub;
        const char* formats[3];
    };
    // Format 1 shows the address alone, 2 adds the sub-address after a dot and 3 appends it
    // directly. A missing firstSub also hides lastSub, so 12 to 15.1 reads "12 - 15 " in every
    // format. A last address equal to the first, or 0, makes no range. First address 0 gives an
    // empty text, still with result 1.
    for (const AdrCase& c : std::vector<AdrCase>{
             {12, 3, 255, 255, {"12 ", "12.3 ", "123 "}},
             {12, 3, 15, 1, {"12 - 15 ", "12.3 - 15.1 ", "123 - 151 "}},
             {12, 255, 15, 1, {"12 - 15 ", "12 - 15 ", "12 - 15 "}},
             {12, 255, 255, 255, {"12 ", "12 ", "12 "}},
             {12, 3, 12, 4, {"12 ", "12.3 ", "123 "}},
             {12, 3, 0, 0, {"12 ", "12.3 ", "123 "}},
             {0, 0, 255, 255, {"", "", ""}},
         }) {
        for (int format = 1; format <= 3; ++format) {
            Settings s;
            s.addressFormat = static_cast<std::uint16_t>(format);
            std::string text;
            EXPECT_EQ(BuildAdrString(s, c.first, c.firstSub, c.last, c.lastSub, text), 1);
            // Formats count from 1, the array from 0.
            EXPECT_EQ(text, c.formats[format - 1]) << c.first << "." << c.firstSub << " format " << format;
        }
    }
}

namespace {

LocalTime At(int hour, int minute)
{
    // Only hour and minute vary; the remaining fields are the same for both test clocks.
    return {126, 12, 14, hour, minute, 0};
}

// Takes no arguments so that it can be put into Settings::clock; the fixed time keeps the expected
// countdown independent of when the test runs.
LocalTime TwentyPastMidnight()
{
    return At(0, 20);
}

LocalTime TwentyToTwo()
{
    return At(1, 40);
}

} // namespace

TEST(MessageText, CountdownOfSupervisionAndAlarmDelay)
{
    // The closing bytes 1, 30 are the time shown, 90 minutes; 0, 0 before them is midnight, where
    // the count starts.
    const std::vector<std::uint8_t> supervise = {120, 120, 203, 95, 0, 0, 1, 30};
    // With default settings nothing is counted down: the time is printed as it came, after the
    // word ON.
    EXPECT_EQ(Build(supervise).text, "CENTRAL 3 ALARM DELAY SUPERVISE OFF (ON 01:30) ");

    Settings counting;
    counting.installation = 2;
    counting.clock = TwentyPastMidnight;
    // At 00:20 there are 90 - 20 = 70 minutes left, printed as 01:10, and the word changes to OFF.
    EXPECT_EQ(Build(supervise, counting).text, "CENTRAL 3 ALARM DELAY SUPERVISE OFF (OFF 01:10) ");
    counting.clock = TwentyToTwo; // 100 minutes of 90 gone
    // The remainder would be 90 - 100 = -10, but the text stops at one minute and shows neither
    // zero nor a negative time.
    EXPECT_EQ(Build(supervise, counting).text, "CENTRAL 3 ALARM DELAY SUPERVISE OFF (OFF 00:01) ");
}
