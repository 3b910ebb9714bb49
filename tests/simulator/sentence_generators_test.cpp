/*
 * Pins the exact text of the simulated NMEA sentences to known lines. The fixture builds one
 * generator object on scripted random values, and At() moves its state to a chosen offset in a
 * 20-minute period before the wave-driven formats are called. Other formats depend on their
 * arguments, on the random value or on counts kept between calls, so in those last tests the order
 * of the calls is part of the input.
 */
#include "simulator/sentence_generators.h"

#include "scripted_random.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kPeriod = 1200000; // 20 minutes

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

class SentenceGeneratorsTest : public testing::Test
{
protected:
    // Declared before gen, which is constructed from it: members are built in the order of
    // declaration and destroyed in reverse.
    ScriptedRandom random;
    CSentenceGenerators gen{random};
    const CTimeValue start{1999, 9, 30, 18, 0, 0, 0};

    // Puts the generators at offset ms into a 20-minute period.
    void At(std::int64_t offset)
    {
        // The waves are updated last, once period and offset are both set. The offset is also
        // added to the start time, so 372345 ms gives the clock time 18:06:12.345.
        gen.State().SetPeriod(Ms(kPeriod));
        gen.State().SetStep(Ms(offset), start + Ms(offset));
        gen.State().SimUpdateWaves();
    }
};

// One sentence kind with its expected text at two offsets. 372345 / 1200000 is 0.3103, the f of
// the second text. GLL and GGA take no time argument and print the one given to SetStep.
struct Golden
{
    const char* kind;
    std::function<std::string(CSentenceGenerators&, CTimeValue)> format;
    const char* atStart;  // offset 0: f = 0
    const char* atOffset; // offset 372345 ms: f = 0.31
};

// Some values check each other: in VTG 32.249 knots times 1.852 is 59.725 km/h, and the HDG
// heading 347.240 less 1.000 west is the HDT heading 346.240.
const Golden kGolden[] = {
    {"GNS", [](CSentenceGenerators& g, CTimeValue t) { return g.FormatSimGns(t); },
     "GNS,180000.00,9000.00,S,00000.00,E,NN,00,10.000,,,,\n",
     "GNS,180612.34,8138.45,S,12341.50,E,DD,37,16.621,,,,\n"},
    {"GLL", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimGll(); },
     "GLL,9000.00,S,00000.00,E,180000.00,A,A\n", "GLL,8138.45,S,12341.50,E,180612.34,V,D\n"},
    {"GGA", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimGga(); },
     "GGA,180000.00,9000.00,S,00000.00,E,0,00,10.000,,,,,,\n",
     "GGA,180612.34,8138.45,S,12341.50,E,2,37,16.621,,,,,,\n"},
    {"HDG", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimHdg(); },
     "HDG,180.000,0.000,E,0.000,E\n", "HDG,347.240,1.000,W,0.000,E\n"},
    {"HDT", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimHdt(); }, "HDT,180.000,T\n",
     "HDT,346.240,T\n"},
    {"RSA", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimRsa(); }, "RSA,5.000,A,-5.000,A\n",
     "RSA,83.974,V,73.974,V\n"},
    {"HTC", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimHtc(); },
     "HTC,A,0.000,R,M,,0.000,,,,,,,\n", "HTC,V,78.974,R,S,,65.038,,,,,,,\n"},
    {"HTD", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimHtd(); },
     "HTD,A,0.000,R,M,,0.000,,,,,,,,A,,,\n", "HTD,V,78.974,R,S,,65.038,,,,,,,,V,,,\n"},
    {"ZDA", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimZda(); },
     "ZDA,180000.00,30,09,1999,,\n", "ZDA,180612.34,30,09,1999,,\n"},
    {"VTG", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimVtg(); },
     "VTG,180.000,T,180.000,M,32.249,N,59.725,K,A\n", "VTG,346.240,T,346.240,M,69.594,N,128.887,K,D\n"},
    {"VBW", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimVbw(); },
     "VBW,30.000,8.000,A,32.000,4.000,A\n", "VBW,67.164,1.151,V,69.164,7.716,V\n"},
    {"MWV", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimMwv(); }, "MWV,180.000,R,50.000,K,A\n",
     "MWV,53.942,T,46.923,K,V\n"},
    {"DPT", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimDpt(); }, "DPT,6.000,10.6\n",
     "DPT,18.419,10.6\n"},
    {"DBK", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimDbk(); },
     "DBK,6.000,f,6.000,M,6.000,F\n", "DBK,18.419,f,18.419,M,18.419,F\n"},
    {"DBS", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimDbs(); },
     "DBS,6.000,f,6.000,M,6.000,F\n", "DBS,18.419,f,18.419,M,18.419,F\n"},
    {"DBT", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimDbt(); },
     "DBT,6.000,f,6.000,M,6.000,F\n", "DBT,18.419,f,18.419,M,18.419,F\n"},
    {"XDR angle", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimXdrAngle(); },
     "XDR,A,0.000,D,Angle data\n", "XDR,A,-247.383,D,Angle data\n"},
    {"XDR generic", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimXdrGeneric(); },
     "XDR,G,0.000,,Generic data\n", "XDR,G,-61845.866,,Generic data\n"},
    {"XDR T", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimXdrMulti('T'); },
     "XDR,T,0.000,R,Tacho data,S,0,,Switch,G,0.000000,,Generic\n",
     "XDR,T,-3435.881,R,Tacho data,S,0,,Switch,G,-34.358814,,Generic\n"},
    {"XDR P", [](CSentenceGenerators& g, CTimeValue) { return g.FormatSimXdrMulti('P'); },
     "XDR,P,0.000,R,XDRP data,S,0,,Switch,G,0.000000,,Generic\n",
     "XDR,P,-3435.881,R,XDRP data,S,0,,Switch,G,-34.358814,,Generic\n"},
};

