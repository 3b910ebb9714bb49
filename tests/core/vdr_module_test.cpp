/*
 * A module that overrides only three functions shows what the base class does for the rest: the
 * lifecycle and storage calls report success, there is no configuration page, and a command ends
 * up neither enabled nor checked.
 */
#include "core/cmd_ui.h"
#include "core/vdr_module.h"

#include <gtest/gtest.h>

namespace {

// A module that defines only what every module must.
class PlainModule : public CVdrModule
{
public:
    // The flag lives outside the module, so it can still be read once the destructor has set it.
    explicit PlainModule(bool& gone) : m_gone(gone) {}
    ~PlainModule() override { m_gone = true; }

    bool Init(IZennorith*) override { return true; }
    const char* GetName() const override { return "PLAIN"; }
    std::string GetConfigFiles() const override { return {}; }

private:
    bool& m_gone;
};

} // namespace

TEST(VdrModule, SharedDefaults)
{
    bool gone = false;
    IVdrModule* module = new PlainModule(gone);
    EXPECT_TRUE(module->LoadSettings());
    EXPECT_TRUE(module->Start());
    EXPECT_TRUE(module->SaveSettings());
    EXPECT_TRUE(module->OnRecorderDataCopied());
    EXPECT_TRUE(module->InstallVdbConfiguration());
    EXPECT_TRUE(module->OnVdbDeleted());
    EXPECT_TRUE(module->OnVdbOpened());
    EXPECT_TRUE(module->OnVdbClosed());
    EXPECT_TRUE(module->SaveVdbConfiguration("/vdb"));
    EXPECT_TRUE(module->StoreConfiguration(""));
    EXPECT_EQ(module->CreateConfigPage(), nullptr);

    CCmdUI state;
    module->OnUpdateCommandUI(32933, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.checked);

    EXPECT_FALSE(gone);
    // Destroy deletes the object, so the module must come from new and the pointer dangles
    // afterwards.
    EXPECT_TRUE(module->Destroy());
    EXPECT_TRUE(gone);
}
