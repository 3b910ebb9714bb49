/*
 * Changes a text window's colours and font through the channel properties sheet, then checks them
 * in the page settings, in the painted window and once more after saving and reopening the VDB.
 * TextChannel picks the channel, OpenTextWindow brings up its view, and Pick works a colour popup
 * from inside the scripted dialog step. The main frame has to be up before the window opens, and
 * the dialogs object is installed globally just while the sheet is in use.
 */
#include "channels/channel.h"
#include "channels/ui/text_view.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/view_classes.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/prop_text_view.h"
#include "root/zennorith.h"
#include "shell/control_test_support.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/color_popup.h"
#include "shell/controls/font_picker.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/window_factories.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The parent steps are folded as text, without touching the disk: "/x/tests/data" gives
// "/x/samples/simulated-3min".
const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// The first channel whose window on the current page is a text window.
CChannel* TextChannel(IZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    const IViewClasses* views = root.GetViewClasses();
    // GetNext returns the channel at the position and moves the position on; zero marks the end of
    // the list.
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        CChannel* channel = list->GetNext(position);
        const int row = channel->GetViewKind();
        // The view kind is a row in the view class table. Row 0 and rows past the end are turned
        // down before the table is read, and the key is compared too because the kind alone does
        // not settle the match.
        if (row > 0 && row < views->GetCount() && views->GetKind(row) == VIEW_KIND_TEXT &&
            std::string(views->GetKey(row)) == "TEXT") {
            return channel;
        }
    }
    return nullptr;
}

// Finds the channel again after reopening, when the earlier pointer is no longer used. With
// duplicate names the first in list order wins.
CChannel* Named(IZennorith& root, const std::string& name)
{
    IVdbChannelsList* list = root.GetChannelsList();
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        CChannel* channel = list->GetNext(position);
        if (channel->GetName() == name) {
            return channel;
        }
    }
    return nullptr;
}

// Gives null when there is no frame, or when the frame or its view is of another class; callers
// assert on it.
CTextView* OpenTextWindow(CChannel& channel)
{
    EXPECT_TRUE(channel.ShowWindow(true));
    auto* frame = dynamic_cast<CChildWnd*>(channel.GetFrame());
    return frame ? qobject_cast<CTextView*>(frame->GetView()) : nullptr;
}

// Picks the palette cell on a picker of the page.
void Pick(CPropTextView& page, int picker, int cell)
{
    page.Item<CColorPicker>(picker)->click();
    auto* popup = page.Item<CColorPicker>(picker)->findChild<CColorPopup*>();
    ASSERT_NE(popup, nullptr);
    // Return carries no cell of its own, so the move over the cell's centre must come first to
    // mark the choice.
    SendMouse(*popup, QEvent::MouseMove, popup->Model().CellRect(cell).center(), Qt::NoButton);
    SendKey(*popup, Qt::Key_Return);
}

TEST(PropertiesRoad, ChannelPropertiesRepaintATextWindowAndSurviveReopening)
{
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(
        kSample.string(), [](TestRoot& root) { RegisterWindowFactories(*root->GetViewClasses()); });
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    CChannel* channel = TextChannel(*root);
    ASSERT_NE(channel, nullptr);
    const std::string name = channel->GetName();

    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    QApplication::processEvents();
    CTextView* view = OpenTextWindow(*channel);
    ASSERT_NE(view, nullptr);

    CAppDialogs dialogs;
    IDialogs* previous = GetDialogs();
    SetDialogs(&dialogs);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF black = RGB(0, 0, 0);
    CModalScript script;
    script.Then("187", [&](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        // A text window opens the sheet on its page.
        auto* page = static_cast<CPropTextView*>(sheet.GetPage(ChannelPropPage::Text));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet.GetSheet()->currentWidget(), page);
        // The checks below tie picker 1062 to the background and 1063 to the text.
        Pick(*page, 1062, 16); // red
        Pick(*page, 1063, 0);  // black
        page->Item<CFontPicker>(1067)->SetSelection(2);
        sheet.Item<QPushButton>(kIdOk)->click();
    });
    // The command blocks until the step above has closed the sheet, so the script must already be
    // queued.
    static_cast<CChildWnd*>(channel->GetFrame())->OnCommand(CChildWnd::kPropertiesItem);
    // Restored before the assert, since a failed assert returns at once and would leave the global
    // pointer on the destroyed local object.
    SetDialogs(previous);
    ASSERT_TRUE(script.Done());

    const TextViewSettings& text = channel->GetPageState().settings.text;
    EXPECT_EQ(text.background, red);
    EXPECT_EQ(text.text, black);
    EXPECT_EQ(text.fontFaceIndex, 2);
    const QImage shown = view->grab().toImage();
    // A pixel near the corner stands for the background, which shows that the open window was
    // repainted and not just its settings changed.
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(255, 0, 0));

    ASSERT_TRUE(root->GetVdb()->SaveConfiguration({}));
    ASSERT_TRUE(ReopenVdb(root));
    CChannel* reopened = Named(*root, name);
    ASSERT_NE(reopened, nullptr);
    const TextViewSettings& kept = reopened->GetPageState().settings.text;
    EXPECT_EQ(kept.background, red);
    EXPECT_EQ(kept.text, black);
    EXPECT_EQ(kept.fontFaceIndex, 2);
    CTextView* again = OpenTextWindow(*reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->grab().toImage().pixelColor(4, 4), QColor(255, 0, 0));
    root->GetVdb()->Close();
    // The frame goes after the VDB is closed but while the root is still alive.
    frame.reset();
}

} // namespace
