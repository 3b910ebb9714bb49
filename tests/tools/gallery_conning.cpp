// The composite-view page, the indicator properties dialog and the event selectors, over a composite
// display of their own whose indicators take the open VDB's headings.
#include "dialog_gallery.h"

#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_windows.h"
#include "dialogs/properties/conning_ind_prop.h"
#include "dialogs/properties/event_index_dlg.h"
#include "dialogs/properties/event_type_dlg.h"
#include "dialogs/properties/prop_conning_view.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "support/ui/display_channel.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A heading readout offering both true headings, a bar and a group of both, the readout bound to the
// first HDT source.
struct GalleryComposite
{
    // Builds the display in the constructor body, when both members exist. The first two
    // indicators pass 0 as their group; the last two pass the id that AddGroup returned, one for
    // each section of that group.
    explicit GalleryComposite(CZennorith& root)
    {
        RegisterConningWindows(*root.GetViewClasses());
        display.SetWindowProperties({"Bridge", 0xFFFFFF, "", 300, 120});
        display.AddIndicator({kKindDigital,
                              {"Heading", 10, 10, 80, 30, {{"HDT_TH", ""}, {"HDG_TH", ""}}},
                              DIGITAL_PROPERTIES{}},
                             0, GroupSection::Indicator);
        display.AddIndicator({kKindBar, {"Speed", 100, 10, 30, 100, {{"VTG_S", ""}}}, BAR_PROPERTIES{}}, 0,
                             GroupSection::Indicator);
        const int group = display.AddGroup("Headings", 1);
        display.SetSectionName(group, GroupSection::Or, "Any heading");
        display.AddIndicator(
            {kKindDigital, {"Gyro", 150, 10, 80, 30, {{"HDT_TH", ""}}}, DIGITAL_PROPERTIES{}}, group,
            GroupSection::Indicator);
        display.AddIndicator(
            {kKindDigital, {"Compass", 150, 50, 80, 30, {{"HDG_TH", ""}}}, DIGITAL_PROPERTIES{}}, group,
            GroupSection::Or);
        // Binding is optional: without a dispatcher or a matching source the readout simply stays
        // unbound and the dialogs still open. The lookup name must match the one given to the
        // first indicator above.
        if (CDispatcher* dispatcher = root.GetDispatcher()) {
            if (CConningIndicators* heading = display.FindByName("Heading")) {
                if (CESrc* source = FindEventSource(heading->GetEvents(), *dispatcher)) {
                    heading->SetEventRef(source->GetAddress());
                }
            }
        }
    }

    // Must stay declared before channel, which is initialised from it.
    CConningDisplay display;
    DisplayChannel channel{display};
};

} // namespace

void AddConningOpeners(GalleryOpeners& all, CZennorith& root)
{
    // Shared, because the openers outlive this function: each lambda that captures it keeps the
    // composite alive. The view page and the indicator properties therefore work on the same
    // display.
    auto composite = std::make_shared<GalleryComposite>(root);
    std::map<int, Opener>& openers = all.modal;
    // The page is a widget without a window of its own, so it is put in a tab of a plain dialog.
    // It gets its channel before it is asked to add the display's indicators. The sheet on the
    // stack owns the tabs and the page through Qt's parents and deletes them.
    openers[CPropConningView::kDialogId] = [composite] {
        QDialog sheet;
        sheet.setWindowTitle("Properties");
        auto* tabs = new QTabWidget(&sheet);
        auto* page = new CPropConningView;
        page->SetChannel(&composite->channel);
        page->AddDisplayIndicators();
        tabs->addTab(page, page->windowTitle());
        auto* layout = new QVBoxLayout(&sheet);
        layout->addWidget(tabs);
        sheet.resize(360, 320);
        return sheet.exec();
    };
    openers[CConningIndProp::kDialogId] = [composite] {
        return CConningIndProp(composite->display.FindByName("Speed"), &composite->channel).DoModal();
    };
    // The dialog gets a pointer to a local list, which is valid because DoModal returns before the
    // list goes. One entry has an index text and the other an empty one, so both cases are on
    // show.
    openers[CEventTypeDlg::kDialogId] = [&root] {
        IndEventList list;
        list.Add(root.GetEventTypes()->FindByName("HDT_TH"), "GYRO1");
        list.Add(root.GetEventTypes()->FindByName("HDG_TH"), "");
        return CEventTypeDlg(nullptr, &list, *root.GetEventTypes()).DoModal();
    };
    openers[CEventIndexDlg::kDialogId] = [] {
        CEventIndexDlg dialog(nullptr);
        dialog.SetIndexText("GYRO1, GYRO2");
        return dialog.DoModal();
    };
}
