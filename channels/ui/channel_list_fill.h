#pragma once

#include <cstdint>

class CChannel;
class CChannelsList;
class CExtListCtrl;
class QListWidget;

// The channel lists of the dialogs. Every line and row carries its channel (ChannelOf); a list-control
// row also carries the index of its image (kChannelImageRole): 0 while the channel's window is open,
// 1 otherwise. Which channels a list offers is the channel list's (CChannelsList::GetListedChannels).

constexpr int kChannelImageRole = 0x0100 + 1; // Qt::UserRole + 1

CChannel* ChannelOf(const QListWidget& box, int line);
CChannel* ChannelOf(const CExtListCtrl& control, int row);

// Empties the box, then adds a line of name and sources for every listed channel matching the mask
// (0: all).
void FillListBox(QListWidget& box, const CChannelsList& list, std::uint32_t groupMask);
// The same, leaving out the lines the other box holds already.
void FillListBoxFiltered(QListWidget& box, const CChannelsList& list, std::uint32_t groupMask,
                         const QListWidget& other);
// The same, for the listed channels whose type belongs to the channel group.
void FillListBoxByType(QListWidget& box, const CChannelsList& list, int group);
// Empties the box, then adds the name of every channel but the AUDIO ones, of both panes: those made
// by the user, or else those of the types the user can make.
void FillListBoxShown(QListWidget& box, const CChannelsList& list, bool madeByUser);
// A row for every listed channel matching the mask, inserted at 0, 1, 2 ... in list order, after the
// six columns when asked; with cycleWindows an open window is closed and opened again first. The rows
// end sorted by channel name, byte for byte.
void FillListCtrl(CExtListCtrl& control, CChannelsList& list, std::uint32_t groupMask, bool addColumns,
                  bool cycleWindows);

// The channel's line of name and sources, added unless the other box (when given) holds it already.
void FormatSources(const CChannel& channel, QListWidget& box, const QListWidget* other);
// "Shown", "Name", "Info", "Source", "Type" and "View", their widths parts of the control's width.
void FillListColumns(CExtListCtrl& control);
// Inserts the channel's row at the position, or writes it over the row there.
void FillListRow(CExtListCtrl& control, int row, const CChannel& channel);
void FillListRow2(CExtListCtrl& control, int row, const CChannel& channel);
