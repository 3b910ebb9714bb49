/*
 * Takes recordings with proprietary sentences from import to playback and compares what the
 * channels receive. The first test derives the expected values from the raw sentences of the
 * sample, the second has them listed for a recording of one minute. Both delete the site text
 * files from the VDB's data directory and reopen the VDB, so that labels and sources have to come
 * from what the import saved. The deliveries are collected by fake channel windows, made before
 * the channels are shown and kept until the playback has been compared.
 */
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/znr_event_loader.h"
#include "modules/nmea/nmea_records.h"
#include "modules/pxovq/pxovq_module.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorded_sentences.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(ZNR_TEST_DATA);
const fs::path kSample = (kData / "../../samples/simulated-3min").lexically_normal();

// "TYPE label=value" for one-value events, "TYPE" for the others: the UPDATE deliveries of the
// proprietary types.
std::vector<std::string> Described(TestRoot& root, const FakeChannelWindows& windows, const CChannel* channel)
{
    // The order of delivery is kept. A caller that compares without regard to order puts the
    // result into a multiset.
    std::vector<std::string> out;
    for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
        // A null channel lets the deliveries of all channels through.
        if (d.command != UPDATE || (channel && d.channel != channel)) {
            continue;
        }
        std::string text = root->GetEventTypes()->GetName(d.address.eventType);
        // Prefixes cover whole families: "XDR" lets both XDR_NORCONTROL and XDRC_NORCONTROL
        // through, "PSAEBA" also PSAEBAR_ALRST.
        if (!text.starts_with("PSAEBA") && !text.starts_with("PNAPA") && !text.starts_with("PXOVQ") &&
            !text.starts_with("XDR") && !text.starts_with("PABB")) {
            continue;
        }
        const std::string label = SourceLabel(root, d.address);
        text += label.empty() ? "" : " " + label;
        // The size of the value alone tells its kind: one byte is printed as a whole number, the
        // size of a double as a number with two decimals, such as 7.80. Any other size, an alarm
        // record for instance, leaves just type and label.
        if (d.value.size() == 1) {
            text += "=" + std::to_string(d.value[0]);
        } else if (d.value.size() == sizeof(double)) {
            double value = 0;
            // Copied out, as a byte buffer need not be aligned for a double.
            std::memcpy(&value, d.value.data(), sizeof value);
            text += "=" + FixedText(value, 2);
        }
        out.push_back(text);
    }
    return out;
}

// The file starts with the letter on a line of its own, followed by one numbered name a line: 'A',
// "Switch" and 16 give A, Switch 1 and so on to Switch 16.
void WriteLetterFile(const fs::path& path, char letter, const std::string& prefix, int channels)
{
    std::string text = std::string(1, letter) + "\r\n";
    for (int k = 1; k <= channels; ++k) {
        text += prefix + " " + std::to_string(k) + "\r\n";
    }
    WriteFileBytes(path, text);
}

