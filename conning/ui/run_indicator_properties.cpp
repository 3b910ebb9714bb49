#include "conning/ui/run_indicator_properties.h"

#include "conning/ui/conning_indicators.h"
#include "dialogs/properties/conning_ind_prop.h"

// Without the composite channel there is nothing to bind: no dialog is shown.
bool RunIndicatorProperties(CConningIndicators& indicator, CChannel* channel)
{
    if (!channel) {
        return false;
    }
    CConningIndProp dialog(&indicator, channel, indicator.GetParent());
    return dialog.DoModal() == kIdOk;
}
