/*
 * Plays a recording through the import and the post-scan filter, and compares what two channel
 * windows receive with values worked out directly from the recorded sentences. `Received` gathers
 * the first side and `Expected` the second, both as texts of two decimals in a multiset, so the
 * order of delivery does not matter but the number of repeats does. The tables in the two
 * configuration texts and the formulas given to `Expected` must agree: changing one means changing
 * the other.
 */
#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/text_utils.h"
#include "events/post_scan_filter.h"
#include "support/fake_channel_windows.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorded_sentences.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The ".." parts are folded as text alone, without looking at the disk.
const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// Angles of 1100/1 from 0 to 360 degrees become 0 to 100; negative ones lie outside the table.
const char* const kCalibration = "FILEID 3F2504E0-4F89-11d3-9A0C-0305E82C3301\r\n"
                                 "FORMATVERSION 1,0\r\n"
                                 "ANALOGIN 1100,1,1,4,20,0.0,360.0,A,D\r\n"
                                 "POINT 0.0,0.0,0.0\r\n"
                                 "POINT 360.0,0.0,100.0\r\n"
                                 "SIXNET_OUTPUT_RANGE 0,4095\r\n";
// The generic readings of 1200/2 times five, as temperatures.
const char* const kDauConfig = "FILEID Engine room DAU\r\n"
                               "NMEA DAU,1200,2,0,ASXDR,0,0,0,0,0\r\n"
                               "ANALOGIN Generic data,TT01: Sea water temperature,C\r\n"
                               "POINT 0.0,0.0\r\n"
                               "POINT 20.0,100.0\r\n"
                               "END\r\n"
                               "END\r\n";

// The values the windows of a channel received, to two decimals.
std::multiset<std::string> Received(const FakeChannelWindows& windows, const CChannel* channel)
{
    std::multiset<std::string> values;
    for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
        // Other commands reach the windows too; only `UPDATE` deliveries to this channel are
        // counted.
        if (d.channel == channel && d.command == UPDATE) {
            values.insert(FixedText(d.Real(), 2));
        }
    }
    return values;
}

// The sample's readings of one XDR source mapped by `map`; readings it gives nothing for are left out.
template <class Map>
std::multiset<std::string> Expected(const std::string& main, const std::string& sub, Map map)
{
    std::multiset<std::string> values;
    // Reads the original sample, not the imported copy, so the expected values do not depend on
    // the import.
    for (const std::vector<std::string>& fields : RecordedSentences(kSample, {"ASXDR"})) {
        // Compared as text: "1" would not match "01".
        if (fields[2] == main && fields[3] == sub) {
            const double reading = std::stod(fields[6]);
            // Tests whether there is a value, not whether it is zero: a reading mapped to 0 still
            // counts.
            if (const std::optional<double> value = map(reading)) {
                values.insert(FixedText(*value, 2));
            }
        }
    }
    return values;
}

// The sample with the recorder's calibration and DAU files: imported, reopened three times and played.
// The SIXNET and DAU channels receive the calibrated values of the recorded readings, and the source
// tree names the DAU input by its description.
TEST(CalibrationRoad, TheSamplePlaysCalibratedAndTypedReadings)
{
    QTemporaryDir folder;
    const fs::path recording = fs::path(folder.path().toStdString()) / "recording";
    // A copy, because the configuration files are added to it and the shared sample must stay
    // unchanged.
    fs::copy(kSample, recording, fs::copy_options::recursive);
    fs::create_directories(recording / "xtracfg");
    WriteFileBytes(recording / "xtracfg" / "vdrcalibr.txt", kCalibration);
    WriteFileBytes(recording / "xtracfg" / "dauconfig.txt", kDauConfig);
    // The two files must be in place by now, since the import is what takes them into the VDB, as
    // the byte comparisons below check.
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(recording.string());
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    EXPECT_TRUE(root.ui.boxes.empty());
    const fs::path vdb = root->GetVdb()->GetDirectory();
    EXPECT_EQ(ReadFileBytes(vdb / "calibrator" / "vdrcalibr.txt"), kCalibration);
    EXPECT_EQ(ReadFileBytes(vdb / "dau" / "dauconfig.txt"), kDauConfig);

    // Opening must not pile up: a reopen that added its entries to those already there would push
    // the count past 2.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(ReopenVdb(root));
        const auto* filter = dynamic_cast<const CPostScanFilter*>(root->GetPostScanFilter());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->GetCount(), 2u) << round;
    }

    SOURCES sixnetSources = SourcesOf(root, {"SIXNET_A"});
    SOURCES dauSources = SourcesOf(root, {"EV_DAU_XDR_C"});
    ASSERT_EQ(sixnetSources.GetCount(), 1);
    // `GetHead` below needs a source to be there, hence an assertion that stops the test.
    ASSERT_EQ(dauSources.GetCount(), 1);
    // What follows "TT01:" in the DAU file, with the space after the colon kept.
    EXPECT_EQ(SourceLabel(root, dauSources.GetHead()), " Sea water temperature");

    // Set up before the channels show their windows, and both are shown before playback, so no
    // reading is missed.
    FakeChannelWindows windows;
    IVdbChannelsList& channels = *root->GetChannelsList();
    CChannel* sixnet = channels.CreateChannel("SIXNET", sixnetSources, "Angle", {}, {}, {}, nullptr, 0, -1);
    CChannel* dau = channels.CreateChannel("DAU", dauSources, "Temperature", {}, {}, {}, nullptr, 0, -1);
    ASSERT_TRUE(sixnet && dau);
    ASSERT_TRUE(sixnet->ShowWindow(true) && dau->ShowWindow(true));
    PlayToTheEnd(root);

    // The line from 0,0 to 360,100 makes 90 degrees 25.00 and 180 degrees 50.00. A negative angle
    // lies before the first point and must not be delivered at all, so it is left out here too.
    const std::multiset<std::string> angles =
        Expected("1100", "1", [](double v) { return v >= 0 ? std::optional(v * 100 / 360) : std::nullopt; });
    EXPECT_EQ(Received(windows, sixnet), angles);
    // Two empty sets would also be equal; the lower bound rules that out. The upper one asks for
    // fewer values than the 90 of the DAU source, where nothing is left out.
    EXPECT_GT(angles.size(), 20u);
    EXPECT_LT(angles.size(), 90u);
    const std::multiset<std::string> temperatures =
        Expected("1200", "2", [](double v) { return std::optional(100 * v / 20); });
    EXPECT_EQ(Received(windows, dau), temperatures);
    EXPECT_EQ(temperatures.size(), 90u);
    // The boxes were empty after the import as well, so this covers the reopening and the
    // playback.
    EXPECT_TRUE(root.ui.boxes.empty());
    // Closed while `windows` still exists: it is declared after `imported` and so would be
    // destroyed before the root.
    root->GetVdb()->Close();
}

} // namespace
