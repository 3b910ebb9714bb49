#include "core/sources.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/channel_properties.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "modules/cpt/ch_cpt.h"
#include "modules/cpt/module_cpt.h"
#include "shell/channel_page_factories.h"
#include "support/playback_world.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The CPT channel's own page is the sheet's extra page; the channel keeps it, so it goes back
// without a parent when the sheet closes.
TEST(CptSheet, TheChannelsOwnPageIsAddedAndHandedBack)
{
    PlaybackWorld world{true};
    CModuleCpt module;
    module.Init(&world.root);
    world.root.channelTypes.Finalise();
    CChannelProperties properties;
    RegisterChannelPages(properties);
    SetChannelProperties(&properties);
    SOURCES none;
    auto* channel =
        dynamic_cast<CChCpt*>(world.list->CreateChannel("CPT", none, "CPT", {}, {}, {}, nullptr, 0, -1));
    ASSERT_NE(channel, nullptr);

    QPointer<QWidget> page;
    CModalScript script;
    script.Then("187", [&page](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        page = sheet.GetPage(ChannelPropPage::Extra);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), "350");
        QTabWidget* tabs = sheet.GetSheet();
        EXPECT_EQ(tabs->tabText(tabs->count() - 1), "Com Port Translator");
        sheet.Item<QPushButton>(kIdOk)->click();
    });
    {
        CDlgChannelProp sheet;
        sheet.m_channel = channel;
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(sheet.m_applied);
    }
    EXPECT_TRUE(script.Done());
    // The sheet was its only user: the channel let the page go.
    EXPECT_TRUE(page.isNull());
    SetChannelProperties(nullptr);
}

} // namespace
