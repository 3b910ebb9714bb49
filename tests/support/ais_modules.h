#pragma once

#include "core/vdr_module.h"
#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/module_nmea_parser.h"
#include "support/fake_root.h"

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

// The recorder base, NMEA, NMEA-PARSER and AIS modules on a fake root whose configuration folder is
// a temporary one of their own: the parser installs the stock descriptions there, so the AIS module
// gets its sentence types as in the program. Header-only, for benchmarks and fuzz targets too.
class AisModules
{
public:
    explicit AisModules(FakeRoot& root) : m_root(root) { root.directory = m_folder.path().toStdString(); }
    ~AisModules()
    {
        for (auto it = m_all.rbegin(); it != m_all.rend(); ++it) {
            (*it)->Destroy();
        }
        m_root.directory.clear();
    }
    AisModules(const AisModules&) = delete;
    AisModules& operator=(const AisModules&) = delete;

    // As the root does: the modules in the program's order, tried again while a pass brings one
    // more; false when one still waits.
    bool Init()
    {
        std::vector<IVdrModule*> waiting = m_all;
        for (std::size_t before = 0; before != waiting.size();) {
            before = waiting.size();
            std::erase_if(waiting, [&](IVdrModule* module) { return module->Init(&m_root); });
        }
        return waiting.empty();
    }

    const std::string& Folder() const { return m_root.directory; }

    CModuleVdrBaseMessages* const base = new CModuleVdrBaseMessages;
    CModuleNmeaMessages* const nmea = new CModuleNmeaMessages;
    CModuleNmeaParser* const parser = new CModuleNmeaParser;
    CModuleAIS* const ais = new CModuleAIS;

private:
    FakeRoot& m_root;
    QTemporaryDir m_folder;
    std::vector<IVdrModule*> m_all{base, nmea, parser, ais};
};
