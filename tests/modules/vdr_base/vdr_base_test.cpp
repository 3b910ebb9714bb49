/*
 * Feeds recorded log lines through an event queue with CModuleVdrBaseMessages initialised on a
 * fake root, and calls the module's parsers directly. The fixture tests add lines, resolve the
 * queue and render each event as one line of text, so a single comparison covers type, address,
 * time, content and order. The parser tests need no root: they pass strings in and also check what
 * the output parameters hold after a failed read.
 */
#include "modules/vdr_base/vdr_base.h"

#include "events/event_queue.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "support/fake_root.h"
#include "support/fixture_lines.h"
#include "support/test_root.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The media paths expected from the fixture log begin with this directory, its trailing slash
// included.
std::string LogDirectory()
{
    return "/vdb/data/00/00/12/34/";
}

class VdrBase : public testing::Test
{
protected:
    void SetUp() override
    {
        module = new CModuleVdrBaseMessages;
        ASSERT_TRUE(module->Init(&root));
        // The module registers its own types in Init, before Finalise. The two sensor types are
        // added after it.
        root.eventTypes.Finalise();
        // Kind 1 gives a four-byte integer reading and kind 5 a text one. In the fixture log's
        // result they appear as =0 and as an empty pair of quotes.
        intType = AddType("T_INT", 1);
        textType = AddType("T_STR", 5);
        SetVdrLogDirectorySource(LogDirectory);
    }
    void TearDown() override
    {
        // The directory source is set through a free function and not on the module, so it is
        // cleared here to keep it from reaching later tests.
        SetVdrLogDirectorySource(nullptr);
        module->Destroy();
    }

    int AddType(const char* name, int kind)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = name;
        record.valueKind = kind;
        return root.eventTypes.Register(record, false);
    }

    // Decodes the lines and describes each resulting event: type, address, time offset from t0
    // ("-" when invalid), value or data.
    std::vector<std::string> Decode(const std::vector<std::string>& lines, CTimeValue t0)
    {
        for (const std::string& line : lines) {
            queue.AddLine(line.c_str());
        }
        queue.Resolve();
        std::vector<std::string> out;
        CEvent* event = nullptr;
        // RemoveHead hands the event over to the caller, so each one is deleted once its text is
        // built. Draining the queue also leaves it empty for another call.
        while (queue.RemoveHead(event)) {
            const CSourceAddress& a = event->address;
            std::string text =
                std::string(root.eventTypes.GetName(a.eventType)) + " " + std::to_string(a.mainSource) + "/" +
                std::to_string(a.subSource) + "/" + std::to_string(a.index) + " @" +
                (event->time.IsValid() ? std::to_string((event->time - t0).Milliseconds()) : "-");
            // A four-byte value is printed as an integer and other values as zero-terminated text.
            // The data in brackets is the fallback for an event without a value: CONFNO shows =3,
            // VESSEL shows [IMO 1234567].
            if (event->GetValueSize() == 4) {
                text += " =" + std::to_string(event->GetInt());
            } else if (event->HasValue()) {
                text += " \"" + std::string(static_cast<const char*>(event->GetValue())) + "\"";
            } else if (event->GetData()) {
                text += " [" + std::string(event->GetData()) + "]";
            }
            // The suffixes appear only when set: "p x3" is a processed event whose extra is 3, and
            // no suffix means unprocessed with an extra of 0.
            text += event->processed ? " p" : "";
            text += event->extra ? " x" + std::to_string(event->extra) : "";
            out.push_back(text);
            delete event;
        }
        return out;
    }

    FakeRoot root;
    CModuleVdrBaseMessages* module = nullptr;
    // The queue holds the address of root, so it is declared after it and destroyed before it.
    CEventQueue queue{true, &root};
    int intType = 0;
    int textType = 0;
};

