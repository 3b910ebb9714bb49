#include "conning/ui/run_indicator_properties.h"

// The indicator properties dialog is not part of the program yet: nothing is ever confirmed.
bool RunIndicatorProperties(CConningIndicators&, CChannel*)
{
    return false;
}
