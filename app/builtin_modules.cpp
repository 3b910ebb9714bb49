#include "app/builtin_modules.h"

#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/retyper/module_retyper.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/module_nmea_parser.h"

// One line per module, kept in creation order: VDRBASE, NMEA, AZIPOD, NORCONTROL, ABB, PNAPA,
// PSAEBAR, PXOVQ, NMEA-PARSER, CONNING, RETYPER, CALIBRATOR, AIS, CPT, DAU. The initialisation
// passes follow this order.
std::vector<ModuleCreator> BuiltinModules()
{
    return {
        [] { return static_cast<IVdrModule*>(new CModuleVdrBaseMessages); },
        [] { return static_cast<IVdrModule*>(new CModuleNmeaMessages); },
        [] { return static_cast<IVdrModule*>(new CModuleNmeaParser); },
        [] { return static_cast<IVdrModule*>(new CModuleRetyper); },
        [] { return static_cast<IVdrModule*>(new CModuleAIS); },
    };
}
