/*
 * Checks how XDR readings of configured DAU inputs gain a second event with a type and value of
 * their own, and how the source tree labels them. A test writes the configuration file, opens the
 * module and runs single sentences, comparing the recorded value and its copy. The records in the
 * root's filter are shared with the calibrator module, so their count shows what each opening,
 * closing or failed load leaves behind.
 */
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "support/calibration_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Unit 1/2: analog inputs T1 (temperature, 0 -> 0, 20 -> 100) and T2 (pressure, one point), a door
// switch kept as read and an alarm switch inverted.
const std::string kConfig = "NMEA DAU,1,2,0,IIXDR,0,0,0,0,0\r\n"
                            "ANALOGIN T1,TT01: Sea water temperature,C\r\n"
                            "POINT 0.0,0.0\r\nPOINT 20.0,100.0\r\nEND\r\n"
                            "ANALOGIN T2,Lube oil pressure,P\r\nPOINT 3.0,7.0\r\nEND\r\n"
                            "DIGITALIN D1,Engine room door,1,H\r\n"
                            "DIGITALIN A1,Bilge alarm,0,L\r\n"
                            "END\r\n";

class DauModule : public CalibrationWorld
{
protected:
    // The label the source tree shows for the source of the given type below the index element of the
    // main and sub source and the name, through the type's sub-name callback.
    std::string Label(int main, int sub, const std::string& name, const char* type)
    {
        // The index stays 0 unless an element of that name is found, so a sentence with the name
        // has to be run before its label is asked for.
        CSourceAddress address{main, sub, 0, root.eventTypes.FindByName(type)};
        for (const auto& mainSource : root.dispatcher.Mains()) {
            for (const auto& subSource : mainSource->Subs()) {
                for (const auto& element : subSource->Indexes()) {
                    if (mainSource->GetNumber() == main && subSource->GetNumber() == sub &&
                        element->GetName() == name) {
                        address.index = element->GetNumber();
                    }
                }
            }
        }
        CESrc* source = root.dispatcher.GetOrCreateEventSource(address);
        std::string text;
        // The callback belongs to the event type and gets the source, from which it works out the
        // text.
        root.eventTypes.GetRecord(address.eventType)->subName(text, source);
        return text;
    }
};

