// What File > Recent VDB shows is what it does: an entry opens the VDB it names, and a choice taken back
// at the close's question leaves the list as it was, so that the entries do not move under the cursor.
#include "platform/profile.h"
#include "shell/app/recent_file_list.h"
#include "shell/bridge_sample.h"
#include "support/expect_message_boxes.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using Texts = std::vector<std::string>;

constexpr int kImportCommand = 32788;
constexpr int kCloseCommand = 32787;

// The program with its own dialogs; File > Import copies the simulated sample into the store as
// "Sample" the first time and the bridge sample as "Bridge" the next.
class RecentVdbCancel : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        ASSERT_NE(frame, nullptr);
        dialogs.SetOwner(frame);
    }

    std::string OpenName() const { return IsOpen() ? root->GetVdb()->GetText1() : std::string(); }
    QMenu* RecentPopup() const
    {
        for (QAction* item : frame->menuBar()->actions()[0]->menu()->actions()) {
            if (item->menu() && item->text() == "Recent VDB") {
                return item->menu();
            }
        }
        return nullptr;
    }
    // The names the popup shows as File > Recent VDB opens it.
    Texts Shown() const
    {
        QMenu* popup = RecentPopup();
        emit popup->aboutToShow();
        Texts names;
        for (const QAction* item : popup->actions()) {
            names.push_back(item->text().toStdString());
        }
        return names;
    }
    // Chooses the popup's first entry as the user does.
    void ChooseFirstShown() const
    {
        QMenu* popup = RecentPopup();
        emit popup->aboutToShow();
        ASSERT_FALSE(popup->actions().isEmpty());
        popup->actions().front()->trigger();
    }
    Texts InMemory() const
    {
        const CRecentFileList& list = *app->GetRecentFileList();
        Texts paths;
        for (int i = 0; i < list.GetSize(); ++i) {
            paths.push_back(list[i]);
        }
        return paths;
    }
    static Texts Stored()
    {
        Texts paths;
        for (int i = 1; i <= 8; ++i) {
            paths.push_back(
                CProfile::GetString(CZennorithApp::kRecentFileSection, "File" + std::to_string(i), ""));
        }
        return paths;
    }

    int imports = 0;
    ProgramDialogs dialogs{[this](DlgDatabaseImportData& data) {
        return imports++ == 0 ? !ImportSampleIntoStore(&data).empty() : ImportBridgeSample(*root, data);
    }};
};

// "Bridge" is open and the stored list names only "Sample": File > Recent VDB > "Sample", then Cancel
// at "Save current VDB configuration?". "Bridge" stays open, the list stays as it was, and the first
// entry still opens "Sample".
TEST_F(RecentVdbCancel, RecentVdbThenCancelKeepsTheList)
{
    const ExpectMessageBoxes expectBoxes;
    Action(kImportCommand)->trigger();
    ASSERT_EQ(OpenName(), "Sample");
    boxes.answers = {IDNO};
    Action(kCloseCommand)->trigger();
    ASSERT_FALSE(IsOpen());
    Action(kImportCommand)->trigger();
    ASSERT_EQ(OpenName(), "Bridge");
    ASSERT_EQ(Shown(), Texts{"Sample"});
    const Texts memory = InMemory();
    const Texts stored = Stored();

    boxes.boxes.clear();
    boxes.answers = {IDCANCEL};
    ChooseFirstShown();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].text, "Save current VDB configuration?");
    EXPECT_EQ(OpenName(), "Bridge");
    EXPECT_EQ(InMemory(), memory);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Shown(), Texts{"Sample"});

    boxes.answers = {IDNO};
    ChooseFirstShown();
    EXPECT_EQ(OpenName(), "Sample");
}

} // namespace