// The sample recording with the ABB letter files: imported, saved, and opened again from its files
// without the letter files, then played. The ABB channels receive every recorded value under its
// channel name, and the PXOVQ channel every PXOVQ sentence with its alarm record.
TEST(ProprietaryRoad, TheSamplePlaysItsAbbValuesAndPxovqAlarms)
{
    QTemporaryDir folder;
    const fs::path recording = fs::path(folder.path().toStdString()) / "recording";
    // A copy, since the letter files are added to the recording and the shared sample must stay as
    // it is.
    fs::copy(kSample, recording, fs::copy_options::recursive);
    WriteLetterFile(recording / "abb_dig.txt", 'A', "Switch", 16);
    WriteLetterFile(recording / "abb_ana.txt", 'D', "Analog", 12);
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(recording.string());
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    EXPECT_TRUE(root.ui.boxes.empty());

    const fs::path data = root->GetVdb()->GetSecondDirectory();
    // remove returns false for a file that is not there, so the assertions also prove that the
    // letter files lay in this directory until now.
    ASSERT_TRUE(fs::remove(data / "abb_dig.txt"));
    ASSERT_TRUE(fs::remove(data / "abb_ana.txt"));
    ASSERT_TRUE(ReopenVdb(root));
    // Both counts must outlive the letter files: 12 analog names and 16 switch names were written
    // above.
    EXPECT_EQ(root->GetDispatcher()->GetAbbAnalogCount(), 12);
    EXPECT_EQ(root->GetDispatcher()->GetAbbDigitalCount(), 16);

    FakeChannelWindows windows;
    IVdbChannelsList& channels = *root->GetChannelsList();
    SOURCES analogSources = SourcesOf(root, {"PABB_ANA"});
    SOURCES digitalSources = SourcesOf(root, {"PABB_DIG"});
    SOURCES pxovqSources = SourcesOf(root, {"PXOVQ"});
    EXPECT_EQ(analogSources.GetCount(), 12);
    EXPECT_EQ(digitalSources.GetCount(), 16);
    CChannel* analog =
        channels.CreateChannel("ABBANALOG", analogSources, "Analog", {}, {}, {}, nullptr, 0, -1);
    CChannel* digital =
        channels.CreateChannel("ABBDIGITAL", digitalSources, "Switches", {}, {}, {}, nullptr, 0, -1);
    CChannel* pxovq = channels.CreateChannel("PXOVQ", pxovqSources, "Alarms", {}, {}, {}, nullptr, 0, -1);
    ASSERT_TRUE(analog && digital && pxovq);
    ASSERT_TRUE(analog->ShowWindow(true) && digital->ShowWindow(true) && pxovq->ShowWindow(true));
    PlayToTheEnd(root);

    // Analog letters D (channels 1 to 10) and E (11 and 12 of its ten).
    std::multiset<std::string> expected;
    // The order across channels is not compared, but a multiset still counts repeats, so a value
    // lost or delivered twice is noticed.
    for (const std::vector<std::string>& fields : RecordedSentences(kSample, {"PABBD", "PABBE"})) {
        const int first = fields[4] == "PABBD" ? 1 : 11;
        // Field 4 is the sentence name and the values start at field 6. For PABBE first is 11, so
        // the loop stops after k = 1, which is channel 12, and the other eight values are left
        // out.
        for (int k = 0; k < 10 && first + k <= 12; ++k) {
            expected.insert(StringFormat("PABB_ANA Analog %d=", first + k) +
                            FixedText(std::stod(fields[6 + std::size_t(k)]), 2));
        }
    }
    const std::vector<std::string> analogValues = Described(root, windows, analog);
    EXPECT_EQ(std::multiset<std::string>(analogValues.begin(), analogValues.end()), expected);
    // Guards against a comparison that holds only because hardly anything was recorded.
    EXPECT_GT(expected.size(), 100u);

    // Switch letter A: four switches a character, the sixteen in its first four characters.
    expected.clear();
    for (const std::vector<std::string>& fields : RecordedSentences(kSample, {"PABBA"})) {
        for (int k = 0; k < 16; ++k) {
            // The highest bit of each hexadecimal digit is its first switch. For k = 5 the second
            // digit is read and shifted right by 2, so a digit 4 there means that switch 6 is on.
            const int nibble = std::stoi(fields[6].substr(std::size_t(k / 4), 1), nullptr, 16);
            expected.insert(StringFormat("PABB_DIG Switch %d=%d", k + 1, (nibble >> (3 - k % 4)) & 1));
        }
    }
    const std::vector<std::string> switchValues = Described(root, windows, digital);
    EXPECT_EQ(std::multiset<std::string>(switchValues.begin(), switchValues.end()), expected);

    // Every PXOVQ sentence, with its alarm record.
    std::multiset<std::string> sentences;
    for (const std::vector<std::string>& fields : RecordedSentences(kSample, {"PXOVQ"})) {
        std::string text;
        // Puts the sentence together again from its name on; the four fields before the name are
        // left out, as the delivered text is also cut to start at the name.
        for (std::size_t k = 4; k < fields.size(); ++k) {
            text += (k == 4 ? "" : ",") + fields[k];
        }
        sentences.insert(text);
    }
    std::multiset<std::string> delivered;
    for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
        if (d.channel != pxovq || d.command != UPDATE) {
            continue;
        }
        const std::string sentence = d.text.substr(d.text.find("PXOVQ"));
        delivered.insert(sentence);
        // The size has to be right before the copy below, which reads a whole record from the
        // value.
        ASSERT_EQ(d.value.size(), sizeof(NMEA_ALR_DATA)) << sentence;
        NMEA_ALR_DATA record;
        std::memcpy(&record, d.value.data(), sizeof record);
        // The alarm number stands in the sentence as three characters from position 16, counted
        // from 0, and must agree with the number in the record.
        EXPECT_EQ(record.number, std::stoi(sentence.substr(16, 3))) << sentence;
    }
    EXPECT_EQ(delivered, sentences);
    EXPECT_GT(sentences.size(), 100u);
    root->GetVdb()->Close();
}

