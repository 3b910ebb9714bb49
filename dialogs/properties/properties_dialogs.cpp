/*
 * Runs the property dialogs for the rest of the program, which sees only plain data structures.
 * The usual path copies the structure into the dialog's members, runs DoModal and copies the
 * members back only on IDOK, so a cancelled dialog leaves the caller's data untouched. The channel
 * sheet and the extended legend are given the channel itself instead of a structure.
 */
#include "dialogs/app_dialogs.h"

#include "dialogs/properties/dlg_buff_size.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/dlg_graph_legend.h"
#include "dialogs/properties/dlg_layer.h"
#include "dialogs/properties/dlg_legend_ex.h"
#include "dialogs/properties/dlg_map_scale.h"
#include "dialogs/properties/dlg_y_axe_range.h"
#include "platform/user_interface.h"

#include <memory>

// IDOK once an Apply or OK passed, even when the sheet was then cancelled.
int CAppDialogs::ChannelProperties(CChannel* channel)
{
    CDlgChannelProp dialog(m_owner);
    dialog.m_channel = channel;
    dialog.DoModal();
    return dialog.m_applied ? IDOK : IDCANCEL;
}

int CAppDialogs::YAxeRange(DlgYAxeRangeData& data)
{
    CDlgYAxeRange dialog(m_owner);
    dialog.m_low = data.low;
    dialog.m_high = data.high;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.low = dialog.m_low;
        data.high = dialog.m_high;
    }
    return result;
}

int CAppDialogs::BuffSize(DlgBuffSizeData& data)
{
    CDlgBuffSize dialog(data.caption, m_owner);
    dialog.m_size = data.value;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.value = dialog.m_size;
    }
    return result;
}

int CAppDialogs::Layer(DlgLayerData& data)
{
    CDlgLayer dialog(m_owner);
    dialog.m_border = data.border;
    dialog.m_xLabels = data.xLabels;
    dialog.m_leftLabels = data.leftLabels;
    dialog.m_rightLabels = data.rightLabels;
    dialog.m_xGrid = data.xGrid;
    dialog.m_yGrid = data.yGrid;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        // The values are matched to the fields of DlgLayerData by position, so a change in the
        // order of its fields must be repeated here.
        data = {dialog.m_border,      dialog.m_xLabels, dialog.m_leftLabels,
                dialog.m_rightLabels, dialog.m_xGrid,   dialog.m_yGrid};
    }
    return result;
}

int CAppDialogs::MapScale(DlgMapScaleData& data)
{
    CDlgMapScale dialog(m_owner);
    dialog.m_index = data.index;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.index = dialog.m_index;
    }
    return result;
}

// Some fields have other names in the dialog: the trace colour is its data colour, the stale
// colour its absent colour and the plot colour its empty colour. This function copies nothing back
// into the structure, whatever the result.
int CAppDialogs::GraphLegend(DlgGraphLegendData& data)
{
    CDlgGraphLegend dialog(m_owner);
    dialog.m_title = data.title;
    dialog.m_xName = data.xName;
    dialog.m_xUnit = data.xUnit;
    dialog.m_yName = data.yName;
    dialog.m_yUnit = data.yUnit;
    dialog.m_dataColor = data.traceColor;
    dialog.m_absentColor = data.staleColor;
    dialog.m_areaColor = data.areaColor;
    dialog.m_emptyColor = data.plotColor;
    dialog.m_hatchAbsent = data.hatched;
    dialog.m_showAreaRow = data.areaRow;
    return dialog.DoModal();
}

// The legend is only created here, not run; the caller owns it through the returned pointer.
std::unique_ptr<ILegendDialog> CAppDialogs::CreateLegendEx(CChannel* channel, CMultyGraphView* window)
{
    return std::make_unique<CDlgLegendEx>(channel, window);
}
