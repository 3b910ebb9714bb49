#include "core/ivdb.h"
#include "events/minute_directory.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(ZNR_TEST_DATA) / "import";

// The minute's log with each line passed through the edit; an empty result drops the line.
void EditLog(const fs::path& log, const std::function<std::string(const std::string&)>& edit)
{
    CTextFileLines reader;
    ASSERT_TRUE(reader.Load(log));
    std::string text;
    std::string line;
    while (reader.NextLine(line)) {
        const std::string edited = edit(line);
        if (!edited.empty()) {
            text += edited + "\r\n";
        }
    }
    WriteFileBytes(log.string(), text);
}

// Every kind for five minutes, with what the scan must get right in order: the alarms of main source
// 100 move to sub source 7 in the fourth minute, for which the first already holds an error record (so
// the first is read again then); the third minute lost its time records, and the fifth its log to a
// damaged archive.
fs::path EveryKindRecording(const fs::path& location)
{
    RecorderTreeOptions options;
    options.minutes = 5;
    options.timeStep = 1000;
    options.everyKind = true;
    options.baseName = "every";
    const fs::path tree = MakeRecorderTree(location, options);
    bool errorAdded = false;
    EditLog(tree / MinuteDirectoryPath(0) / "vdrevent.log", [&](const std::string& line) {
        if (errorAdded || !line.starts_with("13,")) {
            return line;
        }
        errorAdded = true;
        return "6,2000,100,7,Sensor fault\r\n" + line;
    });
    EditLog(tree / MinuteDirectoryPath(3) / "vdrevent.log", [](std::string line) {
        if (const std::size_t at = line.find(",100,1,"); line.starts_with("13,") && at != std::string::npos) {
            line.replace(at, 7, ",100,7,");
        }
        return line;
    });
    EditLog(tree / MinuteDirectoryPath(2) / "vdrevent.log",
            [](const std::string& line) { return line.starts_with("5,") ? std::string() : line; });
    const fs::path fifth = tree / MinuteDirectoryPath(4);
    fs::remove(fifth / "vdrevent.log");
    WriteFileBytes((fifth / "12345678.zip").string(), "PK\x03\x04 not an archive");
    return tree;
}

struct ScanOutputs
{
    std::string timeIndex;
    std::string sources;
    std::string configuration;
    std::string boxes;
    std::string errors;
};

ScanOutputs Import(const fs::path& recording)
{
    ExpectMessageBoxes boxes;
    ScanOutputs outputs;
    const std::unique_ptr<TestRoot> root = ImportAndOpen(recording.string());
    EXPECT_NE(root, nullptr);
    if (!root) {
        return outputs;
    }
    const std::string directory = (*root)->GetVdb()->GetDirectoryPath();
    outputs.timeIndex = ReadFileBytes(directory + CTimeIndexTable::kFileName);
    outputs.sources = ReadFileBytes(directory + "sources.znr");
    outputs.configuration = ReadFileBytes(directory + "configuration.znr");
    const std::string data = (*root)->GetVdb()->GetSecondDirectoryPath();
    // The store's data folder differs from run to run.
    const auto anonymised = [&](std::string text) {
        for (std::size_t at = text.find(data); at != std::string::npos; at = text.find(data)) {
            text.replace(at, data.size(), "<data>/");
        }
        return text + "\n";
    };
    for (const auto& box : root->ui.boxes) {
        outputs.boxes += anonymised(box.caption + ": " + box.text);
    }
    for (const std::string& error : (*root)->GetVdb()->GetImportErrors()) {
        outputs.errors += anonymised(error);
    }
    return outputs;
}

// The scan's thread count while it lives.
class ScanThreadCount
{
public:
    explicit ScanThreadCount(int count) { ZNREventLoader::SetScanThreadCount(count); }
    ~ScanThreadCount() { ZNREventLoader::SetScanThreadCount(0); }
};

