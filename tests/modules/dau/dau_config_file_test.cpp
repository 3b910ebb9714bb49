/*
 * Reads DAU configuration texts with CDauReader and turns each resulting input into one line of
 * text, so that whole files can be compared as lists of strings. Each read uses a fresh reader, so
 * cases share no state. The tests cover the three line ends, damage that has to reject the whole
 * file, odd forms that are accepted with a fixed result, and a large generated file.
 */
#include "modules/dau/dau_reader.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Both numbers lie outside the range of a char, so they can't collide with a transducer letter
// used as a type.
constexpr int kAlarm = 1000;
constexpr int kDoor = 2000;

std::string Fixture()
{
    return ReadFileBytes(std::filesystem::path(ZNR_TEST_DATA) / "dau" / "dauconfig.txt");
}

std::string TypeText(int type)
{
    // A type that is neither alarm nor door is shown as its letter: 67 gives 'C'.
    return type == kAlarm ? "ALR" : type == kDoor ? "DOOR" : std::string("'") + char(type) + "'";
}

// "main/sub [name] {description} type flags: raw>value ..." for each input read (A analog, I
// inverted); "failed" when the read fails.
Strings Read(const std::string& text)
{
    // An analog input's type stands for its transducer letter.
    CDauReader reader({[](char transducer) { return int(transducer); }, kAlarm, kDoor});
    // A failed read that still holds inputs gets its own text, so a test expecting "failed" also
    // proves that nothing was kept.
    if (!reader.Read(text)) {
        return reader.GetFunctions().empty() ? Strings{"failed"} : Strings{"failed with inputs"};
    }
    Strings out;
    for (const CDauCalFunc& input : reader.GetFunctions()) {
        std::string text = std::to_string(input.mainSource) + "/" + std::to_string(input.subSource) + " [" +
                           input.name + "] {" + input.description + "} " + TypeText(input.outputType) +
                           (input.analog ? " A" : "") + (input.invert ? " I" : "") + ":";
        for (const CDauCalPoint& point : input.points) {
            // Tenfold and cut to whole numbers, so one decimal survives: the point 20.0,100.0
            // reads 200>1000.
            text += " " + std::to_string(int(point.raw * 10)) + ">" + std::to_string(int(point.value * 10));
        }
        out.push_back(text);
    }
    return out;
}

// The descriptions keep their leading blank, as the reader trims names but not descriptions.
const Strings kFixtureInputs = {
    "1/2 [Generic data] { Sea water temperature} 'C' A: 0>0 200>1000",
    "1/2 [Door 1] {Engine room door} DOOR:", "1/2 [Alarm 2] { Bilge alarm} ALR I:"};

// A unit block of main 1, sub 2 around the given input lines.
std::string Unit(const std::string& inputs)
{
    // This END closes the unit. An analog input brings its own END, so such a unit finishes with
    // two in a row.
    return "NMEA DAU,1,2,0,IIXDR,0,0,0,0,0\n" + inputs + "END\n";
}

TEST(DauConfigFile, TheFixtureReadsAlikeInEveryLineEnd)
{
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    // A lone carriage return has to count as a full line end, since all three forms must give the
    // same list.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        EXPECT_EQ(Read(WithLineEnds(fixture, lineEnd)), kFixtureInputs) << int(lineEnd[0]);
    }
}

TEST(DauConfigFile, DamagedFilesFailAsAWholeAndKeepNoInput)
{
    const std::string fixture = Fixture();
    struct Case
    {
        const char* name;
        std::string text;
    };
    // A valid input block, so that the cases using it are damaged in one other place only.
    const std::string analog = "ANALOGIN T1,Temperature,C\nPOINT 0.0,0.0\nEND\n";
    // The first case stops before the first digital input and so lacks the END of its unit. The
    // case without a line end drops just the last character of a valid unit.
    const Case cases[] = {
        {"cut inside a unit block", fixture.substr(0, fixture.find("DIGITALIN"))},
        {"a blank after the last number of a NMEA line",
         "NMEA DAU,1,2,0,IIXDR,0,0,0,0,0 \n" + analog + "END\n"},
        {"a blank after a comma of a NMEA line", "NMEA DAU, 1,2,0,IIXDR,0,0,0,0,0\n" + analog + "END\n"},
        {"a blank before a type number", Unit("DIGITALIN D1,Door, 1,H\n")},
        {"a 0 where a real is needed", Unit("ANALOGIN T1,Temperature,C\nPOINT 0,0.0\nEND\n")},
        {"a 1.0 where an integer is needed", "FORMATVERSION 1.0,0\n"},
        {"ANALOGIN straight before END", Unit("ANALOGIN T1,Temperature,C\nEND\n")},
        {"a unit block without inputs", "NMEA DAU,1,2,0,IIXDR,0,0,0,0,0\nEND\n"},
        {"END outside a block", "END\n"},
        {"no line end after the last END", Unit(analog).substr(0, Unit(analog).size() - 1)},
        {"a digital input of three fields", Unit("DIGITALIN D1,Door,1\n")},
    };
    for (const Case& c : cases) {
        // Each damaged text follows the complete fixture, so the good inputs read before the
        // damage have to be dropped as well.
        EXPECT_EQ(Read(fixture + c.text), Strings{"failed"}) << c.name;
    }
}

