/*
 * Checks the port settings dialog and the property page of the CPT module. The dialog is tested
 * alone over a settings record; the page is tested on a channel in a playback world and then in
 * the full program. The page acts at once: its buttons open and close the module's link, its check
 * box sets the channel's enabled flag, and Port Settings runs the dialog modally on the module's
 * settings. A channel finds its page through a globally set properties object, which must be set
 * before the page is asked for.
 */
#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/channel_properties.h"
#include "modules/cpt/ch_cpt.h"
#include "modules/cpt/module_cpt.h"
#include "modules/cpt/ui/com_port_settings.h"
#include "modules/cpt/ui/cpt_prop_page.h"
#include "root/zennorith.h"
#include "shell/channel_page_factories.h"
#include "shell/frame/main_frame.h"
#include "support/fake_com_simulator.h"
#include "support/playback_world.h"
#include "support/ui/program_on_sample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

QComboBox* List(const CComPortSettings& dialog, int id)
{
    return dialog.Item<QComboBox>(id);
}

std::string Shown(const CComPortSettings& dialog, int id)
{
    return List(dialog, id)->currentText().toStdString();
}

TEST(CptDialogs, TheSettingsShowTheModulesDefaults)
{
    CModuleCpt module;
    CComPortSettings dialog(*module.GetSettings(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "349");
    EXPECT_EQ(Shown(dialog, 1370), "COM5");
    EXPECT_EQ(Shown(dialog, 1279), "115200");
    EXPECT_EQ(Shown(dialog, 1280), "8");
    EXPECT_EQ(Shown(dialog, 1371), "None");
    EXPECT_EQ(Shown(dialog, 1372), "1.5");
    // The bit rate is shown but cannot be changed here, unlike the other four lists.
    EXPECT_FALSE(List(dialog, 1279)->isEnabled());
    for (const int id : {1370, 1280, 1371, 1372}) {
        EXPECT_TRUE(List(dialog, id)->isEnabled()) << id;
    }
    EXPECT_EQ(List(dialog, 1370)->count(), 10);
    EXPECT_EQ(List(dialog, 1370)->itemText(9), "COM10");
    EXPECT_EQ(List(dialog, 1279)->count(), 13);
    EXPECT_EQ(List(dialog, 1279)->itemText(0), "110");
    EXPECT_EQ(List(dialog, 1279)->itemText(12), "921600");
    EXPECT_EQ(List(dialog, 1280)->itemText(0), "4");
    EXPECT_EQ(List(dialog, 1371)->itemText(4), "Space");
    EXPECT_EQ(List(dialog, 1372)->itemText(2), "2");
    Strings labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels.push_back(label->text().toStdString());
    }
    EXPECT_EQ(
        labels,
        (Strings{"&Communications port:", "&Bits per second:", "&Data bits:", "&Parity:", "&Stop bits:"}));
}

TEST(CptDialogs, OkStoresTheChoicesAndCancelNothing)
{
    CPT_LINK_SETTINGS settings;
    settings.portNumber = 5;
    settings.baudRate = 115200;
    for (const bool ok : {true, false}) {
        CComPortSettings dialog(settings, nullptr);
        dialog.show();
        List(dialog, 1370)->setCurrentIndex(List(dialog, 1370)->findText("COM3"));
        List(dialog, 1280)->setCurrentIndex(List(dialog, 1280)->findText("7"));
        List(dialog, 1371)->setCurrentIndex(List(dialog, 1371)->findText("Even"));
        List(dialog, 1372)->setCurrentIndex(List(dialog, 1372)->findText("2"));
        // Button 1 is OK and button 2 is Cancel, matching the IDOK and IDCANCEL results checked
        // next.
        dialog.Item<QPushButton>(ok ? 1 : 2)->click();
        EXPECT_EQ(dialog.result(), ok ? IDOK : IDCANCEL);
        if (ok) {
            const CPT_LINK_SETTINGS& chosen = dialog.GetSettings();
            EXPECT_EQ(chosen.portNumber, 3);
            EXPECT_EQ(chosen.dataBits, 7);
            // The dialog gives back codes, not texts: Even and two stop bits both come back as 2,
            // the values of EVENPARITY and TWOSTOPBITS in Windows.
            EXPECT_EQ(chosen.parityCode, 2);
            EXPECT_EQ(chosen.stopBitsCode, 2);
            EXPECT_EQ(chosen.baudRate, 115200u);
        }
    }
}

