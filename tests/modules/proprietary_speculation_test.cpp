#include "modules/proprietary_decode_fixture.h"
#include "platform/scan_speculation.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A sentence whose decoder reads a site file into the dispatcher's tables the first time it needs it.
struct TableCase
{
    std::string file;
    std::string text;
    std::string sentence;
    std::function<bool(const CDispatcher&)> loaded;
};

class ProprietarySpeculation : public ProprietaryDecode
{
protected:
    // The events of the sentence decoded ahead, and whether the decode refused.
    std::pair<Texts, bool> Speculate(const std::string& sentence)
    {
        CScanSpeculation speculation;
        Texts events;
        {
            const CScanSpeculation::Scope scope(speculation);
            events = Events({sentence});
        }
        return {events, speculation.Refused()};
    }

    std::vector<TableCase> Cases() const
    {
        return {
            {"abb_ana.txt", "C\r\nPump 1\r\nPump 2\r\n", "PABBC,115214,1.5,2.5",
             [](const CDispatcher& d) { return d.HasAbbSources(); }},
            {"pxovqconfig.txt",
             "central 1 = {\n  loop 3 = {\n    address 7.2 = {\n      objectType = 15\n"
             "      activeMask = 0x100\n      deactiveMask = 0x100\n      activeState = 0x100\n"
             "      deactiveState = 0\n      activeText = \"Door open\"\n      deactiveText = \"Door "
             "closed\"\n"
             "    }\n  }\n}\n",
             "PXOVQ,000040.00,012,V,A,7AC903070701", [](const CDispatcher& d) { return d.HasPxovqMap(); }},
            {"psaebar-config.txt", "address(2) = { alarm(5) = \"Fire door\" }", "PSAEBAR,02,,,,,,,",
             [](const CDispatcher& d) { return d.FindExtraData("PSAEBAR") != nullptr; }},
        };
    }
};

// Ahead of the minutes before it, a decode leaves the tables unread and refuses; once they are read,
// it gives what the decode in order gives.
TEST_F(ProprietarySpeculation, ADecodeAheadRefusesToReadATableAndUsesOneRead)
{
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.sentence);
        WriteDataFile(c.file, c.text);
        EXPECT_TRUE(Speculate(c.sentence).second);
        EXPECT_FALSE(c.loaded(root.dispatcher));

        const Texts inOrder = Events({c.sentence});
        ASSERT_TRUE(c.loaded(root.dispatcher));
        EXPECT_EQ(Speculate(c.sentence), std::make_pair(inOrder, false));
    }
}

TEST_F(ProprietarySpeculation, ANorcontrolDecodeAheadRefusesToReadTheTagTexts)
{
    const auto decode = [&] {
        auto* event = new CEvent("IIXDR,C,21.5,C,TT01");
        event->SetData(event->GetRawText());
        event->address = {1, 2, 0, Type("XDR_NORCONTROL")};
        queue.AddTail(event);
        return Events({});
    };
    const auto speculate = [&] {
        CScanSpeculation speculation;
        const CScanSpeculation::Scope scope(speculation);
        const Texts events = decode();
        return std::make_pair(events, speculation.Refused());
    };
    // Without the file a read brings nothing: once the tree holds the transducer, the decode ahead goes on.
    EXPECT_TRUE(speculate().second);
    Texts inOrder = decode();
    ASSERT_NE(root.dispatcher.FindSub(1, 2), nullptr);
    EXPECT_EQ(speculate(), std::make_pair(inOrder, false));

    // With it, the texts are for the decode in order to read.
    WriteDataFile("VDR.dat", "# TT01   / Main engine temperature\r\n\r\n");
    EXPECT_TRUE(speculate().second);
    ASSERT_FALSE(root.dispatcher.HasNorcontrolTexts());
    inOrder = decode();
    ASSERT_TRUE(root.dispatcher.HasNorcontrolTexts());
    EXPECT_EQ(speculate(), std::make_pair(inOrder, false));
}

// Without letter files a read only takes the sentence's sub source as the table's source while the
// tree holds it: a decode ahead leaves that to be done when its minute is taken.
TEST_F(ProprietarySpeculation, WithoutLetterFilesTheTableSourceWaitsForTheMinuteToBeTaken)
{
    const std::string sentence = "PABBC,115214,1.5,2.5";
    root.dispatcher.GetOrCreateSub(1, 2);
    CScanSpeculation speculation;
    Texts ahead;
    {
        const CScanSpeculation::Scope scope(speculation);
        ahead = Events({sentence});
    }
    EXPECT_FALSE(speculation.Refused());
    EXPECT_EQ(root.dispatcher.GetAbbSourceSub(), 0);
    speculation.InstallCarried();
    EXPECT_EQ(root.dispatcher.GetAbbSourceMain(), 1);
    EXPECT_EQ(root.dispatcher.GetAbbSourceSub(), 2);
    EXPECT_EQ(ahead, Events({sentence}));

    WriteDataFile("abb_dig.txt", "D\r\nValve 1\r\n");
    EXPECT_TRUE(Speculate(sentence).second);
}

// A file already found faulty in this scan is not read again: the decode ahead has nothing to refuse.
TEST_F(ProprietarySpeculation, AFaultyPxovqConfigurationIsNotReadAgainAhead)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expectBoxes;
    WriteDataFile("pxovqconfig.txt", "central 1 = { loop 3 = { address 7.2 = { objectname = \"D7\" } } }");
    const std::string sentence = "PXOVQ,000040.00,012,V,A,7AC903070701";
    const Texts inOrder = Events({sentence});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(Speculate(sentence), std::make_pair(inOrder, false));
    EXPECT_EQ(ui.boxes.size(), 1u);
}

} // namespace
