/*
 * Connects the view-class keys to the AIS windows, so that the registry can create a window from
 * its key alone.
 */
#include "modules/ais/ui/ais_windows.h"

#include "core/view_classes.h"
#include "modules/ais/ui/ais_text_view.h"
#include "modules/ais/ui/ais_text_view2.h"
#include "modules/ais/ui/map_table_view.h"
#include "modules/ais/ui/map_view.h"

namespace {

// Window must be constructible from a QWidget* alone. The channel and the number the registry
// passes are dropped here, so a window has to get its channel in another way.
template <typename Window> ViewFactory Factory()
{
    return [](CChannel*, int, QWidget* parent) -> QWidget* { return new Window(parent); };
}

} // namespace

void RegisterAisWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("AIS", Factory<CAisTextView>());
    viewClasses.SetViewFactory("AIST", Factory<CAisTextView2>());
    viewClasses.SetViewFactory("AISM", Factory<CMapView>());
    viewClasses.SetViewFactory("AISMT", Factory<CMapTableView>());
}
