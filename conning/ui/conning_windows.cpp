/*
 * Makes the composite display usable by the rest of the program through a single call, which has
 * to come before the first layout is read, since indicators are made from the registered creators.
 */
#include "conning/ui/conning_windows.h"

#include "conning/ui/arc_bar_ind.h"
#include "conning/ui/arc_scale_ind.h"
#include "conning/ui/base_bar.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "conning/ui/digital_ind.h"
#include "conning/ui/graph_ind.h"
#include "conning/ui/group_ind.h"
#include "conning/ui/picture_label.h"
#include "conning/ui/rotate_ind.h"
#include "conning/ui/text_label.h"
#include "conning/ui/track_bar_ind.h"
#include "core/view_classes.h"

namespace {

// The indicator kinds' register functions, one call each; every kind sets its creator in the
// display's table (conning_kind_creators.h).
void RegisterConningKinds()
{
    // Creators are stored under their kind, so these calls do not depend on each other's order.
    CDigitalInd::Register();
    CBaseBar::Register();
    CRotateInd::Register();
    CPictureLabel::Register();
    CTextLabel::Register();
    CTrackBarInd::Register();
    CArcBarInd::Register();
    CArcScaleInd::Register();
    CGroupInd::Register();
    CGraphInd::Register();
}

} // namespace

void RegisterConningWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("CONNING", [](CChannel* channel, int, QWidget* parent) -> QWidget* {
        // The parent widget owns the view and deletes it; with no clock passed, the tooltip uses
        // the system's.
        return new CConningView(parent, channel);
    });
    InstallConningDisplayFactory();
    RegisterConningKinds();
}
