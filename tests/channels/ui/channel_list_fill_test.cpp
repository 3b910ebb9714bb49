/*
 * Checks the functions that fill list boxes and the six-column list control with channels. The
 * fixture's channels differ in type, sources, group bits and origin, so that a filter picks a
 * recognisable subset. Tests compare the visible texts and also the channel stored with a row,
 * since callers get from a row back to its channel that way. Fills reuse the same box, so rows
 * left from an earlier fill would show up as failures.
 */
#include "channels/channel.h"
#include "channels/ui/channel_list_fill.h"
#include "shell/controls/ext_list_ctrl.h"
#include "support/channel_world.h"

#include <QListWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

Texts Lines(const QListWidget& box)
{
    Texts lines;
    for (int i = 0; i < box.count(); ++i) {
        lines.push_back(box.item(i)->text().toStdString());
    }
    return lines;
}

std::vector<CChannel*> Channels(const QListWidget& box)
{
    std::vector<CChannel*> channels;
    for (int i = 0; i < box.count(); ++i) {
        channels.push_back(ChannelOf(box, i));
    }
    return channels;
}

Texts Row(const CExtListCtrl& control, int row)
{
    Texts texts;
    for (int column = 0; column < control.columnCount(); ++column) {
        texts.push_back(control.topLevelItem(row)->text(column).toStdString());
    }
    return texts;
}

class ChannelListFill : public testing::Test
{
protected:
    ChannelListFill()
    {
        gyro = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "gyro");
        text = world.Make("TEXT", {world.Address(1, 1, 0, "TEXT"), world.Address(1, 1, 4, "HDG_TH")}, "text");
        right = world.Make("GENERIC", {}, "right", 1);
        // The error and audio channels are here to be left out: none of the expected lists
        // contains them.
        world.Make("ERROR", {}, "errors");
        world.Make("AUDIO", {}, "sound");
        // Distinct bits let a fill with 16 select the text channel alone, while 0 applies no group
        // filter.
        gyro->SetGroupBits(4);
        text->SetGroupBits(16);
        right->SetHandmade();
    }

    ChannelWorld world;
    CChannel* gyro;
    CChannel* text;
    CChannel* right;
};

TEST_F(ChannelListFill, ListBoxesOfferTheListedChannelsWithTheirSources)
{
    QListWidget box;
    // This row must disappear, as a fill starts by emptying the box.
    box.addItem("stale");
    FillListBox(box, *world.list, 0);
    // The text channel has two sources with the same main and sub number, yet "[1,1]" appears once
    // in its label.
    EXPECT_EQ(Lines(box), (Texts{"gyro [1,0]", "text [1,1]"}));
    EXPECT_EQ(Channels(box), (std::vector<CChannel*>{gyro, text}));
    FillListBox(box, *world.list, 16);
    EXPECT_EQ(Channels(box), (std::vector<CChannel*>{text}));

    QListWidget chosen;
    FormatSources(*gyro, chosen, nullptr);
    // The chosen list holds the gyro channel's source, and the fill leaves out the channel that
    // has it.
    FillListBoxFiltered(box, *world.list, 0, chosen);
    EXPECT_EQ(Channels(box), (std::vector<CChannel*>{text}));
    // The same box is both the target and the list of sources to skip, so the source already in it
    // is not added twice.
    FormatSources(*gyro, chosen, &chosen);
    EXPECT_EQ(chosen.count(), 1);

    FillListBoxByType(box, *world.list, 6);
    EXPECT_EQ(Channels(box), (std::vector<CChannel*>{gyro, text}));
    FillListBoxByType(box, *world.list, 1);
    EXPECT_EQ(box.count(), 0);

    FillListBoxShown(box, *world.list, false);
    EXPECT_EQ(Lines(box), (Texts{"gyro", "text", "right"}));
    FillListBoxShown(box, *world.list, true);
    EXPECT_EQ(Channels(box), (std::vector<CChannel*>{right}));
}

TEST_F(ChannelListFill, TheListControlHasSixColumnsAndRowsSortedByTheNamesBytes)
{
    world.Make("GENERIC", {}, "b");
    world.Make("GENERIC", {}, "B");
    world.Make("GENERIC", {}, "a");
    world.Make("GENERIC", {}, "\x80uro"); // after every ASCII letter, though U+20AC would not be
    // The window is opened before the fill so that the "Shown" column has a "Yes" to display and
    // the window's closing and reopening can be counted.
    ASSERT_TRUE(gyro->ShowWindow(true));
    CExtListCtrl control;
    // Column widths are fractions of the viewport's width, so the control gets its size and is
    // shown before it is filled.
    control.resize(500, 200);
    control.show();
    FillListCtrl(control, *world.list, 0, true, true);
    EXPECT_EQ(control.headerItem()->text(0).toStdString(), "Shown");
    EXPECT_EQ(control.headerItem()->text(5).toStdString(), "View");
    const int width = control.viewport()->width();
    EXPECT_EQ(control.columnWidth(0), width / 10);
    EXPECT_EQ(control.columnWidth(1), width * 2 / 10);
    EXPECT_EQ(control.columnWidth(2), width / 10);
    ASSERT_EQ(control.topLevelItemCount(), 6);
    Texts names;
    for (int row = 0; row < 6; ++row) {
        names.push_back(control.topLevelItem(row)->text(1).toStdString());
    }
    // Comparing bytes puts "B" (42) before "a" (61), and the name starting with byte 80 after all
    // the letters. That byte is displayed as the euro sign, hence the three UTF-8 bytes expected
    // here.
    EXPECT_EQ(names, (Texts{"B", "a", "b", "gyro", "text",
                            "\xE2\x82\xAC"
                            "uro"}));
    EXPECT_EQ(ChannelOf(control, 3), gyro);
    EXPECT_EQ(Row(control, 3)[0], "Yes");
    EXPECT_EQ(Row(control, 3)[3], "[1,0]");
    // Image 0 goes with a shown channel and image 1 with a hidden one, as row 0 confirms below.
    EXPECT_EQ(control.topLevelItem(3)->data(0, kChannelImageRole).toInt(), 0);
    EXPECT_EQ(Row(control, 0), (Texts{"No", "B", "Text file", "No sources", "Generic channel", "HIDDEN"}));
    EXPECT_EQ(control.topLevelItem(0)->data(0, kChannelImageRole).toInt(), 1);
    // The open window went and came back before its row was written.
    EXPECT_EQ(std::count(world.windows.calls.begin(), world.windows.calls.end(), "destroy:gyro"), 1);
    EXPECT_TRUE(gyro->HasWindow());

    gyro->ShowWindow(false);
    // Rewrites the existing row for the closed window; the row count stays at 6 because nothing is
    // inserted.
    FillListRow2(control, 3, *gyro);
    EXPECT_EQ(Row(control, 3)[0], "No");
    EXPECT_EQ(control.topLevelItemCount(), 6);
}

} // namespace
