// The dialogs that make and delete channels by hand: which channel types the chosen sources offer,
// the text-file channel's name and path, and which channels may be deleted.
#include "channels/channel.h"
#include "channels/text_file_params.h"
#include "core/event_value_kinds.h"
#include "dialogs/dialog_world.h"
#include "dialogs/windows/channel_type_offers.h"
#include "dialogs/windows/dlg_cteate_ch_text_msg.h"
#include "dialogs/windows/dlg_delete_channel.h"
#include "support/expect_message_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The offer is checked as an ordered list of type names, so a change in the order of the offered
// types fails here just as a missing type would.
TEST(ChannelTypeOffers, TheChosenSourcesValueKindsDecideTheOffer)
{
    DialogWorld world;
    const IChannelTypes& types = world.root.channelTypes;
    // Type numbers are looked up by name, so the table below does not depend on how the program
    // numbers its channel types.
    const int generic = types.FindType("GENERIC");
    const int picture = types.FindType("PICTURE");
    struct Case
    {
        const char* what;
        std::vector<OfferedSource> sources;
        Names offered;
    };
    // Each source is a pair of value kind and own channel type, where 0 means it has none. Sources
    // that are all VALUE_DBL or all VALUE_LOG add DIGIT or SWITCH before TEXT, and their own types
    // add nothing. In "one own type" the PICTURE of the VALUE_DBL source is not counted, so
    // GENERIC is the single own type left and follows TEXT. In "two own types" GENERIC and PICTURE
    // compete and neither is offered.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"Float only", {{VALUE_DBL, generic}, {VALUE_DBL, 0}}, {"DIGIT", "TEXT"}},
        {"Logic only", {{VALUE_LOG, 0}, {VALUE_LOG, generic}}, {"SWITCH", "TEXT"}},
        {"mixed", {{VALUE_DBL, 0}, {VALUE_LOG, 0}}, {"TEXT"}},
        {"one own type", {{VALUE_INT, generic}, {VALUE_DBL, picture}}, {"TEXT", "GENERIC"}},
        {"two own types", {{VALUE_INT, generic}, {VALUE_STR, picture}}, {"TEXT"}},
        {"no own type", {{VALUE_INT, 0}}, {"TEXT"}},
    };
    for (const Case& test : cases) {
        Names offered;
        for (const int type : OfferChannelTypes(test.sources, types)) {
            offered.push_back(types.GetName(type));
        }
        // The case's name is printed on failure, as the loop would otherwise not tell which row
        // went wrong.
        EXPECT_EQ(offered, test.offered) << test.what;
    }
}

TEST(ChannelTypeOffers, ASourceTellsItsValueKindAndItsTypesChannelType)
{
    DialogWorld world;
    const std::vector<OfferedSource> described = DescribeSources(
        {world.Source(1, 0, 0, "HDG_TH"), world.Source(1, 1, 0, "TEXT")}, world.root.eventTypes);
    // Fatal, because the lines below index the result and must not run on a shorter one.
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[0].valueKind, VALUE_DBL);
    EXPECT_EQ(described[0].channelType, world.root.channelTypes.FindType("GENERIC"));
}

TEST(TextFileChannel, TheNameIsTheFilesNameInQuotes)
{
    EXPECT_EQ(CDlgCteateChTextMsg::ChannelName("/home/me/logs/log.txt"), "File 'log.txt'");
    // Backslashes part folders too, so a path in Windows style gives the same channel name as one
    // with slashes.
    EXPECT_EQ(CDlgCteateChTextMsg::ChannelName("C:\\logs\\log.txt"), "File 'log.txt'");
    EXPECT_EQ(CDlgCteateChTextMsg::ChannelName("log.txt"), "File 'log.txt'");
}

