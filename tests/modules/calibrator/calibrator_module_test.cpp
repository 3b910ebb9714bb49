/*
 * Tests the calibrator module from its file to the events. OnVdbOpened reads the calibration file
 * of the VDB and adds filter records, after which a matching reading comes out followed by a
 * calibrated copy under a SIXNET type; OnVdbClosed removes the records. Each test therefore writes
 * its file first, loads it, and then compares the events of a sentence as strings of type, name
 * and value.
 */
#include "support/calibration_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::string Fixture()
{
    return ReadFileBytes(std::filesystem::path(ZNR_TEST_DATA) / "calibrator" / "vdrcalibr.txt");
}

// One ANALOGIN block of main 1 and the given sub source.
std::string Block(int sub, const std::string& letters, const std::string& points)
{
    // The 4.0 and 20.0 do not limit what is calibrated: a later test gets a copy for a reading of
    // 1, because its points run from 0.0 to 2.0.
    return "ANALOGIN 1," + std::to_string(sub) + ",1,4,20,4.0,20.0," + letters + "\n" + points +
           "SIXNET_OUTPUT_RANGE 0,4095\n";
}

using CalibratorModule = CalibrationWorld;

TEST_F(CalibratorModule, ReadingsInsideATableGetACalibratedCopyAndOthersNone)
{
    WriteVdbFile("calibrator/vdrcalibr.txt", Fixture());
    ASSERT_TRUE(calibrator->OnVdbOpened());
    struct Case
    {
        int sub;
        const char* sentence;
        Strings values;
    };
    // Sub source 2 has the points 4 > -20 and 20 > 100, so 12 gives -20 + 8 / 16 * 120 = 40 and 8
    // gives 10. Both end points belong to the table, while 3.9 and 20.1 lie outside and get no
    // copy. Sub source 4 has no function, and a heading is not a transducer reading.
    const Case cases[] = {
        {2, "IIXDR,C,12.0,C,T1", {"XDRC[T1]=12", "SIXNET_T[T1]=40"}},
        {2, "IIXDR,C,4,C,T1", {"XDRC[T1]=4", "SIXNET_T[T1]=-20"}},
        {2, "IIXDR,C,20,C,T1", {"XDRC[T1]=20", "SIXNET_T[T1]=100"}},
        {2, "IIXDR,C,3.9,C,T1", {"XDRC[T1]=3.9"}},
        {2, "IIXDR,C,20.1,C,T1", {"XDRC[T1]=20.1"}},
        // Any transducer reading of the source is calibrated by the table.
        {2, "IIXDR,P,8,B,P1", {"XDRP[P1]=8", "SIXNET_T[P1]=10"}},
        // A switch reading is one byte and so is its copy.
        {3, "IIXDR,S,1,,V1", {"XDRS[V1]=1", "SIXNET_S[V1]=1"}},
        {3, "IIXDR,S,0,,V1", {"XDRS[V1]=0", "SIXNET_S[V1]=0"}},
        {4, "IIXDR,C,12.0,C,T1", {"XDRC[T1]=12"}},
        {2, "IIHDT,12.0,T", {"HDT_TH[]=12"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Values(1, c.sub, c.sentence), c.values) << c.sentence;
    }
}

TEST_F(CalibratorModule, ASinglePointCalibratesNothingAndEqualRawValuesEndAFunction)
{
    // For sub source 2 the first function has a single point, and the second ends at its repeated
    // raw value 0.0, before the point at 10.0. That leaves the P,B function, which turns 5 into
    // 0.5. Sub source 3 has a single point and gets no copy even for a reading equal to it.
    WriteVdbFile("calibrator/vdrcalibr.txt",
                 Block(2, "C,C", "POINT 5.0,0.0,50.0\n") +
                     Block(2, "C,C", "POINT 0.0,0.0,0.0\nPOINT 0.0,0.0,7.0\nPOINT 10.0,0.0,100.0\n") +
                     Block(3, "C,C", "POINT 5.0,0.0,50.0\n") +
                     Block(2, "P,B", "POINT 0.0,0.0,0.0\nPOINT 10.0,0.0,1.0\n"));
    ASSERT_TRUE(calibrator->OnVdbOpened());
    EXPECT_EQ(Values(1, 2, "IIXDR,C,5,C,T1"), (Strings{"XDRC[T1]=5", "SIXNET_B[T1]=0.5"}));
    EXPECT_EQ(Values(1, 3, "IIXDR,C,5,C,T1"), (Strings{"XDRC[T1]=5"}));
}

TEST_F(CalibratorModule, TheLetterPairChoosesTheOutputType)
{
    // The two lists run in parallel. The pairs from C,F on have no type of their own and fall back
    // to SIXNET_G; c,c and R,L differ from C,C and R,l only in case, so case counts.
    const Strings pairs = {"C,C", "A,D", "D,M", "F,H", "N,N", "P,P", "P,B", "R,l", "T,R", "H,P",
                           "V,M", "U,V", "I,A", "S,",  "G,",  "C,F", "c,c", "R,L", "S,S", "X,Y"};
    const Strings types = {"SIXNET_T", "SIXNET_A", "SIXNET_L", "SIXNET_Q", "SIXNET_N", "SIXNET_P", "SIXNET_B",
                           "SIXNET_F", "SIXNET_R", "SIXNET_H", "SIXNET_V", "SIXNET_U", "SIXNET_C", "SIXNET_S",
                           "SIXNET_G", "SIXNET_G", "SIXNET_G", "SIXNET_G", "SIXNET_G", "SIXNET_G"};
    std::string file;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        // Each pair gets its own sub source, and two points, since a single one would calibrate
        // nothing.
        file += Block(int(k) + 1, pairs[k], "POINT 0.0,0.0,0.0\nPOINT 2.0,0.0,2.0\n");
    }
    WriteVdbFile("calibrator/vdrcalibr.txt", file);
    ASSERT_TRUE(calibrator->OnVdbOpened());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        // The same G reading goes to every source, so a difference in type can only come from the
        // table's letters.
        const Strings values = Values(1, int(k) + 1, "IIXDR,G,1,,G1");
        ASSERT_EQ(values.size(), 2u) << pairs[k];
        EXPECT_EQ(values[1].substr(0, values[1].find('[')), types[k]) << pairs[k];
    }
    const IEventTypes& registry = root.eventTypes;
    const int temperature = registry.FindByName("SIXNET_T");
    EXPECT_STREQ(registry.GetDescription(temperature), "Temperature");
    EXPECT_STREQ(registry.GetUnitCodeOf(temperature), "DEG_C");
    EXPECT_EQ(registry.GetRecordIntB(registry.FindByName("SIXNET_S")), VALUE_LOG);
    EXPECT_EQ(registry.GetBaseType(temperature), 0);
    EXPECT_NE(root.channelTypes.FindType("SIXNET"), 0);
}

