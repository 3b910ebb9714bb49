/*
 * Gives the registry one factory for each graph window key; both factories ignore the channel and
 * the number and build the window from its parent alone.
 */
#include "instruments/ui/graph_windows.h"

#include "core/view_classes.h"
#include "instruments/ui/graph_view.h"
#include "instruments/ui/multy_graph_view.h"

void RegisterGraphWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory(
        "GRAPH", [](CChannel*, int, QWidget* parent) -> QWidget* { return new CGraphView(parent); });
    viewClasses.SetViewFactory(
        "MULTY_G", [](CChannel*, int, QWidget* parent) -> QWidget* { return new CMultyGraphView(parent); });
}
