// The gallery's openers of the small window dialogs, the graph legends and the simulator with each of
// its pages.
#include "channels/ch_static.h"
#include "core/ivdb_channels_list.h"
#include "dialog_gallery.h"
#include "dialogs/properties/dlg_buff_size.h"
#include "dialogs/properties/dlg_graph_legend.h"
#include "dialogs/properties/dlg_layer.h"
#include "dialogs/properties/dlg_layer_properties.h"
#include "dialogs/properties/dlg_legend_ex.h"
#include "dialogs/properties/dlg_map_scale.h"
#include "dialogs/properties/dlg_y_axe_range.h"
#include "dialogs/simulator/pp_error_event.h"
#include "dialogs/simulator/prop_simil_dbk.h"
#include "dialogs/simulator/prop_simul_alarms.h"
#include "dialogs/simulator/prop_simul_pxovq.h"
#include "dialogs/simulator/prop_simul_rpm.h"
#include "dialogs/simulator/prop_simul_xdrg.h"
#include "dialogs/simulator/prop_simul_xdrs.h"
#include "dialogs/simulator/simulate_vdr_files.h"
#include "dialogs/simulator/simulator_page.h"
#include "events/src_event.h"
#include "gallery_store.h"
#include "root/zennorith.h"

#include <QTabWidget>

namespace {

// The open VDB's static-graph channel over the first sources of its other channels, loaded over
// the sample; null without an open VDB.
CChStatic* StaticChannel(CZennorith& root, const GalleryStore& store)
{
    // A missing list, or a static channel of another type, leaves graph null.
    IVdbChannelsList* list = root.GetChannelsList();
    auto* graph = list ? dynamic_cast<CChStatic*>(list->GetStaticChannel()) : nullptr;
    // With a graph but no open database or no sessions, the channel is returned without new
    // sources or data. Past this point the session list has elements, which front() and back()
    // below rely on.
    if (!graph || !store.IsOpen() || store.Sessions().empty()) {
        return graph;
    }
    std::vector<CESrc*> sources;
    ChannelPosition position = list->GetHeadPosition();
    // Collects up to four sources, one from each channel that has some, and stops earlier if the
    // channels run out.
    while (position && sources.size() < 4) {
        const CChannel* channel = list->GetNext(position);
        // The graph is itself skipped, because after an earlier opening it holds sources of its
        // own and would otherwise feed them back to itself.
        if (channel && channel != graph && !channel->GetEvents().empty()) {
            sources.push_back(*channel->GetEvents().begin());
        }
    }
    // The sources are set before the range is loaded, so that the load covers them. This changes
    // the channel in the open database, not a copy.
    graph->SetEvents(sources);
    graph->LoadRange(store.Sessions().front().start, store.Sessions().back().end);
    return graph;
}

// The simulator's page alone in a sheet, on the simulator's own values.
int ShowSimulatorPage(int index)
{
    // Declared before the host so that it is destroyed after it: the page shown keeps its
    // simulator for as long as the sheet exists.
    CSimulateVDRFiles simulator;
    // The dialog id is read from the page's object name. A name that is not a number would give 0.
    CZnrDialog host(simulator.GetPage(index)->objectName().toInt(), "", nullptr);
    auto* sheet = new QTabWidget(&host);
    CSimulatorPage* page = simulator.GetPage(index);
    // Adding the page as a tab moves it under the sheet, and so under the host, which then
    // destroys it.
    sheet->addTab(page, page->Caption());
    // No layout is installed here, so the host is sized to the tabs explicitly.
    host.resize(sheet->sizeHint());
    return host.DoModal();
}

} // namespace

void AddWindowDialogOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store)
{
    auto& modal = openers.modal;
    modal[CDlgYAxeRange::kDialogId] = [] {
        CDlgYAxeRange dialog;
        // The range crosses zero and has a fractional end, so the fields show a sign and a
        // decimal.
        dialog.m_low = -2.5;
        dialog.m_high = 40;
        return dialog.DoModal();
    };
    modal[CDlgBuffSize::kDialogId] = [] {
        CDlgBuffSize dialog("Graph values buffer size");
        dialog.m_size = 3600;
        return dialog.DoModal();
    };
    modal[CDlgMapScale::kDialogId] = [] {
        CDlgMapScale dialog;
        dialog.m_index = 4;
        return dialog.DoModal();
    };
    modal[CDlgLayer::kDialogId] = [] {
        CDlgLayer dialog;
        // The chained assignment sets all three flags to 1.
        dialog.m_border = dialog.m_leftLabels = dialog.m_yGrid = 1;
        return dialog.DoModal();
    };
    modal[CDlgLayerProperties::kDialogId] = [] {
        CDlgLayerProperties dialog;
        dialog.m_xLabelLayer = 0;
        // Elements 0 and 2 are set and element 1 keeps its initial value, so the dialog shows a
        // mixed state.
        dialog.m_yLabels[0] = dialog.m_yLabels[2] = 1;
        return dialog.DoModal();
    };
    modal[CDlgGraphLegend::kDialogId] = [] {
        CDlgGraphLegend dialog;
        dialog.m_title = "Depth below keel";
        dialog.m_xName = "Time";
        dialog.m_xUnit = "hh:mm:ss";
        dialog.m_yName = "Depth";
        dialog.m_yUnit = "m";
        dialog.m_dataColor = RGB(0, 0, 255);
        dialog.m_absentColor = RGB(255, 0, 0);
        dialog.m_areaColor = RGB(128, 128, 255);
        dialog.m_emptyColor = RGB(255, 255, 255);
        dialog.m_hatchAbsent = true;
        dialog.m_showAreaRow = true;
        return dialog.DoModal();
    };
    modal[CSimulateVDRFiles::kDialogId] = [] { return CSimulateVDRFiles().DoModal(); };
    // The pages in the order the simulator keeps them.
    const int pages[] = {CPropSimulAlarms::kResourceId, CPropSimulRPM::kResourceId,
                         CPropSimulXDRG::kResourceId,   CPropSimulXDRS::kResourceId,
                         CPPErrorEvent::kResourceId,    CPropSimilDBK::kResourceId,
                         CPropSimulPXOVQ::kResourceId};
    // The index ties the two sides together: pages[1] registers the id of CPropSimulRPM, and its
    // opener shows GetPage(1). A change to the simulator's page order or count therefore needs the
    // same change in the array, which must hold at least kPageCount entries. The index is captured
    // by value because the loop variable moves on.
    for (int index = 0; index < CSimulateVDRFiles::kPageCount; ++index) {
        modal[pages[index]] = [index] { return ShowSimulatorPage(index); };
    }
    // The store is captured by reference here and read at opening, so it must outlive the openers,
    // as root must. The return type is spelled out so that the legend's pointer converts to the
    // QWidget pointer.
    openers.modeless[CDlgLegendEx::kDialogId] = [&root, &store]() -> std::unique_ptr<QWidget> {
        auto legend = std::make_unique<CDlgLegendEx>(StaticChannel(root, store), nullptr);
        // The values are filled in before the window is handed over, so the caller receives a
        // legend that is already updated.
        legend->UpdateValues(true);
        return legend;
    };
}
