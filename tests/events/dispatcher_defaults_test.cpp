/*
 * Checks the default configuration that the dispatcher writes from its source tree. The fixture
 * registers channel types with matching event types, fills the tree with sources and adds a module
 * that writes a channel itself. The cases compare the written file with a stored one, load it back
 * into a channel list, check the naming modes, and check what happens when the file cannot be
 * made. Types must be registered before the module and the sources, which look them up by name.
 */
#include "events/dispatcher.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "core/sources.h"
#include "core/vdr_module.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A module that makes one channel of its own type from the sources the tree left for it.
class LayoutModule : public CVdrModule
{
public:
    explicit LayoutModule(int channelType) : m_channelType(channelType) {}
    // Keeps the root for FillDefaultConfiguration, so Init has to come first.
    bool Init(IZennorith* root) override
    {
        m_root = root;
        return root->RegisterModule("LAYOUT", this);
    }
    // The lists are indexed by channel type, and the module takes the one for its own type.
    // WriteDefaultChannel empties the list it is given.
    void FillDefaultConfiguration(SOURCES* lists) override
    {
        m_root->GetDispatcher()->WriteDefaultChannel(lists[m_channelType], m_channelType, "Layout", false,
                                                     "layouts/bridge.cdc", "", "");
    }
    const char* GetName() const override { return "LAYOUT"; }
    std::string GetConfigFiles() const override { return {}; }

private:
    IZennorith* m_root = nullptr;
    int m_channelType;
};

// Channel types of every placement kind, with their naming modes, and one event type for each.
class DefaultConfiguration : public testing::Test
{
protected:
    void SetUp() override
    {
        struct Type
        {
            const char* name;
            const char* display;
            int group;
            int kind;
            int mode;
        };
        // The columns are name, display name, group, placement kind and naming mode. Kinds 0 to 6
        // each appear, and AUDIO shares kind 2 with PER_SUB but has another group and mode.
        const Type types[] = {
            {"PER_SOURCE", "Source", 3, 0, 4}, {"PER_INDEX", "Index", 5, 1, 0}, {"PER_SUB", "Sub", 6, 2, 8},
            {"PER_MAIN", "Main", 6, 3, 1},     {"TREE", "Tree", 7, 4, 3},       {"ALWAYS", "Always", 0, 5, 0},
            {"AUDIO", "Audio", 1, 2, 0},       {"LAYOUT", "Layout", 9, 6, 0},
        };
        for (const Type& t : types) {
            const int channelType =
                root.channelTypes.Register({t.group}, t.kind, {4}, t.name, t.display, nullptr, 0, t.mode);
            CEventTypeRecord record;
            record.name = std::string("E_") + t.name;
            record.description = t.display;
            // Ties each event type to its channel type: sources of E_TREE, for example, go to
            // channels of type TREE.
            record.channelType = channelType;
            root.eventTypes.Register(record, false);
        }
        // This type is given no channel type, so the tree also holds a source without a channel
        // type set for it.
        CEventTypeRecord free;
        free.name = "E_FREE";
        root.eventTypes.Register(free, false);
        module = std::make_unique<LayoutModule>(root.channelTypes.FindType("LAYOUT"));
        module->Init(&root);

        Add(1, 0, 0, {"PER_SOURCE", "PER_INDEX", "PER_SUB", "FREE"});
        Add(1, 0, 5, {"PER_INDEX", "PER_SOURCE"});
        Add(1, 2, 0, {"PER_MAIN", "LAYOUT"});
        Add(CSourceAddress::kRecorder, 0, 0, {"AUDIO", "TREE"});
        Add(3, 1, 0, {"PER_INDEX"});
        // Only main source 1 and its sub source 0 are given names, so the file covers both named
        // and unnamed sources.
        root.dispatcher.SetMainName(1, "Gyro");
        root.dispatcher.SetSubName(1, 0, "HE");
    }

    // Makes one source for each type at the same address. Add(3, 1, 0, {"PER_INDEX"}) makes {3, 1,
    // 0, E_PER_INDEX}.
    void Add(int main, int sub, int index, std::initializer_list<const char*> types)
    {
        for (const char* type : types) {
            root.dispatcher.GetOrCreateEventSource(
                {main, sub, index, root.eventTypes.FindByName(std::string("E_") + type)});
        }
    }

    FakeRoot root;
    std::unique_ptr<LayoutModule> module;
    QTemporaryDir dir;
};

TEST_F(DefaultConfiguration, TheTreeGivesTheExpectedFile)
{
    const std::string path = dir.filePath("configuration.znr").toStdString();
    ASSERT_TRUE(root.dispatcher.WriteDefaultConfiguration(path));
    // The comparison is byte for byte, so order, line ends and spacing count as well.
    EXPECT_EQ(ReadFileBytes(path),
              ReadFileBytes(std::string(ZNR_TEST_DATA) + "/channels/default_configuration.znr"));
}

TEST_F(DefaultConfiguration, TheFileReadsBackAsTwinChannels)
{
    const std::string path = dir.filePath("configuration.znr").toStdString();
    ASSERT_TRUE(root.dispatcher.WriteDefaultConfiguration(path));
    // The list is given the same dispatcher that wrote the file, so each source named there exists
    // and no channel may be left with an unbound one.
    FakeVdb vdb(&root.dispatcher);
    CChannelsList list(&root, &vdb);
    ASSERT_TRUE(list.Load(path)) << list.GetErrorText();
    EXPECT_EQ(list.GetPageCount(), 4);
    int left = 0;
    ChannelPosition position = list.GetHeadPosition();
    while (CChannel* channel = list.GetNext(position)) {
        left += channel->GetPane() == 0 ? 1 : 0;
        EXPECT_TRUE(channel->GetUnboundSources().empty()) << channel->GetName();
    }
    // With 5 channels in pane 0, for example, 4 have a twin and the audio channel has none, which
    // makes 9, or 2 * 5 - 1.
    EXPECT_EQ(list.GetCount(), 2 * left - 1); // every channel twice, the audio channel once
}

TEST_F(DefaultConfiguration, ChannelNamesFollowTheTypesNamingMode)
{
    struct Case
    {
        int mode;
        std::string name;
    };
    // Each argument is one letter, so a name shows which parts a mode takes: mode 4 gives "S (D)",
    // the third argument followed by the first in brackets. Mode 0 and the modes outside the
    // table, 10 and -1, fall back to the last argument.
    const Case cases[] = {{0, "C"},     {1, "M"},     {2, "S"},     {3, "D"},     {4, "S (D)"}, {5, "M (D)"},
                          {6, "M (S)"}, {7, "D (S)"}, {8, "D (M)"}, {9, "S (M)"}, {10, "C"},    {-1, "C"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CDispatcher::FormatDefaultChannelName(c.mode, "D", "M", "S", "C"), c.name) << c.mode;
    }
}

TEST_F(DefaultConfiguration, AFileThatCannotBeMadeIsReported)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expectBoxes;
    // The directory "none" does not exist, so opening the file fails with ENOENT, whose text ends
    // the message.
    const std::string missing = dir.filePath("none/configuration.znr").toStdString();
    EXPECT_FALSE(root.dispatcher.WriteDefaultConfiguration(missing));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, "Unable to save \"" + missing + "\"\n" + std::strerror(ENOENT));
    SOURCES list;
    list.AddTail({1, 0, 0, 1});
    // No configuration is being written at this point, yet the call still empties the list. The
    // null file name is accepted too.
    root.dispatcher.WriteDefaultChannel(list, 1, "outside a configuration", true, nullptr, "", "");
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