TEST_F(VdrBase, RegistersItsNameRecordTypesAndChannelTypes)
{
    EXPECT_EQ(root.FindModule("VDRBASE"), module);
    // The table is indexed by record code. Its order must follow the codes, and it needs an entry
    // for each code below RECORD_CODE_COUNT.
    const char* names[] = {"FILEID", "FILEVER", "SERVVER", "CONFNO", "VESSEL",    "TIME",
                           "ERROR",  "ALARM",   "UTC",     "UPS",    "SYSTEM",    "PICTURE",
                           "AUDIO",  "NMEA",    "FILE",    "TEXT",   "AUDIOTEST", "STARTBACKUP"};
    for (int code = 0; code < RECORD_CODE_COUNT; ++code) {
        EXPECT_EQ(GetVdrRecordType(code), root.eventTypes.FindByName(names[code])) << names[code];
    }
    const int confno = GetVdrRecordType(RECORD_CONFNO);
    EXPECT_EQ(root.eventTypes.GetRecordIntB(confno), 1);
    EXPECT_EQ(root.eventTypes.GetRecordIntC(confno), -1);
    EXPECT_EQ(root.eventTypes.GetRecord(confno)->channelType, root.channelTypes.FindType("CONFIG"));
    EXPECT_TRUE(root.eventTypes.HasKey(GetVdrRecordType(RECORD_ALARM), 14));
    EXPECT_TRUE(root.eventTypes.HasKey(GetVdrRecordType(RECORD_NMEA), 16));
    EXPECT_EQ(root.eventTypes.GetRecord(GetVdrRecordType(RECORD_FILEVER))->decode, DeleteEvent);
    EXPECT_EQ(root.eventTypes.GetHandler(0), DecodeRecordCode);

    EXPECT_EQ(root.channelTypes.GetCount(), 17);
    const int digit = root.channelTypes.FindType("DIGIT");
    EXPECT_EQ(root.channelTypes.GetDefaultView(digit), root.viewClasses.FindByKey("DIGITEX"));
    EXPECT_EQ(root.channelTypes.GetViewCount(digit), 4);
    EXPECT_EQ(root.channelTypes.GetViewCount(root.channelTypes.FindType("AUDIO")), 0);
    EXPECT_EQ(root.channelTypes.GetGroupsText(root.channelTypes.FindType("NMEAP")), "8,6,");
    EXPECT_EQ(root.channelTypes.GetFlagByte(root.channelTypes.FindType("LOG")), 1);
}

TEST_F(VdrBase, AFixtureLogDecodesToItsEvents)
{
    // Sub source 1/2 holds two index elements of two sources each.
    for (int index : {1, 2}) {
        // An error on sub source 1/2 has to reach all four of these sources. The expected list
        // shows an empty or zero reading with extra 3 for each, in the reverse order of their
        // creation, and then the ERROR event itself.
        root.dispatcher.GetOrCreateEventSource({1, 2, index, intType});
        root.dispatcher.GetOrCreateEventSource({1, 2, index, textType});
    }
    const std::vector<std::string> lines = ReadFixtureLines("vdr_base/minute.log");
    // The base has a fraction of its own, which shows that offsets are added to it: the error at
    // 1500 ms is stamped 10:15:01.750, which is 10:15:00.250 plus 1.5 seconds.
    const CTimeValue t0(2024, 3, 5, 10, 15, 0, 250);

    // Events ahead of the time base have no valid time and show "-". The NMEA and SYSTEM events
    // come out unprocessed, with address and time unset and the header numbers still at the front
    // of their data, as in 3000,4,1.
    const std::vector<std::string> expected = {
        "AUDIO 999999999/6/0 @- \"/vdb/data/00/00/12/34/early.mp3\" p",
        "CONFNO 999999999/0/0 @- =3 p",
        "VESSEL 999999999/0/0 @- [IMO 1234567] p",
        "T_STR 1/2/2 @1500 \"\" p x3",
        "T_INT 1/2/2 @1500 =0 p x3",
        "T_STR 1/2/1 @1500 \"\" p x3",
        "T_INT 1/2/1 @1500 =0 p x3",
        "ERROR 1/2/0 @1500 \"<10:15:01.750> [1,2] Sensor lost\" p",
        "PICTURE 999999999/5/0 @2000 \"/vdb/data/00/00/12/34/cam1_0001.jpg\" p",
        "AUDIO 999999999/6/0 @2500 \"/vdb/data/00/00/12/34/mic1_0001.mp3\" p",
        "NMEA 0/0/0 @- [3000,4,1,GPHDT,123.4,T]",
        "TEXT 4/1/0 @3000 [$GPHDT,123.4,T*2A] p",
        "NMEA 0/0/0 @- [3100,4,1,!AIVDM,1,1,,A,13aG,0]",
        "TEXT 4/1/0 @3100 [!AIVDM,1,1,,A,13aG,0*4F] p",
        "TEXT 4/1/0 @3200 [plain text*4f] p",
        "SYSTEM 0/0/0 @- [3400,1,1,system message]",
        "NMEA 0/0/0 @- [3500,2,1,$HEHDT,1.0,T]",
    };
    EXPECT_EQ(Decode(lines, t0), expected);
    EXPECT_EQ(queue.GetUserData(), 3);
    EXPECT_EQ(queue.GetBaseTime(), t0);
    EXPECT_EQ(queue.GetEndTime(), t0 + CTimeValue::FromMilliseconds(int64_t(60000)));
}

