/*
 * Ties four check boxes to the caller's error event settings, which must live as long as the page
 * is used.
 */
#include "dialogs/simulator/pp_error_event.h"

#include "simulator/simulator_settings.h"

CPPErrorEvent::CPPErrorEvent(SimErrorEventPage& page) : CSimulatorPage(kResourceId, "Errors")
{
    AddCheck(1171, "Alarm events", page.alarmEvents);
    AddCheck(1099, "Use It", page.use);
    AddCheck(1170, "Error events", page.errorEvents);
    AddCheck(1172, "System events", page.systemEvents);
}
