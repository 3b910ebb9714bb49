/*
 * Sends one recorded sentence at a time through an export channel and compares the bytes of the
 * file it writes. The fixture's helper builds the record, plays it between a start and a stop
 * command and returns the file's contents. Table-driven tests vary the options and the recorded
 * form of the sentence, and a separate checksum calculation confirms the expected lines
 * themselves. The last test covers the text filter.
 */
#include "channels/ch_exp_msg.h"
#include "events/event.h"
#include "support/channel_world.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// What a checksum tool accepts: "$" or "!", the sentence, "*" and the exclusive-or of the sentence's
// bytes as two upper-case hexadecimal digits.
bool IsCheckedSentence(const std::string& line)
{
    // The last star is the one that counts, because the sentence may contain a star itself: in
    // "$HEHDT,40.0,T*1*00" the sum covers "HEHDT,40.0,T*1".
    const std::size_t star = line.rfind('*');
    if (line.empty() || (line[0] != '$' && line[0] != '!') || star == std::string::npos ||
        star + 3 != line.size()) {
        return false;
    }
    unsigned sum = 0;
    // The leading sign and the star are not part of the sum. For "HEHDT,40.0,T" the bytes combine
    // to 1B.
    for (std::size_t i = 1; i < star; ++i) {
        sum ^= static_cast<unsigned char>(line[i]);
    }
    // Two digits and the terminating zero are enough, since an exclusive-or of bytes cannot exceed
    // FF.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", sum);
    return line.substr(star + 1) == digits;
}

class NmeaExportLines : public testing::Test
{
protected:
    // The export's line of one recorded sentence of main source 410, sub source 1: the record as the
    // recorder wrote it, its data position on the sentence.
    std::string Export(const std::string& sentence, const ExportOptions& options)
    {
        // A table test calls this repeatedly in one world, so a new channel is made for each
        // sentence, and the file read at the end must hold this call's line alone.
        auto* channel =
            static_cast<CChExpMsg*>(world.Make("EXPNMEA", {world.Address(1, 0, 0, "NMEA")}, "export"));
        channel->SetFileNamePattern((dir.path() + "/export.txt").toStdString());
        channel->GetOptions() = options;
        const std::string record = "13,20,410,1," + sentence;
        auto event = world.Event(world.Source(1, 0, 0, "NMEA"), record.c_str(), UPDATE);
        // Skips the prefix "13,20,410,1,", whose 12 characters are the difference of the two
        // sizes, so that the data begins at the sentence.
        event->SetData(event->GetRawText() + record.size() - sentence.size());
        // The source made above is 1/0, the one the channel was created with; the address is
        // overwritten afterwards so that the exported columns read 410 and 1.
        event->address.mainSource = 410;
        event->address.subSource = 1;
        event->time = CTimeValue(2024, 5, 14, 9, 0, 0, 20);
        channel->ProcessEvent(Command(START_PLAY, event->time).get());
        channel->ProcessEvent(event.get());
        // The file is read only after the stop command has ended the run.
        channel->ProcessEvent(Command(STOP_PLAY, event->time).get());
        return ReadFileBytes(channel->GetFilePath());
    }
    static std::unique_ptr<CEvent> Command(int command, CTimeValue time)
    {
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(time, command));
    }

    ChannelWorld world;
    QTemporaryDir dir;
};

