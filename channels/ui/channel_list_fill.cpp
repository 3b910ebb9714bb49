/*
 * Channels become lines of a list box or rows of a list control. Each item keeps its channel's
 * address as item data, from which ChannelOf gets the channel back. AddSources and FormatSources
 * build the boxes of names and sources, AddLine alone the box of plain names, and FillRow writes
 * the rows of the list control. The items do not own the channels, so a list has to be refilled
 * before ChannelOf is used on it again once a channel it shows is deleted.
 */
#include "channels/ui/channel_list_fill.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "platform/codepage.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <string>
#include <vector>

// The header writes this role as a number because it includes no Qt header; the build stops here
// if the two ever differ.
static_assert(kChannelImageRole == Qt::UserRole + 1);

namespace {

QVariant Data(const CChannel& channel)
{
    // Going through an integer drops the const, so ChannelOf hands out a channel that can be
    // changed although the fill functions took it as const.
    return QVariant::fromValue(reinterpret_cast<quintptr>(&channel));
}

CChannel* FromData(const QVariant& data)
{
    return reinterpret_cast<CChannel*>(data.value<quintptr>());
}

void AddLine(QListWidget& box, const std::string& text, const CChannel& channel)
{
    // Naming the box as parent appends the item and makes the box its owner.
    auto* item = new QListWidgetItem(FromCp1252(text), &box);
    item->setData(Qt::UserRole, Data(channel));
}

void FillRow(QTreeWidgetItem& item, const CChannel& channel)
{
    const ChannelListRow row = channel.GetListRow();
    // The order has to match the column names in FillListColumns, and the name has to stay in
    // column 1, by which FillListCtrl sorts.
    const std::string texts[] = {row.shown, row.name, row.info, row.source, row.type, row.view};
    for (int column = 0; column < 6; ++column) {
        item.setText(column, FromCp1252(texts[column]));
    }
    item.setTextAlignment(0, Qt::AlignCenter);
    item.setData(0, Qt::UserRole, Data(channel));
    item.setData(0, kChannelImageRole, channel.HasWindow() ? 0 : 1);
}

void AddSources(QListWidget& box, const std::vector<CChannel*>& channels, const QListWidget* other)
{
    box.clear();
    for (const CChannel* channel : channels) {
        FormatSources(*channel, box, other);
    }
}

} // namespace

CChannel* ChannelOf(const QListWidget& box, int line)
{
    // Qt gives null for a line outside the box, such as the -1 of a box without a current line,
    // and the caller then gets null too.
    const QListWidgetItem* item = box.item(line);
    return item ? FromData(item->data(Qt::UserRole)) : nullptr;
}

CChannel* ChannelOf(const CExtListCtrl& control, int row)
{
    const QTreeWidgetItem* item = control.topLevelItem(row);
    return item ? FromData(item->data(0, Qt::UserRole)) : nullptr;
}

void FormatSources(const CChannel& channel, QListWidget& box, const QListWidget* other)
{
    const std::string line = channel.FormatSources();
    // The whole line is compared, case included, so a channel is left out only when both its name
    // and its sources read the same as a line there.
    if (other && !other->findItems(FromCp1252(line), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        return;
    }
    AddLine(box, line, channel);
}

void FillListBox(QListWidget& box, const CChannelsList& list, std::uint32_t groupMask)
{
    AddSources(box, list.GetListedChannels(groupMask), nullptr);
}

void FillListBoxFiltered(QListWidget& box, const CChannelsList& list, std::uint32_t groupMask,
                         const QListWidget& other)
{
    AddSources(box, list.GetListedChannels(groupMask), &other);
}

void FillListBoxByType(QListWidget& box, const CChannelsList& list, int group)
{
    AddSources(box, list.GetListedChannelsOfGroup(group), nullptr);
}

void FillListBoxShown(QListWidget& box, const CChannelsList& list, bool madeByUser)
{
    box.clear();
    for (const CChannel* channel : list.GetShownChannels(madeByUser)) {
        AddLine(box, channel->GetName(), *channel);
    }
}

void FillListColumns(CExtListCtrl& control)
{
    static const char* const kNames[] = {"Shown", "Name", "Info", "Source", "Type", "View"};
    static const int kTenths[] = {1, 2, 1, 2, 2, 2};
    control.setColumnCount(6);
    QStringList labels;
    for (const char* name : kNames) {
        labels << name;
    }
    control.setHeaderLabels(labels);
    control.headerItem()->setTextAlignment(0, Qt::AlignCenter);
    const int width = control.viewport()->width();
    for (int column = 0; column < 6; ++column) {
        // The tenths add up to 10, so the columns fill the viewport: 600 pixels give 60, 120, 60,
        // 120, 120 and 120. Multiplying before dividing keeps the rounding loss below one pixel a
        // column.
        control.setColumnWidth(column, width * kTenths[column] / 10);
    }
}

void FillListRow(CExtListCtrl& control, int row, const CChannel& channel)
{
    auto* item = new QTreeWidgetItem();
    FillRow(*item, channel);
    // Qt inserts nothing at a position outside the list, so row 9 of a control with three rows
    // becomes position 3, the end.
    control.insertTopLevelItem(std::clamp(row, 0, control.topLevelItemCount()), item);
}

void FillListRow2(CExtListCtrl& control, int row, const CChannel& channel)
{
    if (QTreeWidgetItem* item = control.topLevelItem(row)) {
        FillRow(*item, channel);
    }
}

void FillListCtrl(CExtListCtrl& control, CChannelsList& list, std::uint32_t groupMask, bool addColumns,
                  bool cycleWindows)
{
    if (addColumns) {
        FillListColumns(control);
    }
    // The control is not emptied first: rows already in it are pushed down by the new ones and
    // then sorted together with them.
    int row = 0;
    for (CChannel* channel : list.GetListedChannels(groupMask)) {
        // This comes before the row is made, so that the row's image shows the window's state
        // after the reopening.
        if (cycleWindows && channel->IsWindowOpen()) {
            channel->ShowWindow(false);
            channel->ShowWindow(true);
        }
        FillListRow(control, row++, *channel);
    }
    // By the names' bytes, as the program's names are; Qt would compare them as text.
    std::vector<QTreeWidgetItem*> items;
    // The rows taken out belong to nobody until addTopLevelItem gives them back to the control.
    while (control.topLevelItemCount() > 0) {
        items.push_back(control.takeTopLevelItem(0));
    }
    // Channels of the same name keep their order because the sort is stable. Capitals come first:
    // "Zulu" stands before "alpha", as byte 0x5A is below 0x61.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return ToCp1252(a->text(1)) < ToCp1252(b->text(1));
    });
    for (QTreeWidgetItem* item : items) {
        control.addTopLevelItem(item);
    }
}
