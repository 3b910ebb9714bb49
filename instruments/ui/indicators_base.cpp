/*
 * Ties a tool tip to the rectangle a readout covers at the call, and does nothing without a live
 * tip window.
 */
#include "instruments/ui/indicators_base.h"

#include "instruments/ui/tool_tip_ctrl.h"

void CIndicators_Base::AddRectToolTip(CToolTipCtrl* tips, const std::string& text, int id) const
{
    if (tips && tips->IsWindow()) {
        tips->AddTool(GetRect(), text, id);
    }
}

void CIndicators_Base::DelRectToolTip(CToolTipCtrl* tips, int id) const
{
    if (tips && tips->IsWindow()) {
        tips->DelTool(id);
    }
}