TEST_F(NmeaExportLines, TheSentenceGetsDollarAndChecksumWhereAskedAndMissing)
{
    // This sentence already has its leading "!" and a checksum, so asking for both must leave it
    // unchanged.
    const char* const ais = "!AIVDO,1,1,,A,13ucBV0P1p0kpD0Pqe`1T1@00000,0*5A";
    const struct
    {
        std::string recorded;
        bool dollar;
        bool checksum;
        bool columns;
        std::string line;
    } cases[] = {
        {"HEHDT,40.0,T", false, false, false, "HEHDT,40.0,T"},
        {"HEHDT,40.0,T", true, false, false, "$HEHDT,40.0,T"},
        {"HEHDT,40.0,T", false, true, false, "HEHDT,40.0,T*1B"},
        {"HEHDT,40.0,T", true, true, false, "$HEHDT,40.0,T*1B"},
        {"HEHDT,40.0,T", true, true, true, "410\t1\t$HEHDT,40.0,T*1B"},
        {"$HEHDT,40.0,T", false, false, false, "$HEHDT,40.0,T"},
        {"$HEHDT,40.0,T", true, true, false, "$HEHDT,40.0,T*1B"},
        {"HEHDT,40.0,T*1B", true, false, false, "$HEHDT,40.0,T*1B"},
        {"HEHDT,40.0,T*1B", true, true, false, "$HEHDT,40.0,T*1B"},
        {"$HEHDT,40.0,T*1B", true, true, true, "410\t1\t$HEHDT,40.0,T*1B"},
        {"$HEHDT,40.0,T*1B", false, false, false, "$HEHDT,40.0,T*1B"},
        {ais, false, false, false, ais},
        {ais, true, true, false, ais},
        {"!AIVDM,1,1,,B,15M67FC000G?ufbE`FepT@3n00Sa,0", true, true, false,
         "!AIVDM,1,1,,B,15M67FC000G?ufbE`FepT@3n00Sa,0*5C"},
        {"GPZDA,090000.00,14,05,2024,00,00", true, true, true,
         "410\t1\t$GPZDA,090000.00,14,05,2024,00,00*6B"},
    };
    for (const auto& c : cases) {
        ExportOptions options;
        options.addDollar = c.dollar;
        options.addChecksum = c.checksum;
        options.channelColumns = c.columns;
        EXPECT_EQ(Export(c.recorded, options), c.line + "\r\n")
            << c.recorded << " $" << c.dollar << " *" << c.checksum << " main/sub " << c.columns;
        // The main and sub source columns are cut off at the last tab before checking. Without a
        // tab, the search result plus one wraps to 0, so the whole line is checked.
        if (c.dollar && c.checksum) {
            EXPECT_TRUE(IsCheckedSentence(c.line.substr(c.line.find_last_of('\t') + 1))) << c.line;
        }
    }
}

// A recorded checksum is "*" and two hexadecimal digits of either case at the very end; it is kept as
// recorded. Anything else after a "*" is part of the sentence, which gets a checksum of its own.
TEST_F(NmeaExportLines, OnlyAStarAndTwoHexDigitsAtTheEndCountAsAChecksum)
{
    // A star that does not start a valid checksum enters the sum: for "T*", 1B combined with 2A,
    // the star's code, gives 31, hence "**31". A further "1", code 31, cancels that to 00, hence
    // "*1*00".
    const struct
    {
        std::string recorded;
        std::string line;
    } cases[] = {
        {"HEHDT,40.0,T*1b", "$HEHDT,40.0,T*1b"},
        {"$HEHDT,40.0,T*1b", "$HEHDT,40.0,T*1b"},
        {"HEHDT,40.0,T*aF", "$HEHDT,40.0,T*aF"},
        {"!AIVDO,1,1,,A,13ucBV0P1p0kpD0Pqe`1T1@00000,0*5a",
         "!AIVDO,1,1,,A,13ucBV0P1p0kpD0Pqe`1T1@00000,0*5a"},
        {"HEHDT,40.0,T*", "$HEHDT,40.0,T**31"},
        {"HEHDT,40.0,T*1", "$HEHDT,40.0,T*1*00"},
        {"HEHDT,40.0,T*1B7", "$HEHDT,40.0,T*1B7*75"},
        {"HEHDT,40.0,T*1G", "$HEHDT,40.0,T*1G*47"},
        {"HEHDT,40.0,T*g1", "$HEHDT,40.0,T*g1*67"},
        {"HEHDT,40.0,T*1B ", "$HEHDT,40.0,T*1B *62"},
    };
    ExportOptions options;
    options.addDollar = options.addChecksum = true;
    for (const auto& c : cases) {
        EXPECT_EQ(Export(c.recorded, options), c.line + "\r\n") << c.recorded;
        // A line that still ends with the recorded text kept its recorded checksum, which may not
        // match, as with "*aF". Only lines that received a new checksum are verified.
        if (!c.line.ends_with(c.recorded)) {
            EXPECT_TRUE(IsCheckedSentence(c.line)) << c.line;
        }
    }
}

TEST_F(NmeaExportLines, TheFilterLooksAtTheSentence)
{
    ExportOptions options;
    options.filterOn = true;
    // "410" occurs in the record's prefix and in the event's main source but not in the sentence,
    // so nothing is exported; "40.0" is in the sentence and lets it through.
    options.filterText = "410";
    EXPECT_EQ(Export("HEHDT,40.0,T", options), "");
    options.filterText = "40.0";
    EXPECT_EQ(Export("HEHDT,40.0,T", options), "HEHDT,40.0,T\r\n");
}

} // namespace
