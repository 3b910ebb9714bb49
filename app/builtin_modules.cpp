/*
 * Supplies the program's fixed set of modules as a list of factories rather than finished objects.
 * Building the list constructs no module; one comes into being when the caller runs its entry.
 * Nothing here keeps the resulting pointer, so whoever runs an entry takes charge of the new
 * object.
 */
#include "app/builtin_modules.h"

#include "conning/module_conning.h"
#include "modules/abb/abb_module.h"
#include "modules/ais/ais_module.h"
#include "modules/azipod/module_azipod.h"
#include "modules/calibrator/module_calibrator.h"
#include "modules/cpt/module_cpt.h"
#include "modules/dau/module_dau.h"
#include "modules/nmea/nmea_module.h"
#include "modules/norcontrol/norcontrol_module.h"
#include "modules/pnapa/pnapa_module.h"
#include "modules/psaebar/psaebar_module.h"
#include "modules/pxovq/pxovq_module.h"
#include "modules/retyper/module_retyper.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/module_nmea_parser.h"

// One line per module, kept in creation order: VDRBASE, NMEA, AZIPOD, NORCONTROL, ABB, PNAPA,
// PSAEBAR, PXOVQ, NMEA-PARSER, CONNING, RETYPER, CALIBRATOR, AIS, CPT, DAU. The initialisation
// passes follow this order.
std::vector<ModuleCreator> BuiltinModules()
{
    // The lambdas capture nothing, and running the same entry twice gives two separate modules.
    // The cast makes each lambda return the interface pointer and compiles only for a class
    // derived from IVdrModule. A line's place is its index: CModuleNmeaParser is at 8, and a line
    // inserted above it moves it to 9.
    return {
        [] { return static_cast<IVdrModule*>(new CModuleVdrBaseMessages); },
        [] { return static_cast<IVdrModule*>(new CModuleNmeaMessages); },
        [] { return static_cast<IVdrModule*>(new CModuleAzipod); },
        [] { return static_cast<IVdrModule*>(new CModuleNorcontrol); },
        [] { return static_cast<IVdrModule*>(new CModulePabb); },
        [] { return static_cast<IVdrModule*>(new CModulePnapa); },
        [] { return static_cast<IVdrModule*>(new CModulePsaebar); },
        [] { return static_cast<IVdrModule*>(new CModulePxovq); },
        [] { return static_cast<IVdrModule*>(new CModuleNmeaParser); },
        [] { return static_cast<IVdrModule*>(new CModuleConning); },
        [] { return static_cast<IVdrModule*>(new CModuleRetyper); },
        [] { return static_cast<IVdrModule*>(new CModuleCalibrator); },
        [] { return static_cast<IVdrModule*>(new CModuleAIS); },
        [] { return static_cast<IVdrModule*>(new CModuleCpt); },
        [] { return static_cast<IVdrModule*>(new CModuleDau); },
    };
}