TEST(CptDialogs, WithoutAPortTheLineSettingsWait)
{
    // A port the list does not have and a rate it does not show leave both unchosen; OK keeps the rate.
    CPT_LINK_SETTINGS settings;
    settings.portNumber = -1;
    settings.baudRate = 14400;
    CComPortSettings dialog(settings, nullptr);
    dialog.show();
    EXPECT_EQ(List(dialog, 1370)->currentIndex(), -1);
    EXPECT_EQ(List(dialog, 1279)->currentIndex(), -1);
    for (const int id : {1280, 1371, 1372}) {
        EXPECT_FALSE(List(dialog, id)->isEnabled()) << id;
    }
    // Choosing a port enables the line settings at once and clearing it disables them again, so
    // they follow the port while the dialog is open.
    List(dialog, 1370)->setCurrentIndex(0);
    for (const int id : {1280, 1371, 1372}) {
        EXPECT_TRUE(List(dialog, id)->isEnabled()) << id;
    }
    List(dialog, 1370)->setCurrentIndex(-1);
    EXPECT_FALSE(List(dialog, 1280)->isEnabled());
    dialog.Item<QPushButton>(1)->click();
    // An unchosen port comes back as 0, not as the -1 handed in. That fits a port number of row +
    // 1: row 9 is COM10, and row -1 gives 0.
    EXPECT_EQ(dialog.GetSettings().portNumber, 0);
    EXPECT_EQ(dialog.GetSettings().baudRate, 14400u);
    // The data bits keep their value although their list is disabled when OK is clicked.
    EXPECT_EQ(dialog.GetSettings().dataBits, 8);
}

