#pragma once

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/post_scan_filter.h"
#include "modules/calibrator/module_calibrator.h"
#include "modules/dau/module_dau.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

// A root with a post-scan filter of its own.
class FilteringRoot : public FakeRoot
{
public:
    IPostScanFilter* GetPostScanFilter() override { return &filter; }

    CPostScanFilter filter;
};

// The recorder base, NMEA, calibrator and DAU modules on a root whose VDB has a directory and a data
// directory of the test's; recorded lines run through the decode loop and the post-scan filter as in
// playback.
class CalibrationWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path top = dir.path().toStdString();
        vdb.directory = (top / "vdb").string();
        vdb.text = vdb.directory + "/";
        vdb.dataDirectory = (top / "data").string();
        vdb.dataDirectoryPath = vdb.dataDirectory + "/";
        std::filesystem::create_directories(top / "vdb");
        std::filesystem::create_directories(top / "data" / "xtracfg");
        root.vdb = &vdb;
        for (IVdrModule* module : Modules()) {
            ASSERT_TRUE(module->Init(&root)) << module->GetName();
        }
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
    }
    void TearDown() override
    {
        const std::vector<IVdrModule*> modules = Modules();
        for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
            (*it)->Destroy();
        }
    }

    std::vector<IVdrModule*> Modules() const { return {base, nmea, calibrator, dau}; }

    // Writes a file below the VDB directory, making its folder.
    void WriteVdbFile(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(vdb.directory) / name;
        std::filesystem::create_directories(path.parent_path());
        WriteFileBytes(path, bytes);
    }
    void WriteRecorderFile(const std::string& name, const std::string& bytes) const
    {
        WriteFileBytes(std::filesystem::path(vdb.dataDirectory) / "xtracfg" / name, bytes);
    }

    // A real in its shortest form: 40, -20, 1.5.
    static std::string Number(double value)
    {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    // The one-value events one sentence of the main and sub source gives, in queue order, each as
    // "TYPE[index name]=value" (a logic value shown as its one byte).
    std::vector<std::string> Values(int main, int sub, const std::string& sentence)
    {
        queue.AddLine(("13,0," + std::to_string(main) + "," + std::to_string(sub) + "," + sentence).c_str());
        queue.Resolve();
        std::vector<std::string> out;
        for (CEvent* event = nullptr; queue.RemoveHead(event); delete event) {
            std::string text = root.eventTypes.GetName(event->address.eventType);
            text += "[" + event->indexName + "]=";
            switch (root.eventTypes.GetRecordIntB(event->address.eventType)) {
            case VALUE_DBL:
                out.push_back(text + Number(event->GetDouble()));
                break;
            case VALUE_LOG:
                out.push_back(text + (event->GetValueSize() == 1
                                          ? std::to_string(*static_cast<unsigned char*>(event->GetValue()))
                                          : "?" + std::to_string(event->GetValueSize())));
                break;
            default:
                break;
            }
        }
        return out;
    }

    QTemporaryDir dir;
    FilteringRoot root;
    FakeVdb vdb{&root.dispatcher};
    CModuleVdrBaseMessages* base = new CModuleVdrBaseMessages;
    CModuleNmeaMessages* nmea = new CModuleNmeaMessages;
    CModuleCalibrator* calibrator = new CModuleCalibrator;
    CModuleDau* dau = new CModuleDau;
    CEventQueue queue{true, &root};
};