TEST_F(SentenceGeneratorsTest, EveryKindAtTwoPointsOfTheWave)
{
    for (const Golden& g : kGolden) {
        At(0);
        EXPECT_EQ(g.format(gen, start), g.atStart) << g.kind << " at f = 0";
        At(372345);
        EXPECT_EQ(g.format(gen, start + Ms(372345)), g.atOffset) << g.kind << " at f = 0.31";
    }
}

TEST_F(SentenceGeneratorsTest, RevolutionsFollowRecordIndexAndCycle)
{
    // Only the period is set, as the offset is the last argument. The last two calls differ in the
    // second argument alone: 2 gives E and 3 gives S, with the same values.
    gen.State().SetPeriod(Ms(kPeriod));
    EXPECT_EQ(gen.FormatSimRpm(0, 0, 0, 0), "RPM,E,0,-6000.000,500.000,V\n");
    EXPECT_EQ(gen.FormatSimRpm(0, 0, 0, 372345), "RPM,E,0,-12183.835,-1027.742,V\n");
    EXPECT_EQ(gen.FormatSimRpm(1, 1, 1, 372345), "RPM,S,1,2985.974,1006.432,V\n");
    EXPECT_EQ(gen.FormatSimRpm(2, 2, 2, 372345), "RPM,E,2,-12874.039,-3412.954,A\n");
    EXPECT_EQ(gen.FormatSimRpm(2, 3, 2, 372345), "RPM,S,2,-12874.039,-3412.954,A\n");
}

TEST_F(SentenceGeneratorsTest, PastThePeriodEndEveryLetterIsTheLast)
{
    At(kPeriod + 999);
    // Both sentences carry the letter or number at the same place after the position.
    EXPECT_EQ(gen.FormatSimGns(start).substr(35, 3), "SS,");
    // The fields before this one have fixed widths: with their commas, 4 + 10 + 8 + 2 + 9 + 2 = 35
    // characters.
    EXPECT_EQ(gen.FormatSimGga().substr(35, 2), "8,"); // fix quality clamped to 8
    const std::string gll = gen.FormatSimGll();
    EXPECT_EQ(gll.substr(gll.size() - 4), "V,N\n");
    EXPECT_NE(gen.FormatSimMwv().find(",T,"), std::string::npos);
    EXPECT_NE(gen.FormatSimMwv().find(",N,V\n"), std::string::npos);
    // The R after the rudder angle is followed by the mode letter, so an R before an empty field
    // can only be the mode itself.
    EXPECT_NE(gen.FormatSimHtc().find(",R,,"), std::string::npos); // steering mode "R"
}