// Members are built in the order world, folder, dialog, and destroyed in reverse. The dialog is
// therefore created after the world and gone before it, and the folder still exists while the
// dialog lives.
class TextFileDialog : public testing::Test
{
protected:
    TextFileDialog()
    {
        world.vdb.dataDirectory = world.vdb.dataDirectoryPath = folder.path().toStdString();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the dialog can read it. The file has a header and two records, parted by
        // semicolons and ended by CR LF.
        std::ofstream(Path("log.txt")) << "DATE;TIME;A\r\n1/2/05;12:00:00.000;1\r\n1/2/05;12:00:01.000;2\r\n";
        dialog.show();
    }
    std::string Path(const std::string& name) const
    {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    void Type(const std::string& path, int separator, const char* other = "")
    {
        dialog.Item<QLineEdit>(CDlgCteateChTextMsg::kFileId)->setText(QString::fromStdString(path));
        auto* choice = dialog.Item<QComboBox>(CDlgCteateChTextMsg::kSeparatorId);
        choice->setCurrentIndex(separator);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand to let the dialog react as it would to a real choice.
        emit choice->activated(separator);
        dialog.Item<QLineEdit>(CDlgCteateChTextMsg::kOtherId)->setText(other);
    }
    // Looks through the world's list from its head and returns the first channel of that name, or
    // null. GetNext returns the channel at the position and moves the position on, and position 0
    // ends the walk.
    CChannel* Channel(const std::string& name)
    {
        ChannelPosition position = world.list->GetHeadPosition();
        while (position != 0) {
            CChannel* channel = world.list->GetNext(position);
            if (channel->GetName() == name) {
                return channel;
            }
        }
        return nullptr;
    }

    DialogWorld world;
    QTemporaryDir folder;
    CDlgCteateChTextMsg dialog;
};

TEST_F(TextFileDialog, AFileOfTheDataFolderBecomesATextFileChannel)
{
    EXPECT_FALSE(dialog.GetDlgItem(CDlgCteateChTextMsg::kOtherId)->isEnabled());
    // Entry 1 of the separator box is the semicolon, as the separator read back below shows.
    Type(Path("log.txt"), 1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    CChannel* channel = Channel("File 'log.txt'");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetTypeName(), "TEXTFILE");
    EXPECT_EQ(channel->GetDefaultName(), "File 'log.txt'");
    CTextFileParams params;
    // The settings are read back from the channel's stored extra data, so this covers what the
    // dialog wrote and not merely what it held in its controls.
    ASSERT_TRUE(params.Read(channel->GetExtra()));
    EXPECT_EQ(params.fileName, Path("log.txt"));
    EXPECT_EQ(params.separator, ';');
    EXPECT_EQ(params.second, 30);
}

TEST_F(TextFileDialog, AnOtherSeparatorIsTypedAndWithoutOneTheDialogStaysSayingWhy)
{
    const ExpectMessageBoxes expected;
    Type(Path("log.txt"), CDlgCteateChTextMsg::kOtherChoice);
    // Choosing the "other" entry is what enables the box for the typed character; the test above
    // finds it disabled at the start.
    EXPECT_TRUE(dialog.GetDlgItem(CDlgCteateChTextMsg::kOtherId)->isEnabled());
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(world.ui.boxes.size(), 1u);
    EXPECT_EQ(
        world.ui.boxes[0].text,
        "The Fields separator \"other\" is empty.\nPlease type the character that separates the fields.");
    EXPECT_EQ(world.list->GetCount(), 0);
    // The refused dialog stays usable: only the missing character is filled in, and the same
    // dialog is accepted a second time.
    dialog.Item<QLineEdit>(CDlgCteateChTextMsg::kOtherId)->setText(";");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    CTextFileParams params;
    ASSERT_NE(Channel("File 'log.txt'"), nullptr);
    ASSERT_TRUE(params.Read(Channel("File 'log.txt'")->GetExtra()));
    EXPECT_EQ(params.separator, ';');
}

TEST_F(TextFileDialog, AFileNamedByNoFullPathIsRefusedAndCreatesNothing)
{
    const ExpectMessageBoxes expected;
    // A refusal leaves the dialog open, so one dialog can take both names in turn. The boxes pile
    // up in that order, which the indexes below rely on.
    for (const char* name : {"", "log.txt"}) {
        Type(name, 0);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << name;
    }
    ASSERT_EQ(world.ui.boxes.size(), 2u);
    EXPECT_EQ(world.ui.boxes[0].text,
              "No folder or file is named.\nChoose a full path, starting with \"/\".");
    EXPECT_EQ(world.ui.boxes[1].text,
              "\"log.txt\" is no absolute path.\nChoose a full path, starting with \"/\".");
    EXPECT_EQ(world.list->GetCount(), 0);
}

TEST_F(TextFileDialog, AFileThatMakesNoChannelIsReported)
{
    const ExpectMessageBoxes expected;
    Type(Path("missing.txt"), 0);
    dialog.accept();
    // Unlike a refused path, a full path to a missing file passes the dialog's own checks. The
    // failure comes when the channel is made, so the dialog has already closed with OK when the
    // message is reported.
    EXPECT_EQ(dialog.result(), kIdOk);
    ASSERT_EQ(world.ui.boxes.size(), 1u);
    EXPECT_EQ(world.ui.boxes[0].text, "Error happend while creating channel\npossible invalid file format\n" +
                                          Path("missing.txt") + ": No such file or directory");
    EXPECT_EQ(world.list->GetCount(), 0);
}

TEST_F(TextFileDialog, APathTheChannelCannotHoldIsRefusedNotCut)
{
    const ExpectMessageBoxes expected;
    // The part below the folder alone is 120 + 1 + 140 + 4 = 265 characters. Each single name
    // stays under 255, the usual limit of a file system, so it is the length of the whole path
    // that is tested.
    const std::string longPath = Path(std::string(120, 'a') + "/" + std::string(140, 'b') + ".txt");
    ASSERT_GE(longPath.size(), CTextFileParams::kNameSize);
    Type(longPath, 0);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(world.ui.boxes.size(), 1u);
    EXPECT_NE(world.ui.boxes[0].text.find("259"), std::string::npos);
    EXPECT_EQ(world.list->GetCount(), 0);
}

TEST(DeleteChannelDialog, OnlyChannelsMadeByHandAreOffered)
{
    DialogWorld world;
    CChannel* recorded = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "recorded");
    CChannel* first = world.Make("DIGIT", {world.Address(1, 0, 0, "HDG_TH")}, "first");
    CChannel* second = world.Make("TEXT", {world.Address(1, 1, 0, "TEXT")}, "second", 1);
    // Only these two get the mark; "recorded" is left without it and must be missing from the
    // dialog's list.
    first->SetHandmade();
    second->SetHandmade();
    ASSERT_NE(recorded, nullptr);
    CDlgDeleteChannel dialog;
    dialog.show();
    auto& list = *dialog.Item<QListWidget>(CDlgDeleteChannel::kListId);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text().toStdString(), "first");
    EXPECT_EQ(list.item(1)->text().toStdString(), "second");
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    // The lines are selected in reverse, yet m_channels must come out in list order: first, then
    // second. The second call also keeps the first selection, which needs a list that allows
    // several selected lines.
    list.item(1)->setSelected(true);
    list.item(0)->setSelected(true);
    EXPECT_EQ(dialog.m_channels, (std::vector<CChannel*>{first, second}));
    EXPECT_TRUE(dialog.GetDlgItem(kIdOk)->isEnabled());
    list.clearSelection();
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
}

} // namespace
