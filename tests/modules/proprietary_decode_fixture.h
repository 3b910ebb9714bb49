#pragma once

#include "modules/abb/abb_module.h"
#include "modules/nmea/nmea_decode_fixture.h"
#include "modules/norcontrol/norcontrol_module.h"
#include "modules/pnapa/pnapa_module.h"
#include "modules/psaebar/psaebar_module.h"
#include "modules/pxovq/pxovq_module.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

// The proprietary sentence modules on the NMEA decode fixture's root, with a VDB whose data directory
// is a temporary folder of the test's, where the site files are written.
class ProprietaryDecode : public NmeaDecode
{
protected:
    void SetUp() override
    {
        NmeaDecode::SetUp();
        for (IVdrModule* module :
             std::initializer_list<IVdrModule*>{new CModuleNorcontrol, new CModulePabb, new CModulePnapa,
                                                new CModulePsaebar, new CModulePxovq}) {
            modules.push_back(module);
            ASSERT_TRUE(module->Init(&root)) << module->GetName();
        }
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
        vdb.dataDirectory = dataDirectory.path().toStdString();
        vdb.dataDirectoryPath = vdb.dataDirectory + "/";
        root.vdb = &vdb;
    }
    void TearDown() override
    {
        for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
            (*it)->Destroy();
        }
        root.vdb = nullptr;
        NmeaDecode::TearDown();
    }

    void WriteDataFile(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(vdb.dataDirectory + "/" + name, bytes);
    }

    int Type(const char* name) const { return root.eventTypes.FindByName(name); }

    // The label the type's sub-name callback gives the element.
    std::string Label(const char* type, CDispEl* element)
    {
        std::string text;
        root.eventTypes.GetRecord(Type(type))->subName(text, element);
        return text;
    }

    // The events that the sentences of sub source 1/2 give, in the order they leave the loop, as "TYPE",
    // with "@index" (hexadecimal) where the index is not 0 and "=value" for a one-value event.
    std::vector<std::string> Events(const std::vector<std::string>& sentences, CEventQueue& from)
    {
        for (const std::string& sentence : sentences) {
            from.AddLine(("13,0,1,2," + sentence).c_str());
        }
        from.Resolve();
        std::vector<std::string> out;
        for (CEvent* event = nullptr; from.RemoveHead(event); delete event) {
            const int index = event->address.index;
            out.push_back(root.eventTypes.GetName(event->address.eventType) +
                          (index == 0 ? std::string() : StringFormat("@%X", unsigned(index))) +
                          Value(*event));
        }
        return out;
    }
    std::vector<std::string> Events(const std::vector<std::string>& sentences)
    {
        return Events(sentences, queue);
    }

    QTemporaryDir dataDirectory;
    FakeVdb vdb{&root.dispatcher};
    std::vector<IVdrModule*> modules;
};