TEST_F(VdrBase, AFileIdClearsTheTimeBase)
{
    const CTimeValue t0(2024, 3, 5, 10, 15, 0, 0);
    // The first time record puts offset 0 at 10:15:00, so the text at 10 lands on @10. The file id
    // record "0,1" drops that base, which leaves b without a valid time. The next time record puts
    // offset 0 at 10:15:01.5, so c at 30 is 1500 + 30 = 1530 ms after t0. Blanks around its fields
    // do no harm.
    const std::vector<std::string> lines = {
        "5,0,20240305,101500",         "15,10,1,1,a", "0,1", "15,20,1,1,b",
        "5 , 0 , 20240305 , 101501.5", "15,30,1,1,c"};
    const std::vector<std::string> expected = {"TEXT 1/1/0 @10 [a] p", "TEXT 1/1/0 @- [b] p",
                                               "TEXT 1/1/0 @1530 [c] p"};
    EXPECT_EQ(Decode(lines, t0), expected);
}

TEST(VdrBaseParsers, RecordCodeAndHeader)
{
    // When nothing follows the comma, the data points at the comma itself and not at an empty
    // string. The header parser does the same with "170,1300,9,".
    CEvent commaOnly("13,");
    EXPECT_TRUE(ParseRecordCode(&commaOnly));
    EXPECT_STREQ(commaOnly.GetData(), ",");

    CEvent noComma("13");
    EXPECT_FALSE(ParseRecordCode(&noComma));
    CEvent empty("");
    // The type is preset to 7 to show that a failed read resets it to 0.
    empty.address.eventType = 7;
    EXPECT_FALSE(ParseRecordCode(&empty));
    EXPECT_EQ(empty.address.eventType, 0);

    char text[] = "12 , 3 ,4";
    CTimeValue time;
    int32_t main = 0, sub = 0;
    char* data = text;
    EXPECT_FALSE(ParseRecordHeader(text, time, main, sub, data));
    EXPECT_EQ(data, nullptr);
    // With the third number missing, the values already read are given up as well: main is -1 and
    // the time is invalid. When all three numbers read and just the data is missing, main and sub
    // keep their values.
    char twoNumbers[] = "12,3";
    EXPECT_FALSE(ParseRecordHeader(twoNumbers, time, main, sub, data));
    EXPECT_EQ(main, -1);
    EXPECT_FALSE(time.IsValid());
    // A negative offset is valid, and blanks between the last comma and the payload are skipped.
    char full[] = "-12,3,4,  payload";
    ASSERT_TRUE(ParseRecordHeader(full, time, main, sub, data));
    EXPECT_EQ(time.Milliseconds(), -12);
    EXPECT_STREQ(data, "payload");

    CTimeValue relative, absolute;
    // Digits beyond the milliseconds are dropped: 02.1234 reads as 2 seconds and 123 ms.
    ASSERT_TRUE(ParseTimeRecord(" 250 , 20240305 , 101502.1234", relative, absolute));
    EXPECT_EQ(relative.Milliseconds(), 250);
    EXPECT_EQ(absolute, CTimeValue(2024, 3, 5, 10, 15, 2, 123));
    EXPECT_FALSE(ParseTimeRecord("250,20240305", relative, absolute));
    EXPECT_FALSE(ParseTimeRecord("0,20240305,10151e300", relative, absolute));
}