TEST(DauConfigFile, PinnedForms)
{
    const std::string seventy(70, 'x');
    // The name's field is a blank and 70 letters; cut to 63 characters and trimmed it keeps 62.
    // The description has no blank in front and keeps 63.
    const std::string cut(63, 'x');
    struct Case
    {
        const char* name;
        std::string text;
        Strings inputs;
    };
    // Transducer and level are taken from the first character of their field: " C" gives a blank,
    // " H" is not H and so inverts, and "Hx" counts as H. Empty lines make an analog block valid
    // without points, while END straight after ANALOGIN fails.
    const Case cases[] = {
        {"an empty file", "", {}},
        {"a type number without blanks",
         Unit("DIGITALIN D1,Door: front,1,H\n"),
         {"1/2 [D1] {Door: front} DOOR:"}},
        {"a transducer with a leading blank",
         Unit("ANALOGIN T1,Temperature, C\nPOINT 0.0,0.0\nEND\n"),
         {"1/2 [T1] {Temperature} ' ' A: 0>0"}},
        {"a level with a leading blank",
         Unit("DIGITALIN D1,Door,0, H\nDIGITALIN D2,Door,0,Hx\n"),
         {"1/2 [D1] {Door} ALR I:", "1/2 [D2] {Door} ALR:"}},
        {"an analog block of empty lines",
         Unit("ANALOGIN T1,Temperature,V\n\n\nEND\n"),
         {"1/2 [T1] {Temperature} 'V' A:"}},
        {"a comment ends a POINT line",
         Unit("ANALOGIN T1,T,C\nPOINT 1.0,2.0# a remark, 3\nEND\n"),
         {"1/2 [T1] {T} 'C' A: 10>20"}},
        {"texts of 70 characters keep 63",
         Unit("ANALOGIN " + seventy + "," + seventy + "," + seventy + "\n\nEND\n"),
         // The name's text starts with the blank after the keyword, which is cut with it and then trimmed.
         {"1/2 [" + cut.substr(1) + "] {" + cut + "} 'x' A:"}},
        {"a keyword inside a text is text",
         Unit("DIGITALIN END,NMEA POINT,1,H\n"),
         {"1/2 [END] {NMEA POINT} DOOR:"}},
        {"units keep their numbers until the next",
         Unit("DIGITALIN D1,a,0,H\n") + "NMEA DAU,3,4,0,IIXDR,0,0,0,0,0\nDIGITALIN D1,b,0,H\n\nEND\n",
         {"1/2 [D1] {a} ALR:", "3/4 [D1] {b} ALR:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.inputs) << c.name;
    }
}

TEST(DauConfigFile, AGeneratedFileOfTwentyThousandLinesReads)
{
    std::string text = "FILEID generated\nNMEA DAU,1,2,0,IIXDR,0,0,0,0,0\n";
    int lines = 2;
    int inputs = 0;
    // An analog input adds 8 lines and a digital one 1. From 2 lines, 2222 pairs of 9 reach
    // exactly 20000, which makes 4444 inputs.
    while (lines < 20000) {
        if (inputs % 2 == 0) {
            text += "ANALOGIN T" + std::to_string(inputs) + ",Temperature,C\n";
            for (int k = 0; k < 6; ++k) {
                // The ".0" is needed because a whole number is rejected where a real is expected;
                // k = 2 gives "POINT 2.0,6.0".
                text += "POINT " + std::to_string(k) + ".0," + std::to_string(k * 3) + ".0\n";
            }
            text += "END\n";
            lines += 8;
        } else {
            text += "DIGITALIN D" + std::to_string(inputs) + ",Door,1,H\n";
            ++lines;
        }
        ++inputs;
    }
    text += "END\n";
    CDauReader reader({[](char) { return 1; }, kAlarm, kDoor});
    ASSERT_TRUE(reader.Read(text));
    ASSERT_EQ(reader.GetFunctions().size(), std::size_t(inputs));
    // Holds only while the loop ends on a digital input, here D4443. Another line limit or block
    // size may end it on an analog one, named with T.
    EXPECT_EQ(reader.GetFunctions().back().name, "D" + std::to_string(inputs - 1));
}

} // namespace