TEST_F(CalibratorModule, EachLoadLeavesOneRecordPerFunctionAndClosingLeavesNone)
{
    EXPECT_FALSE(calibrator->OnVdbOpened()) << "no copy in the VDB";
    EXPECT_EQ(root.filter.GetCount(), 0u);
    EXPECT_FALSE(calibrator->InstallVdbConfiguration()) << "no recorder file";

    WriteRecorderFile("vdrcalibr.txt", Fixture());
    // Installing copies the recorder's file into the VDB and loads it at once.
    ASSERT_TRUE(calibrator->InstallVdbConfiguration());
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(vdb.directory) / "calibrator" / "vdrcalibr.txt"),
              Fixture());
    EXPECT_EQ(root.filter.GetCount(), 2u);
    // Repeated rounds would show records piling up if closing left one behind or loading added one
    // twice.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(calibrator->OnVdbClosed());
        EXPECT_EQ(root.filter.GetCount(), 0u);
        EXPECT_EQ(Values(1, 2, "IIXDR,C,12.0,C,T1"), Strings{"XDRC[T1]=12"});
        ASSERT_TRUE(calibrator->OnVdbOpened());
        EXPECT_EQ(root.filter.GetCount(), 2u) << round;
        EXPECT_EQ(Values(1, 2, "IIXDR,C,12.0,C,T1"), (Strings{"XDRC[T1]=12", "SIXNET_T[T1]=40"}));
    }

    // A damaged copy loads nothing and leaves no record behind.
    WriteVdbFile("calibrator/vdrcalibr.txt", Fixture() + "POINT 1.0\n");
    // The fixture's two functions come before the damaged line, but they must not be loaded
    // either.
    EXPECT_FALSE(calibrator->OnVdbOpened());
    EXPECT_EQ(root.filter.GetCount(), 0u);
    EXPECT_EQ(Values(1, 2, "IIXDR,C,12.0,C,T1"), Strings{"XDRC[T1]=12"});
    EXPECT_EQ(calibrator->GetConfigFiles(), "xtracfg\\vdrcalibr.txt");
    EXPECT_FALSE(calibrator->StoreConfiguration(vdb.directory));
}

} // namespace