// The header's numbers as "%d" reads them: blanks and one sign before the digits, the int's range.
TEST(VdrBaseParsers, HeaderNumbersTable)
{
    // Text after a number is ignored up to the next comma, so "3junk" reads as 3. One step outside
    // the int range, two signs, a sign without digits or an empty field makes the read fail, and
    // an empty field is never taken as 0.
    const struct
    {
        const char* header;
        bool read;
        std::int64_t offset;
        int main;
        int sub;
        const char* data;
    } cases[] = {
        {"2147483647,1,2,x", true, 2147483647, 1, 2, "x"},
        // Nine digits and ten: either side of the short numbers' own path.
        {"999999999,123456789,0,x", true, 999999999, 123456789, 0, "x"},
        {"1000000000,1234567890,5,x", true, 1000000000, 1234567890, 5, "x"},
        {"1,-2147483648,2,x", true, 1, -2147483648, 2, "x"},
        {"00000000000000000007, +3 ,\t4 , x", true, 7, 3, 4, "x"},
        {"1,2,3junk,data", true, 1, 2, 3, "data"},
        {"2147483648,1,2,x", false, 0, -1, -1, nullptr},
        {"1,-2147483649,2,x", false, 0, -1, -1, nullptr},
        {"1,+-2,3,x", false, 0, -1, -1, nullptr},
        {"1,-+2,3,x", false, 0, -1, -1, nullptr},
        {"1,+,3,x", false, 0, -1, -1, nullptr},
        {"1,2,3", false, 0, 2, 3, nullptr}, // the numbers read, but no data behind them
        // Bare numbers and commas as recorded, and the forms just beside them.
        {"170,1300,9,ASXDR", true, 170, 1300, 9, "ASXDR"},
        {"170,1300,9,", true, 170, 1300, 9, ","},
        {"170,1300,9,,x", true, 170, 1300, 9, ",x"},
        {"170,1300,9 ,x", true, 170, 1300, 9, "x"},
        {"170,1300 ,9,x", true, 170, 1300, 9, "x"},
        {"170,,9,x", false, 0, -1, -1, nullptr},
        {",1300,9,x", false, 0, -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        std::string text = c.header;
        CTimeValue time;
        std::int32_t main = 0, sub = 0;
        // The parser takes a writable buffer and points data into it, so text must outlive the
        // checks. Starting data at the text shows that a failed read sets it to null.
        char* data = text.data();
        EXPECT_EQ(ParseRecordHeader(text.data(), time, main, sub, data), c.read);
        EXPECT_EQ(main, c.main);
        EXPECT_STREQ(data, c.data);
        // Offset and sub are compared for successful reads only, whereas main and data are also
        // fixed for failed ones.
        if (c.read) {
            EXPECT_EQ(time.Milliseconds(), c.offset);
            EXPECT_EQ(sub, c.sub);
        }
    }
    for (const char* line : {"13 ,x", "+13,x", "13,x", "2147483648,x"}) {
        CEvent event(line);
        // Only 2147483648 starts with a 2, and it is one more than an int holds. A blank after the
        // code or a plus sign before it is accepted.
        EXPECT_EQ(ParseRecordCode(&event), line[0] != '2') << line;
    }
}

TEST(VdrBaseParsers, EveryMillisecondOfAMinuteStartReadsExactly)
{
    CTimeValue relative, absolute;
    ASSERT_TRUE(ParseTimeRecord("0,20240305,180001.001", relative, absolute));
    EXPECT_EQ(absolute, CTimeValue(2024, 3, 5, 18, 0, 1, 1));
    // A fraction such as .001 has no exact binary form, so a conversion that cut it off instead of
    // rounding could land one millisecond low. Trying each value of the minute finds such cases,
    // and ASSERT stops at the first one.
    for (int ms = 0; ms < 60000; ++ms) {
        char text[40];
        // For ms = 1001 this gives "180001.001" as the time. The whole text is 21 characters long,
        // well within the buffer.
        std::snprintf(text, sizeof text, "0,20240305,1800%02d.%03d", ms / 1000, ms % 1000);
        ASSERT_TRUE(ParseTimeRecord(text, relative, absolute));
        ASSERT_EQ(absolute, CTimeValue(2024, 3, 5, 18, 0, 0, ms)) << text;
    }
}

} // namespace
