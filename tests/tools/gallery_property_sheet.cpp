// The channel properties sheet on a channel of the gallery's open VDB, and each of its pages alone
// in a sheet.
#include "dialog_gallery.h"

#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/prop_alarm_view.h"
#include "dialogs/properties/prop_digit_view.h"
#include "dialogs/properties/prop_graph_view.h"
#include "dialogs/properties/prop_multy_graph_view.h"
#include "dialogs/properties/prop_picture_view.h"
#include "dialogs/properties/prop_string_view_ex.h"
#include "dialogs/properties/prop_switch_view.h"
#include "dialogs/properties/prop_text_view.h"
#include "root/zennorith.h"

#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A generic channel with sources, else the first channel; null without a VDB.
CChannel* SheetChannel(CZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    if (!list) {
        return nullptr;
    }
    // GetNext returns the channel at the position and moves the position on, so it is called once
    // in each round. A position of 0 marks the end of the list.
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        CChannel* channel = list->GetNext(position);
        if (channel->GetTypeName() == "GENERIC" && !channel->GetEvents().empty()) {
            return channel;
        }
    }
    // The loop has run its position to the end, so the head is fetched again for the fallback. An
    // empty list has head 0 and yields null.
    ChannelPosition first = list->GetHeadPosition();
    return first != 0 ? list->GetNext(first) : nullptr;
}

// Takes over the page, which must have been created with new: addTab makes it a descendant of the
// sheet, and the sheet destroys it on return. Callers set the page's values beforehand and must
// not touch it afterwards.
int ShowAlone(CPropViewPage* page)
{
    QDialog sheet;
    sheet.setWindowTitle(page->title());
    auto* tabs = new QTabWidget(&sheet);
    tabs->addTab(page, page->title());
    // Constructing the layout with the sheet as parent installs it, so the tabs follow the sheet's
    // size.
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(tabs);
    return sheet.exec();
}

} // namespace

void AddPropertySheetOpeners(GalleryOpeners& openers, CZennorith& root)
{
    // Ids come from the dialog and page classes, so each entry is keyed by the same number its
    // class uses. The channel is chosen at each opening.
    openers.modal[CDlgChannelProp::kDialogId] = [&root] {
        CDlgChannelProp dialog;
        dialog.m_channel = SheetChannel(root);
        return dialog.DoModal();
    };
    openers.modal[CPropTextView::kPageId] = [] {
        auto* page = new CPropTextView;
        // This has to be set before ShowAlone, which returns only after the sheet is closed and
        // the page destroyed.
        page->m_values.bufferSize = 200;
        return ShowAlone(page);
    };
    openers.modal[CPropPictureView::kPageId] = [] { return ShowAlone(new CPropPictureView); };
    openers.modal[CPropGraphView::kPageId] = [] { return ShowAlone(new CPropGraphView); };
    openers.modal[CPropSwitchView::kPageId] = [&root] {
        auto* page = new CPropSwitchView;
        // The channel can be null here, when there is no list or the list is empty.
        page->m_channel = SheetChannel(root);
        return ShowAlone(page);
    };
    openers.modal[CPropDigitView::kPageId] = [] { return ShowAlone(new CPropDigitView); };
    openers.modal[CPropAlarmView::kPageId] = [] { return ShowAlone(new CPropAlarmView); };
    openers.modal[CPropMultyGraphView::kPageId] = [] { return ShowAlone(new CPropMultyGraphView); };
    openers.modal[CPropStringViewEx::kPageId] = [] { return ShowAlone(new CPropStringViewEx); };
}
