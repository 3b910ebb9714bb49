#include "platform/path_text.h"

#include <gtest/gtest.h>

namespace {

// Folder names in three scripts, as the file system holds them.
const std::string kGreek = "/data/\xCE\xA0\xCE\xBB\xCE\xBF\xCE\xAF\xCE\xBF";
const std::string kJapanese = "/data/\xE8\xA8\x98\xE9\x8C\xB2";
const std::string kNordic = "/data/\xC3\x98ya";

TEST(PathText, ANameInAnyScriptIsShownAsTypedAndTypedBackAsItsBytes)
{
    const struct
    {
        std::string bytes;
        QString shown;
    } cases[] = {
        {kGreek, QString::fromUtf8("/data/Πλοίο")},
        {kJapanese, QString::fromUtf8("/data/記録")},
        {kNordic, QString::fromUtf8("/data/Øya")},
        {"/plain/ascii", QStringLiteral("/plain/ascii")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(PathText(c.bytes), c.shown);
        EXPECT_EQ(PathBytes(c.shown), c.bytes);
    }
}

// A message keeps the recorded texts' code page around the path's own letters and the system's texts.
TEST(PathText, AMessageShowsItsWordsInWindows1252AndItsPathsAsTheirNames)
{
    const struct
    {
        const char* name;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"words only", "Heading 12\xB0 \x80", QString::fromUtf8("Heading 12° €")},
        {"path", "Export written to " + kJapanese + "/a.txt",
         QString::fromUtf8("Export written to /data/記録/a.txt")},
        {"words and path", "Depth 3\xB0: \"" + kGreek + "\" \xAB" + kNordic + "\xBB",
         QString::fromUtf8("Depth 3°: \"/data/Πλοίο\" «/data/Øya»")},
        {"system text",
         "\"" + kJapanese +
             "\": \xE8\xA8\xB1\xE5\x8F\xAF\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3"
             "\x81\xBE\xE3\x81\x9B\xE3\x82\x93",
         QString::fromUtf8("\"/data/記録\": 許可がありません")},
        // Bytes that are no well-formed UTF-8 stay Windows-1252: a lone lead byte, an overlong form, a
        // surrogate, a sequence cut short at the end.
        {"lone lead", "\xC3 x", QString::fromUtf8("Ã x")},
        {"overlong", "\xC0\xAF", QString::fromUtf8("À¯")},
        {"surrogate", "\xED\xA0\x80", QString::fromUtf8("í\xC2\xA0€")},
        {"cut short", "a\xE8\xA8", QString::fromUtf8("aè¨")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromMessageText(c.bytes), c.shown);
    }
}

} // namespace
