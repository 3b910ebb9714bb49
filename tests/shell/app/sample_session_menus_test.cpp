// The menus that list what the session has met, opened as the user opens them on the sample: the
// recent VDBs from the first one on, and the recorder's configuration files.
#include "core/ivdb.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/ui/program_on_sample.h"

#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

constexpr int kImport = 32788;

class SampleSessionMenus : public testing::Test
{
protected:
    void SetUp() override
    {
        program.programDialogs = &program.sampleDialogs;
        ASSERT_TRUE(program.Start());
    }

    QMenu* Popup(int bar, const QString& text) const
    {
        QMenu* menu = program.frame->menuBar()->actions()[bar]->menu();
        for (QAction* item : menu->actions()) {
            if (item->menu() && item->text() == text) {
                return item->menu();
            }
        }
        ADD_FAILURE() << text.toStdString();
        return menu;
    }

    // The items the popup shows when the user opens it from the menu bar and its menu.
    Texts Shown(int bar, QMenu* popup) const
    {
        QMenuBar* menus = program.frame->menuBar();
        program.frame->show();
        QMenu* top = menus->actions()[bar]->menu();
        menus->setActiveAction(top->menuAction());
        EXPECT_TRUE(WaitUntil([top] { return top->isVisible(); }));
        // Under a window manager Qt opens no submenu that holds nothing, nor a grey one.
        if (popup->isEmpty() || !popup->menuAction()->isEnabled()) {
            top->hide();
            return {};
        }
        top->setActiveAction(popup->menuAction());
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(top, &right);
        QCoreApplication::processEvents();
        Texts texts;
        for (const QAction* item : popup->actions()) {
            texts.push_back(item->text().toStdString());
        }
        popup->hide();
        top->hide();
        return texts;
    }

    ProgramOnSample program;
};

// The list shown empty at first fills in the same session as soon as it is written.
TEST_F(SampleSessionMenus, RecentVdbShowsTheEntriesOfTheSessionThatFirstWroteThem)
{
    const ExpectMessageBoxes expect;
    QMenu* recent = Popup(0, "Recent VDB");
    EXPECT_EQ(Shown(0, recent), Texts{});
    EXPECT_FALSE(recent->menuAction()->isEnabled());
    // The open VDB is listed once the list is written, when it closes: here as the next import
    // closes it.
    program.frame->OnCommand(kImport);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    EXPECT_EQ(Shown(0, recent), Texts{});
    program.boxes.answers = {IDNO};
    program.frame->OnCommand(kImport);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    const Texts first = Shown(0, recent);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    EXPECT_FALSE(first.front().empty());
    ASSERT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseDiscard));
    const Texts both = Shown(0, recent);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[1], first[0]);
}

// The alarm texts of "psaebar-config.txt" are the sample recorder's configuration as much as its
// export description and the fire central's objects.
TEST_F(SampleSessionMenus, ConfigurationFilesListEveryFileTheSampleIsReadWith)
{
    const ExpectMessageBoxes expect;
    // As the user imports the bridge sample: the recording stays where it lies.
    program.importSource =
        (std::filesystem::path(ProgramOnSample::SamplePath()).parent_path() / "bridge-5min").string();
    program.importCopies = false;
    program.frame->OnCommand(kImport);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    EXPECT_EQ(Shown(1, Popup(1, "Configuration files")),
              (Texts{"vdrexport.txt", "psaebar-config.txt", "pxovqconfig.txt"}));
}

} // namespace
