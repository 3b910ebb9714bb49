/*
 * Ties each window key to a factory that creates the matching window. The factories use just the
 * parent widget and ignore the channel and the number they are given.
 */
#include "instruments/ui/field_windows.h"

#include "core/view_classes.h"
#include "instruments/ui/digit_view_ex.h"
#include "instruments/ui/extra_view.h"
#include "instruments/ui/string_view_ex.h"
#include "instruments/ui/switch_view.h"
#include "instruments/ui/value_view.h"

namespace {

template <typename Window> ViewFactory Factory()
{
    return [](CChannel*, int, QWidget* parent) -> QWidget* { return new Window(parent); };
}

} // namespace

void RegisterFieldWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("SWITCH", Factory<CSwitchView>());
    viewClasses.SetViewFactory("STRINGS", Factory<CStringViewEx>());
    viewClasses.SetViewFactory("VALUES", Factory<CValueView>());
    viewClasses.SetViewFactory("EXTRA", Factory<CExtraView>());
    // These keys are a picked list and not a range: XDRB and XDRE, for example, get no factory
    // here.
    for (const char* key : {"DIGITEX", "XDRA", "XDRC", "XDRD", "XDRF", "XDRG", "XDRH", "XDRI", "XDRN", "XDRP",
                            "XDRR", "XDRT", "XDRU", "XDRV"}) {
        viewClasses.SetViewFactory(key, Factory<CDigitViewEx>());
    }
}