fs::path TwentyMinutesOfEveryKind(const QTemporaryDir& folder)
{
    RecorderTreeOptions options;
    options.minutes = 20;
    options.timeStep = 1000;
    options.everyKind = true;
    return MakeRecorderTree(folder.path().toStdString(), options);
}

// The import on several threads keeps minutes decoded ahead and writes what the import in order writes;
// returns the latter.
ScanOutputs ExpectWhatTheScanInOrderGives(const fs::path& tree, int threads)
{
    ScanOutputs inOrder;
    {
        const ScanThreadCount count(1);
        inOrder = Import(tree);
    }
    const ScanThreadCount count(threads);
    const ScanOutputs ahead = Import(tree);
    EXPECT_GT(ZNREventLoader::GetMinutesKeptAhead(), 0u);
    EXPECT_EQ(ahead.timeIndex, inOrder.timeIndex);
    EXPECT_EQ(ahead.sources, inOrder.sources);
    EXPECT_EQ(ahead.configuration, inOrder.configuration);
    EXPECT_EQ(ahead.boxes + ahead.errors, inOrder.boxes + inOrder.errors);
    return inOrder;
}

} // namespace

// The import's scan writes what the recording holds and nothing of the way it was read: the time
// index, the sources file and the default configuration are byte for byte those of the reference
// scan (one decoded event at a time), and the unreadable minutes are reported in minute order, whether
// the minutes are decoded in order or ahead on several threads.
TEST(ImportScanOutputs, TheScanWritesTheReferenceFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        std::string name;
        fs::path recording;
    };
    const fs::path every = EveryKindRecording(folder.path().toStdString());
    const fs::path sample = (kData / "../../../samples/simulated-3min").lexically_normal();
    // One thread decodes in order; three decode all but the first minute ahead, in one batch.
    for (const auto& [threads, c] :
         {std::pair{1, Case{"sample", sample}}, std::pair{3, Case{"sample", sample}},
          std::pair{1, Case{"every", every}}, std::pair{3, Case{"every", every}}}) {
        SCOPED_TRACE(c.name + " on " + std::to_string(threads) + " threads");
        const ScanThreadCount count(threads);
        const ScanOutputs outputs = Import(c.recording);
        const fs::path reference = kData / ("scan-" + c.name);
        if (threads > 1) {
            EXPECT_GT(ZNREventLoader::GetMinutesKeptAhead(), 0u);
        }
        EXPECT_EQ(outputs.timeIndex, ReadFileBytes(reference / "timetable.znr"));
        EXPECT_EQ(outputs.sources, ReadFileBytes(reference / "sources.znr"));
        EXPECT_EQ(outputs.configuration, ReadFileBytes(reference / "configuration.znr"));
        // The box names the first unreadable file, the import's list every one in minute order.
        EXPECT_EQ(outputs.boxes + outputs.errors,
                  fs::exists(reference / "errors.txt") ? ReadFileBytes(reference / "errors.txt") : "");
    }
}

// Twenty minutes of every kind in which sources keep arriving: three minutes move the alarms of main
// source 100 to a sub source of their own, and error records name those sub sources before and after
// they come; no sub source comes after the eighteenth minute, so nothing reads its minutes again.
// Minutes decoded ahead that met something new are decoded again in order, those that read the tree
// after it grew are decoded again ahead; the files come out as the scan in order writes them.
TEST(ImportScanOutputs, MinutesDecodedAheadGiveWhatTheScanInOrderGives)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path tree = TwentyMinutesOfEveryKind(folder);
    for (const std::uint32_t minute : {5u, 10u, 17u}) {
        const std::string sub = ",100," + std::to_string(100 + minute) + ",";
        EditLog(tree / MinuteDirectoryPath(minute) / "vdrevent.log", [&](std::string line) {
            if (const std::size_t at = line.find(",100,1,");
                line.starts_with("13,") && at != std::string::npos) {
                line.replace(at, 7, sub);
            }
            return line;
        });
    }
    // An error record reaches the sources its sub source has when it is decoded.
    for (const auto& [minute, number] :
         {std::pair{1, 110}, std::pair{7, 105}, std::pair{18, 117}, std::pair{19, 117}}) {
        const std::string sub = std::to_string(number);
        bool errorAdded = false;
        EditLog(tree / MinuteDirectoryPath(std::uint32_t(minute)) / "vdrevent.log",
                [&](const std::string& line) {
                    if (errorAdded || !line.starts_with("13,")) {
                        return line;
                    }
                    errorAdded = true;
                    return "6,2000,100," + sub + ",Sensor fault\r\n" + line;
                });
    }
    const ScanOutputs inOrder = ExpectWhatTheScanInOrderGives(tree, 4);
    EXPECT_LT(ZNREventLoader::GetMinutesKeptAhead(), 19u);
    EXPECT_NE(inOrder.sources.find("110"), std::string::npos);
}