// A small recording of an alarm system, a loading computer, the alarm central and the automation,
// with their site files: the scan and, after the site files are gone, the reopened VDB give the same
// events under the same labels, from the sources file.
TEST(ProprietaryRoad, TheSiteFilesComeBackFromTheSourcesFile)
{
    const std::unique_ptr<TestRoot> imported = ImportAndOpen((kData / "proprietary/one-minute").string());
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    // The five parts of the door's address packed into one int, which is the third part of its
    // source address in the lookup after each playback.
    const int key = CPxovqAddr{1, 3, 7, 2, 2}.Key();
    // Compared as a vector, so here the order of the deliveries counts too. An entry without label
    // and value, such as PSAEBAR, is a delivery whose source has no label and whose value is
    // neither one byte nor a double.
    const std::vector<std::string> expected = {
        "PSAEBAR_ALR Fire door=1",
        "PSAEBAR_ALR Unit 2: alarm 2=0",
        "PSAEBAR_ALR Unit 2: alarm 3=0",
        "PSAEBAR_ALR Unit 2: alarm 4=0",
        "PSAEBAR_ALR Unit 2: alarm 5=0",
        "PSAEBAR_ALR Unit 2: alarm 6=0",
        "PSAEBAR_ALR Unit 2: alarm 7=0",
        "PSAEBAR_ALR Bilge=1",
        "PSAEBAR_ALRST Fire door NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 2 NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 3 NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 4 NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 5 NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 6 NACK status=0",
        "PSAEBAR_ALRST Unit 2: alarm 7 NACK status=0",
        "PSAEBAR_ALRST Bilge NACK status=1",
        "PSAEBAR",
        "PNAPA1_DA=7.80",
        "PNAPA1_DF=7.25",
        "PNAPA1",
        // The range message covers the cmobject at address 0 too, which took the door's settings.
        "PXOVQ_DOOR_IN [3,7.2 in] D7 Door 7=0",
        "PXOVQ_CMOBJECT [3,7.0 in] C7 Door 7=0",
        "PXOVQ",
        "PXOVQ_CMOBJECT [3,7.0 in] C7 Door 7=1",
        "PXOVQ",
        "PXOVQ_SPRINKLER Sprinkler 7=1",
        "PXOVQ",
        "XDRC_NORCONTROL [TT01] Main engine temperature=21.50",
        "XDR_NORCONTROL",
    };
    // The first pass plays what the import has just scanned, the second the VDB reopened without
    // its site files. Both are held against the same list.
    for (int pass = 0; pass < 2; ++pass) {
        // Made anew for each pass, so that the second comparison does not see deliveries of the
        // first.
        FakeChannelWindows windows;
        std::vector<CChannel*> opened;
        // Every event source gets a text channel of its own, so an event type without an expected
        // entry would show up as an extra delivery.
        for (const auto& main : root->GetDispatcher()->Mains()) {
            for (const auto& sub : main->Subs()) {
                for (const auto& index : sub->Indexes()) {
                    for (const auto& source : index->EventSources()) {
                        SOURCES one;
                        one.AddTail(source->GetAddress());
                        CChannel* channel = root->GetChannelsList()->CreateChannel("TEXT", one, "TEXT", {},
                                                                                   {}, {}, nullptr, 0, -1);
                        ASSERT_TRUE(channel && channel->ShowWindow(true));
                        opened.push_back(channel);
                    }
                }
            }
        }
        PlayToTheEnd(root);
        EXPECT_EQ(Described(root, windows, nullptr), expected) << "pass " << pass;
        EXPECT_NE(root->GetDispatcher()->FindEventSource(
                      {2500, 1, key, root->GetEventTypes()->FindByName("PXOVQ_DOOR_IN")}),
                  nullptr);
        // The channels go while the fake windows of this pass still exist, and before the VDB is
        // reopened.
        for (CChannel* channel : opened) {
            root->GetChannelsList()->RemoveChannel(channel);
        }

        const fs::path data = root->GetVdb()->GetSecondDirectory();
        for (const char* name : {"psaebar-config.txt", "pxovqconfig.txt", "VDR.dat"}) {
            // The result is not checked, unlike in the test above: the loop comes here again in
            // the second pass, after the files were removed in the first.
            fs::remove(data / name);
        }
        ASSERT_TRUE(ReopenVdb(root));
    }
    // Neither the import nor the reopening without the site files may raise a message box.
    EXPECT_TRUE(root.ui.boxes.empty());
    root->GetVdb()->Close();
}

} // namespace
