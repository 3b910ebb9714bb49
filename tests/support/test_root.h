#pragma once

#include "root/time_controller.h"
#include "root/zennorith.h"
#include "support/fake_user_interface.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

// Keeps a test's settings profile, application-data and temporary folders inside a temporary
// folder of its own for its lifetime, so a root made in a test never touches the user's, nor what
// another test left.
class TestRootEnvironment
{
public:
    TestRootEnvironment();
    ~TestRootEnvironment();
    TestRootEnvironment(const TestRootEnvironment&) = delete;
    TestRootEnvironment& operator=(const TestRootEnvironment&) = delete;

    std::string Path(const std::string& name = {}) const;
    // Makes the folders "conf", "db" and "tmp" and names them in the profile as the configuration,
    // database-store and temporary directories, for a root initialised afterwards.
    void UseOwnDirectories() const;

private:
    QTemporaryDir m_dir;
    std::string m_savedTmp;
    bool m_hadTmp = false;
    std::string m_savedHome;
    bool m_hadHome = false;
};

// A root with the given modules, a scripted user interface and a private environment; Init is the
// test's call.
class TestRoot
{
public:
    explicit TestRoot(std::vector<ModuleCreator> modules = {});

    CZennorith* operator->() { return root.get(); }
    CZennorith& operator*() { return *root; }

    TestRootEnvironment environment;
    FakeUserInterface ui;
    CTimeController timeController;
    std::unique_ptr<CZennorith> root;
};