TEST_F(SentenceGeneratorsTest, AlarmConditionsSpellTheCycleCounter)
{
    const CTimeValue t = start + Ms(372345);
    // Cycle counter 1, 2, 3 over a cycle of three records.
    const char* expected[] = {
        "ALR,180612.34,001,A,A,Alarm 1\n", "ALR,180612.34,002,V,A,Alarm 2\n",
        "ALR,180612.34,003,V,A,Alarm 3\n", "ALR,180612.34,001,V,V,Alarm 1\n",
        "ALR,180612.34,002,A,V,Alarm 2\n", "ALR,180612.34,003,V,V,Alarm 3\n",
        "ALR,180612.34,001,A,A,Alarm 1\n", "ALR,180612.34,002,A,A,Alarm 2\n",
        "ALR,180612.34,003,V,A,Alarm 3\n",
    };
    // The counter is no argument, so the generator has to follow it across the calls, which must
    // run in order. Alarm n shows bit n - 1 of it: counter 2 is binary 010, giving V, A, V for
    // alarms 1 to 3. The field after the condition is A for counters 1 and 3 and V for 2.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(gen.FormatSimAlarm(i % 3, t, i % 3 + 1), expected[i]) << i;
    }
}

TEST_F(SentenceGeneratorsTest, SwitchIsARunningLightOnceTheCycleIsLearned)
{
    std::string states;
    // Three cycles of three positions. In the first, the length of the cycle is not yet known and
    // all stay 0; then cycle 1 lights position 1 (010) and cycle 2 lights position 2 (001).
    for (int i = 0; i < 9; ++i) {
        states += gen.FormatSimXdrSwitch(i % 3, i / 3) == "XDR,S,1,,Swich data\n" ? '1' : '0';
    }
    EXPECT_EQ(states, "000010001");
}

TEST_F(SentenceGeneratorsTest, SingleSwitchPositionStaysOff)
{
    // With a cycle of one record there is no other position to run to, and the light stays off
    // after the first cycle too.
    for (int cycle = 0; cycle < 5; ++cycle) {
        EXPECT_EQ(gen.FormatSimXdrSwitch(0, cycle), "XDR,S,0,,Swich data\n");
    }
}

TEST_F(SentenceGeneratorsTest, MultiTransducerSwitchIsTheRandomValuesLowestBit)
{
    At(0);
    random.values = {7, 6};
    EXPECT_EQ(gen.FormatSimXdrMulti('V'), "XDR,V,0.000,R,XDRV data,S,1,,Switch,G,0.000000,,Generic\n");
    EXPECT_EQ(gen.FormatSimXdrMulti('C'), "XDR,C,0.000,R,XDRC data,S,0,,Switch,G,0.000000,,Generic\n");
}

TEST_F(SentenceGeneratorsTest, PxovqRowFollowsTheRandomValue)
{
    const struct
    {
        int random;
        const char* line;
    } cases[] = {
        {0, "PXOVQ,000040.00,004,A,V,2A5BC90155\n"},       {3276, "PXOVQ,000040.00,004,A,V,2A5BC90155\n"},
        {3277, "PXOVQ,000040.00,004,A,V,2A41C93E4108\n"},  {32766, "PXOVQ,000111.00,002,A,V\n"},
        {32767, "PXOVQ,000119.00,003,V,A,20AA011E0021\n"},
    };
    // The cases fit value * 10 / 32767 rounded down: 3276 gives 0, 3277 gives 1, 32766 gives 9,
    // and only 32767 reaches 10, a row of its own.
    for (const auto& c : cases) {
        random.values = {c.random};
        EXPECT_EQ(gen.FormatSimPxovq(), c.line) << c.random;
    }
}

TEST_F(SentenceGeneratorsTest, PabbRowsRunInTurnAndStartAgain)
{
    std::vector<std::string> rows;
    // The row depends on the number of earlier calls. 56 calls go past one round of 54: call 53
    // repeats the text of row 1, call 54 is row 0 again and call 55 is row 1.
    for (int i = 0; i < 56; ++i) {
        rows.push_back(gen.FormatSimPabb());
    }
    EXPECT_EQ(rows[0], "PABBA,115214,0000000000000000000000000000000000000000000000000000000000000000\n");
    EXPECT_EQ(rows[1], "PABBD,115214,0.07,52.96,-55.04,-55.41,0.08,-0.30,0.12,0.00,0.00,27.06\n");
    EXPECT_EQ(rows[3], "PABBE,115214,0.03,56.76,-52.04,-53.41,0.28,-2.30,2.12,2.00,0.02,25.26\n");
    EXPECT_EQ(rows[18], "PABBB,115214,000000B0000000B0000000B0000000B0000000B0000000B0000000B000000000\n");
    EXPECT_EQ(rows[52], "PABBC,115424,800000C1000000C1000000C1000000C1000000C1000000C1000000C100000001\n");
    EXPECT_EQ(rows[53], rows[1]);
    EXPECT_EQ(rows[54], rows[0]);
    EXPECT_EQ(rows[55], rows[1]);
}

} // namespace