// The ABB sentences begin in the eleventh minute of twenty, with and without the letter files beside the
// recording: the first ABB minute decoded ahead leaves its table source to be set when it is taken, or
// refuses and reads the files in order; the minutes after it then find the table's sources. The files
// come out as the scan in order writes them.
TEST(ImportScanOutputs, ATableThatComesInTheMiddleOfTheScanGivesWhatTheScanInOrderGives)
{
    for (const bool letterFiles : {false, true}) {
        SCOPED_TRACE(letterFiles ? "with letter files" : "without letter files");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const fs::path tree = TwentyMinutesOfEveryKind(folder);
        for (std::uint32_t minute = 0; minute < 10; ++minute) {
            EditLog(tree / MinuteDirectoryPath(minute) / "vdrevent.log", [](const std::string& line) {
                return line.find(",PABB") != std::string::npos ? std::string() : line;
            });
        }
        if (letterFiles) {
            WriteFileBytes((tree / "abb_ana.txt").string(), "D\r\nAnalog 1\r\nAnalog 2\r\nAnalog 3\r\n");
            WriteFileBytes((tree / "abb_dig.txt").string(), "A\r\nSwitch 1\r\nSwitch 2\r\n");
        }
        const ScanOutputs inOrder = ExpectWhatTheScanInOrderGives(tree, 4);
        EXPECT_EQ(inOrder.sources.find("Analog 3") != std::string::npos, letterFiles);
    }
}

// The ABB table's source is the sub source of the last ABB sentence met, without letter files: the
// sentences of the last three minutes move to one sub source and then to the other, while the last
// minute is decoded ahead and taken as it comes, or brings a source of its own and is taken once the
// others are idle. The table's source comes out as the scan in order leaves it.
TEST(ImportScanOutputs, TheTableSourceIsTheLastSentencesWhereverTheMinutesAreTaken)
{
    for (const bool lastBringsASource : {false, true}) {
        SCOPED_TRACE(lastBringsASource ? "the last minute brings a source"
                                       : "the last minute brings nothing");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const fs::path tree = TwentyMinutesOfEveryKind(folder);
        for (const auto& [minute, dropped] : {std::pair{17u, ",2600,1,PABB"}, std::pair{18u, ",2600,1,PABB"},
                                              std::pair{19u, ",2600,2,PABB"}}) {
            const bool moved = minute == 19 && lastBringsASource;
            EditLog(tree / MinuteDirectoryPath(minute) / "vdrevent.log",
                    [&, dropped = dropped](std::string line) {
                        if (line.find(dropped) != std::string::npos) {
                            return std::string();
                        }
                        if (const std::size_t at = line.find(",100,1,");
                            moved && line.starts_with("13,") && at != std::string::npos) {
                            line.replace(at, 7, ",100,119,");
                        }
                        return line;
                    });
        }
        const ScanOutputs inOrder = ExpectWhatTheScanInOrderGives(tree, 4);
        EXPECT_NE(inOrder.sources.find("SOURCE = 2600, 1\r\n"), std::string::npos);
    }
}
