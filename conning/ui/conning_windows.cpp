#include "conning/ui/conning_windows.h"

#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "core/view_classes.h"

namespace {

// The indicator kinds' register functions, one call each; every kind sets its creator in the
// display's table (conning_kind_creators.h).
void RegisterConningKinds() {}

} // namespace

void RegisterConningWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("CONNING", [](CChannel* channel, int, QWidget* parent) -> QWidget* {
        return new CConningView(parent, channel);
    });
    InstallConningDisplayFactory();
    RegisterConningKinds();
}