TEST_F(DauModule, ConfiguredReadingsGetTypedCopies)
{
    WriteVdbFile("dau/dauconfig.txt", kConfig);
    ASSERT_TRUE(dau->OnVdbOpened());
    struct Case
    {
        int sub;
        const char* sentence;
        Strings values;
    };
    // T1 follows the line through its two points and continues it beyond them: 10 gives 50, 30
    // gives 150 and -2 gives -10. T2 has a single point, which sets no slope, so 12.5 stays 12.5.
    // D1 keeps its value and A1 swaps 0 and 1.
    const Case cases[] = {
        {2, "IIXDR,G,10,,T1", {"XDRG[T1]=10", "EV_DAU_XDR_C[T1]=50"}},
        {2, "IIXDR,G,30,,T1", {"XDRG[T1]=30", "EV_DAU_XDR_C[T1]=150"}},
        {2, "IIXDR,G,-2,,T1", {"XDRG[T1]=-2", "EV_DAU_XDR_C[T1]=-10"}},
        {2, "IIXDR,G,12.5,,T2", {"XDRG[T2]=12.5", "EV_DAU_XDR_P[T2]=12.5"}},
        {2, "IIXDR,S,1,,D1", {"XDRS[D1]=1", "EV_DAU_XDR_DOOR[D1]=1"}},
        {2, "IIXDR,S,0,,D1", {"XDRS[D1]=0", "EV_DAU_XDR_DOOR[D1]=0"}},
        {2, "IIXDR,S,1,,A1", {"XDRS[A1]=1", "EV_DAU_XDR_ALR[A1]=0"}},
        {2, "IIXDR,S,0,,A1", {"XDRS[A1]=0", "EV_DAU_XDR_ALR[A1]=1"}},
        // A digital input read as an analog reading keeps the value, under its own type.
        {2, "IIXDR,G,1,,D1", {"XDRG[D1]=1", "EV_DAU_XDR_DOOR[D1]=1"}},
        // Names of the configured source that no input has.
        {2, "IIXDR,G,4.5,,Other", {"XDRG[Other]=4.5", "EV_DAU_XDR_G[Other]=4.5"}},
        {2, "IIXDR,S,1,,Other", {"XDRS[Other]=1", "EV_DAU_XDR_S[Other]=1"}},
        // Names match case by case; other types and sources are left alone.
        {2, "IIXDR,G,10,,t1", {"XDRG[t1]=10", "EV_DAU_XDR_G[t1]=10"}},
        {2, "IIXDR,C,10,C,T1", {"XDRC[T1]=10"}},
        {3, "IIXDR,G,10,,T1", {"XDRG[T1]=10"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Values(1, c.sub, c.sentence), c.values) << c.sentence;
    }
}

TEST_F(DauModule, TheSourceTreeNamesInputsByTheirDescriptionsLoadingTheFileOnDemand)
{
    WriteVdbFile("dau/dauconfig.txt", kConfig);
    // The names are asked for before the VDB's opening has loaded the file.
    Values(1, 2, "IIXDR,G,10,,T1");
    // Creates the index element for a name without an input, which the second label below needs.
    Values(1, 2, "IIXDR,G,10,,Other");
    // Of the description "TT01: Sea water temperature" only the part after the colon is shown,
    // with its blank. A name without an input appears in angle brackets.
    EXPECT_EQ(Label(1, 2, "T1", "EV_DAU_XDR_C"), " Sea water temperature");
    EXPECT_EQ(Label(1, 2, "Other", "EV_DAU_XDR_G"), "<Other>");
    EXPECT_EQ(root.filter.GetCount(), 4u);
    ASSERT_TRUE(dau->OnVdbOpened());
    // Opening after the load on demand leaves the count at 4, so the records are not added a
    // second time.
    EXPECT_EQ(root.filter.GetCount(), 4u);
    std::string text;
    // Given a sub source in place of a single input's source, the callback answers with a row of
    // dashes.
    root.eventTypes.GetRecord(root.eventTypes.FindByName("EV_DAU_XDR_C"))
        ->subName(text, root.dispatcher.GetOrCreateSub(1, 2));
    EXPECT_EQ(text, "-------------");

    EXPECT_TRUE(dau->OnVdbClosed());
    EXPECT_EQ(root.filter.GetCount(), 0u);
    EXPECT_EQ(dau->GetConfigFiles(), "xtracfg\\dauconfig.txt");
}

TEST_F(DauModule, OnlyTheFirstRecordForASourceActsAndAClosedModuleLeavesNone)
{
    WriteVdbFile("dau/dauconfig.txt", kConfig);
    WriteVdbFile("calibrator/vdrcalibr.txt",
                 "ANALOGIN 1,2,1,4,20,4.0,20.0,C,C\nPOINT 0.0,0.0,0.0\nPOINT 100.0,0.0,1.0\n"
                 "SIXNET_OUTPUT_RANGE 0,1\n");
    // Repeated so that a record left over from one round would show in the counts or values of the
    // next.
    for (int round = 0; round < 3; ++round) {
        // The calibrator opens first, so its record comes before the DAU one for the same source
        // and is the one that acts.
        ASSERT_TRUE(calibrator->OnVdbOpened());
        ASSERT_TRUE(dau->OnVdbOpened());
        EXPECT_EQ(root.filter.GetCount(), 5u);
        // 10 is a tenth of the way from 0.0 to 100.0 in the calibration points, which agrees with
        // 0.1. Only one copy appears, although both modules know T1.
        EXPECT_EQ(Values(1, 2, "IIXDR,G,10,,T1"), (Strings{"XDRG[T1]=10", "SIXNET_T[T1]=0.1"})) << round;
        calibrator->OnVdbClosed();
        // With the calibrator's record gone, the DAU record that was there all along takes over,
        // and 10 becomes 50.
        EXPECT_EQ(Values(1, 2, "IIXDR,G,10,,T1"), (Strings{"XDRG[T1]=10", "EV_DAU_XDR_C[T1]=50"})) << round;
        dau->OnVdbClosed();
        EXPECT_EQ(root.filter.GetCount(), 0u);
    }
}

TEST_F(DauModule, InstallCopiesTheRecorderFileAndAFailedLoadDropsEverything)
{
    // There is no recorder file yet, so there is nothing to install.
    EXPECT_FALSE(dau->InstallVdbConfiguration());
    WriteRecorderFile("dauconfig.txt", kConfig);
    ASSERT_TRUE(dau->InstallVdbConfiguration());
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(vdb.directory) / "dau" / "dauconfig.txt"), kConfig);
    // Installing also loads the file, as the records are there without a call to OnVdbOpened.
    EXPECT_EQ(root.filter.GetCount(), 4u);

    // The configuration's last END already closes the unit, so one more stands outside any block
    // and fails the whole file. The records of the earlier load go too, and the reading is left
    // without a copy.
    WriteVdbFile("dau/dauconfig.txt", kConfig + "END\r\n");
    EXPECT_FALSE(dau->OnVdbOpened());
    EXPECT_EQ(root.filter.GetCount(), 0u);
    EXPECT_EQ(Values(1, 2, "IIXDR,G,10,,T1"), Strings{"XDRG[T1]=10"});
}

} // namespace
