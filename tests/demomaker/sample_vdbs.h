#pragma once

#include "demomaker/module_demo_maker.h"
#include "support/fake_clock.h"
#include "support/fake_storage.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class CZennorith;
class IVdbList;

// Two VDBs imported from copies of the sample recording under the names given, the first one open, on a
// real root with the program's modules and the demo maker, and the sandbox's folders "conf", "temp" and
// "dest" for the demo maker.
class SampleVdbs : public testing::Test
{
protected:
    SampleVdbs(std::string firstName, std::string secondName)
        : m_firstName(std::move(firstName)), m_secondName(std::move(secondName))
    {}
    void SetUp() override;

    std::filesystem::path Path(const std::string& name) const { return world->environment.Path(name); }
    IVdbList& List();

    QTemporaryDir sources_;
    FakeClock clock;
    FakeStorage storage;
    std::unique_ptr<TestRoot> world;
    CZennorith* root = nullptr;
    CModuleDemoMaker* module = nullptr;
    std::string id1;
    std::string id2;

private:
    std::string m_firstName;
    std::string m_secondName;
};
