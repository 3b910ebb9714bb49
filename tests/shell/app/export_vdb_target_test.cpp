// File > Export VDB... on the bridge sample through the program's own dialog: an export is a folder of
// its own, made whole or not at all, holding the minutes its confirmation names.
#include "core/text_utils.h"
#include "dialogs/modal_script.h"
#include "shell/bridge_sample.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kExportVdbCommand = 32844;

// Counts the moments a window titled as the copy's progress is shown or takes that title.
class ScanWindowSpy : public QObject
{
public:
    ScanWindowSpy() { QApplication::instance()->installEventFilter(this); }
    ~ScanWindowSpy() override { QApplication::instance()->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The title may come before the window is shown or after.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && widget &&
            widget->isWindow() && widget->isVisible() && widget->windowTitle() == "Scanning VDR data...") {
            ++shown;
        }
        return false;
    }
};

class ExportVdbTarget : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        fs::create_directories(location);
    }

    struct Outcome
    {
        std::vector<std::string> boxes;
        bool exported = false; // the dialog ended with Export
        int scanWindows = 0;
    };

    // Export VDB... with the name, the location and the range (seconds after the recording's first
    // minute begins) typed in and Export pressed, the questions answered Yes; a dialog that stays open
    // is cancelled.
    Outcome Export(const std::string& name, const std::string& folder, int from, int to)
    {
        boxes.boxes.clear();
        const ScanWindowSpy spy;
        Outcome outcome;
        CModalScript script;
        script.Then("222", [&](QDialog& d) {
            d.findChild<QLineEdit*>("1101")->setText(QString::fromStdString(name));
            d.findChild<QLineEdit*>("1037")->setText(QString::fromStdString(folder));
            d.findChild<CExtDateTimeCtrl*>("1081")->SetTime(At(from));
            d.findChild<CExtDateTimeCtrl*>("1080")->SetTime(At(to));
            boxes.answers = {IDYES, IDYES};
            d.accept();
            outcome.exported = d.result() == QDialog::Accepted && !d.isVisible();
            if (d.isVisible()) {
                d.reject();
            }
        });
        frame->UpdateCommandUI();
        EXPECT_TRUE(Action(kExportVdbCommand)->isEnabled());
        frame->OnCommand(kExportVdbCommand);
        EXPECT_TRUE(script.Done());
        boxes.answers.clear();
        for (const MessageBoxRequest& box : boxes.boxes) {
            outcome.boxes.push_back(box.text);
        }
        outcome.scanWindows = spy.shown;
        return outcome;
    }

    CTimeValue At(int seconds) const
    {
        return root->GetTimeTable()->GetStartTime() +
               CTimeValue::FromMilliseconds(std::int64_t(seconds) * 1000);
    }
    // "yyyy.mm.dd - hh:mm:ss" of the time, as the confirmation writes it.
    std::string Shown(int seconds) const
    {
        const CTimeValue t = At(seconds);
        return StringFormat("%02d.%02d.%02d - %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                            t.GetHour(), t.GetMinute(), t.GetSecond());
    }
    // The minute folders an export or the sample holds.
    static std::vector<std::string> Minutes(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "00/00/00")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    const fs::path sample = SamplesFolder() / "bridge-5min";
    const std::string location = environment.Path("exports");
};

// The sample's minutes each end where the next begins: a time on that border belongs to both.
TEST_F(ExportVdbTarget, CopiesTheMinutesTheConfirmationNames)
{
    const ExpectMessageBoxes expectBoxes;
    const CTimeIndexTable& table = *root->GetTimeTable();
    ASSERT_EQ(table.GetCount(), 5);
    ASSERT_EQ(table.CopyEntry(0).end, table.CopyEntry(1).begin);
    ASSERT_EQ(table.CopyEntry(1).begin, At(60));
    const struct
    {
        const char* what;
        int from;
        int to;
        int shownFrom;
        int shownTo;
        std::vector<std::string> minutes;
    } cases[] = {
        {"inside a minute", 70, 110, 60, 120, {"01"}},
        {"To inside the first minute", 0, 30, 0, 60, {"00"}},
        {"both on a minute's border", 60, 120, 60, 120, {"01"}},
        {"over several minutes", 30, 150, 0, 180, {"00", "01", "02"}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "exp" + std::to_string(++made);
        const Outcome outcome = Export(name, location, c.from, c.to);
        ASSERT_TRUE(outcome.exported);
        EXPECT_GT(outcome.scanWindows, 0);
        ASSERT_EQ(outcome.boxes.size(), 2U);
        EXPECT_EQ(outcome.boxes[0], "Real time range for Export Database\n\nFrom:\t" + Shown(c.shownFrom) +
                                        "\nTo:\t" + Shown(c.shownTo) + "\n\nContinue?");
        const fs::path exported = fs::path(location) / name;
        EXPECT_EQ(Minutes(exported), c.minutes);
        for (const std::string& minute : c.minutes) {
            EXPECT_EQ(ListTree(exported / "00/00/00" / minute), ListTree(sample / "00/00/00" / minute))
                << minute;
        }
        EXPECT_EQ(ReadFileBytes((exported / "vdrexport.txt").string()),
                  ReadFileBytes((sample / "vdrexport.txt").string()));
    }
    // Nothing but the exports themselves is left in the location.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(location)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"exp1", "exp2", "exp3", "exp4"}));
}

TEST_F(ExportVdbTarget, AnExistingTargetIsRefusedAndKeptAsItWas)
{
    const ExpectMessageBoxes expectBoxes;
    ASSERT_TRUE(Export("exp1", location, 0, 60).exported);
    const TreeListing before = ListTreeExactly(location);
    ASSERT_EQ(Minutes(fs::path(location) / "exp1"), std::vector<std::string>{"00"});

    const Outcome again = Export("exp1", location, 120, 240);
    EXPECT_FALSE(again.exported);
    EXPECT_EQ(again.boxes, std::vector<std::string>{"The folder \"" + location +
                                                    "/exp1\" already exists.\nAn export goes into a new "
                                                    "folder: choose another VDB name or location."});
    EXPECT_EQ(again.scanWindows, 0);
    EXPECT_EQ(TreeChanges(before, ListTreeExactly(location)), "");
}

// Nothing is asked, no progress is shown and nothing is left where the export's folder cannot be made.
TEST_F(ExportVdbTarget, AFolderThatCannotBeMadeIsRefusedBeforeAnythingIsAsked)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string plainFile = location + "/plain";
    WriteFileBytes(plainFile, "a file, not a folder");
    const struct
    {
        const char* what;
        std::string folder;
        const char* cause;
    } cases[] = {
        {"under /proc", "/proc/znr-export-test", "No such file or directory"},
        {"under a regular file", plainFile + "/sub", "Not a directory"},
    };
    const TreeListing before = ListTreeExactly(location);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Export("exp1", c.folder, 0, 60);
        EXPECT_FALSE(outcome.exported);
        EXPECT_EQ(outcome.boxes, std::vector<std::string>{"Unable to create the folder \"" + c.folder +
                                                          "/exp1\": " + c.cause});
        EXPECT_EQ(outcome.scanWindows, 0);
        EXPECT_FALSE(fs::exists(c.folder));
        EXPECT_EQ(TreeChanges(before, ListTreeExactly(location)), "");
    }
}

} // namespace