// A CPT channel of the CPT module, whose page comes from the program's channel properties.
class CptPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the module is initialised before the channel types are finalised, and
        // both come before CreateChannel, which needs the "CPT" type.
        module.Init(&world.root);
        world.root.channelTypes.Finalise();
        RegisterChannelPages(properties);
        // GetPropertyPage below depends on this pointer, so the page factories are registered and
        // the pointer set first.
        SetChannelProperties(&properties);
        SOURCES none;
        channel =
            dynamic_cast<CChCpt*>(world.list->CreateChannel("CPT", none, "CPT", {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(channel, nullptr);
        page = dynamic_cast<CCptPropPage*>(channel->GetPropertyPage());
        ASSERT_NE(page, nullptr);
    }
    // GoogleTest runs this even when SetUp stopped at a failed assert, so the channel may still be
    // null.
    void TearDown() override
    {
        if (channel) {
            // Gives back the page taken in SetUp while the channel and the properties still exist.
            channel->ReleasePropertyPage();
        }
        // The pointer is global but the properties belong to this fixture, so leaving it set would
        // leave it dangling after the test.
        SetChannelProperties(nullptr);
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    void Click(int id) const { page->Item<QPushButton>(id)->click(); }

    // Declared first and so destroyed last: the module is initialised on this world's root, and
    // the channel is made by its list.
    PlaybackWorld world{true};
    CModuleCpt module;
    CChannelProperties properties;
    CChCpt* channel = nullptr;
    CCptPropPage* page = nullptr;
};

TEST_F(CptPage, IsPage350WithItsButtonsAndItsHiddenControls)
{
    page->show();
    EXPECT_EQ(page->objectName(), "350");
    EXPECT_EQ(page->windowTitle(), "Com Port Translator");
    // The first entry names std::pair so that the type of the list can be deduced; the others can
    // then be plain braces.
    for (const auto& [id, text] : {std::pair{1375, "Port Settings"}, {1376, "Start"}, {1377, "Stop"}}) {
        EXPECT_EQ(page->Item<QPushButton>(id)->text(), text);
        EXPECT_TRUE(page->GetDlgItem(id)->isVisible()) << id;
    }
    EXPECT_EQ(page->Item<QCheckBox>(1378)->text(), "enabled");
    EXPECT_TRUE(page->Item<QCheckBox>(1378)->isChecked());
    // These controls must exist but stay hidden. The check has meaning because the page itself is
    // shown: a child of a hidden page is not visible either way.
    for (const int id : {1020, 1021, 1373, 1365, 1011, 1374}) {
        ASSERT_NE(page->GetDlgItem(id), nullptr) << id;
        EXPECT_FALSE(page->GetDlgItem(id)->isVisible()) << id;
    }
    EXPECT_NE(page->Item<QListWidget>(1020), nullptr);
    EXPECT_TRUE(Enabled(1376));
    EXPECT_FALSE(Enabled(1377));
    EXPECT_TRUE(Enabled(1375));
    // Other channel types have no page.
    SOURCES none;
    CChannel* plain = world.list->CreateChannel("HDT", none, "HDT", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(properties.CreatePage(*plain), nullptr);
}

TEST_F(CptPage, StartAndStopOpenAndCloseTheLink)
{
    {
        // Without a simulator "Start" stays and nothing is said.
        FakeComSimulator absent(7, false);
        page->show();
        Click(1376);
        EXPECT_FALSE(module.IsLinkOpen());
        EXPECT_TRUE(Enabled(1376));
        EXPECT_FALSE(Enabled(1377));
    }
    FakeComSimulator simulator;
    // The page has stayed open since the failed attempt, so Start must work a second time without
    // reopening it.
    Click(1376);
    EXPECT_TRUE(module.IsLinkOpen());
    EXPECT_FALSE(Enabled(1376));
    EXPECT_TRUE(Enabled(1377));
    // Shown again, the page reads the link's state afresh.
    page->hide();
    ASSERT_TRUE(module.CloseLink());
    page->show();
    EXPECT_TRUE(Enabled(1376));
    // The link is opened through the module, not the page's button. Hiding and showing the page
    // makes it read the open link; a click on a Stop button that is still disabled would do
    // nothing.
    ASSERT_TRUE(module.OpenLink());
    page->hide();
    page->show();
    Click(1377);
    EXPECT_FALSE(module.IsLinkOpen());
    EXPECT_TRUE(Enabled(1376));
    EXPECT_FALSE(Enabled(1377));
}

// SetUp took the page before the flag was cleared here, so the unchecked box shows that the flag
// is read later than that. Clicks reach the channel directly, with no separate step to apply them.
TEST_F(CptPage, TheCheckBoxIsTheChannelsEnabledFlag)
{
    channel->SetEnabled(false);
    page->show();
    auto* enabled = page->Item<QCheckBox>(1378);
    EXPECT_FALSE(enabled->isChecked());
    enabled->click();
    EXPECT_TRUE(channel->IsEnabled());
    enabled->click();
    EXPECT_FALSE(channel->IsEnabled());
}

TEST_F(CptPage, PortSettingsEditsTheModulesSettings)
{
    page->show();
    CModalScript script;
    // One step for each of the two clicks below, in this order. The first picks COM3 and accepts.
    // The second must find COM3 still chosen, then picks row 0 and rejects, so the module's port
    // has to remain 3.
    script.Then("349", [](QDialog& dialog) {
        auto* ports = dialog.findChild<QComboBox*>("1370");
        ports->setCurrentIndex(ports->findText("COM3"));
        dialog.accept();
    });
    script.Then("349", [](QDialog& dialog) {
        auto* ports = dialog.findChild<QComboBox*>("1370");
        EXPECT_EQ(ports->currentText(), "COM3");
        ports->setCurrentIndex(0);
        dialog.reject();
    });
    Click(1375);
    EXPECT_EQ(module.GetSettings()->portNumber, 3);
    Click(1375);
    EXPECT_EQ(module.GetSettings()->portNumber, 3);
    EXPECT_TRUE(script.Done());
}

// The program's own main frame gives the channels the program's channel properties.
class CptRoad : public testing::Test, protected ProgramOnSample
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }
};

TEST_F(CptRoad, AChannelOfTheProgramFindsItsPageAndTheSheet)
{
    ASSERT_NE(root->FindModule("CPT"), nullptr);
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    SOURCES none;
    CChannel* channel =
        root->GetChannelsList()->CreateChannel("CPT", none, "CPT", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    IChannelPropertyPage* page = channel->GetPropertyPage();
    EXPECT_NE(dynamic_cast<CCptPropPage*>(page), nullptr);
    // Pairs the GetPropertyPage above with a release before the property sheet is asked for.
    EXPECT_TRUE(channel->ReleasePropertyPage());
    ASSERT_TRUE(channel->CanEditProperties());
    channel->EditProperties();
    // EditProperties is judged by the recorded dialog calls: the last one must be the channel
    // sheet, and the last argument given must be this channel.
    EXPECT_EQ(dialogs.calls.back(), "ChannelProperties");
    EXPECT_EQ(dialogs.Given<CChannel*>(dialogs.given.size() - 1), channel);
}

} // namespace
