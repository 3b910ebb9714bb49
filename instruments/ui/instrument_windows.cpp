/*
 * Links string keys to the window classes that show them, so a window can be made from its key
 * alone by code that doesn't know the class. Nothing is built at registration: each call stores a
 * function that creates the widget when it is run. Every entry comes from the same template, so a
 * new window needs one more line here.
 */
#include "instruments/ui/instrument_windows.h"

#include "core/view_classes.h"
#include "instruments/ui/sentence_views.h"
#include "instruments/ui/speed_view2.h"
#include "instruments/ui/time_view.h"
#include "instruments/ui/view_azipod.h"

namespace {

template <typename Window> ViewFactory Factory()
{
    // The lambda ignores the channel and the number, which are there only to match the ViewFactory
    // signature. A class registered this way must be constructible from a parent widget alone and
    // must convert to QWidget*.
    return [](CChannel*, int, QWidget* parent) -> QWidget* { return new Window(parent); };
}

} // namespace

void RegisterInstrumentWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("DPT", Factory<CDepthView>());
    viewClasses.SetViewFactory("GGA", Factory<CCoordViewGga>());
    viewClasses.SetViewFactory("GLL", Factory<CCoordViewGll>());
    viewClasses.SetViewFactory("GNS", Factory<CCoordViewGns>());
    viewClasses.SetViewFactory("HDG", Factory<CHeadingViewHDG>());
    viewClasses.SetViewFactory("HDT", Factory<CHeadingViewHDT>());
    viewClasses.SetViewFactory("HTC", Factory<CRudderViewHTC>());
    viewClasses.SetViewFactory("HTD", Factory<CRudderViewHTD>());
    viewClasses.SetViewFactory("MWV", Factory<CWindView>());
    viewClasses.SetViewFactory("RSA", Factory<CRudderViewRSA>());
    viewClasses.SetViewFactory("VBW", Factory<CSpeedView>());
    viewClasses.SetViewFactory("VTG", Factory<CCourseView>());
    viewClasses.SetViewFactory("ZDA", Factory<CTimeView>());
    viewClasses.SetViewFactory("HDGM", Factory<CHeadingViewHDGmagn>());
    viewClasses.SetViewFactory("HTCL", Factory<CRudderViewLimit>());
    viewClasses.SetViewFactory("RSA2", Factory<CRudderViewRSA2>());
    viewClasses.SetViewFactory("VBW2", Factory<CSpeedView2>());
    viewClasses.SetViewFactory("ZDA2", Factory<CTimeViewShort>());
    viewClasses.SetViewFactory("VBWBT", Factory<CSpeedViewBT>());
    viewClasses.SetViewFactory("VBWWT", Factory<CSpeedViewWT>());
    viewClasses.SetViewFactory("COORD", Factory<CCoordView>());
    viewClasses.SetViewFactory("AZIPODFULL", Factory<CViewAzipodFull>());
    viewClasses.SetViewFactory("AZIPOD", Factory<CViewAzipod>());
}
