// A button is enabled only where it acts, and a command that makes nothing says why: the dialogs'
// buttons with nothing to act on are grey or not offered, and "Add channel from text file ..." adds
// its channel or names what is wrong with the file and where.
#include "channels/ch_text_file.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/export_choices.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int kAddTextFile = 32958;
// The box's text is compared whole: this message, a line break, the file's path and then the
// cause.
constexpr const char* kNoChannel = "Error happend while creating channel\npossible invalid file format";

// Controls have their number as object name, so they are found by that number written as text. The
// lookups of "1" and "1020" below work the same way.
QComboBox& List(QDialog& dialog, int id)
{
    return *dialog.findChild<QComboBox*>(QString::number(id));
}

// "Azipod channels" with both readings of the sample chosen and a name given.
void ChooseAzipodSources(QDialog& dialog)
{
    // Create needs all of these: the row for it below clears only the name, and the button must
    // turn grey again.
    List(dialog, 1209).setCurrentIndex(0);
    List(dialog, 1210).setCurrentIndex(1);
    Edit(dialog, 1211).setText("Pod");
}

// The sample imported without copying its recording, which lies in a tree of the test's own, and
// open: exports then go to the VDB's own folder in the store, as for any recording kept where it was
// recorded. Every dialog is the program's own.
class DoesWhatItShows : public testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path tree = fs::path(program.environment.Path("recorder")) / "simulated-3min";
        fs::create_directories(tree);
        fs::copy(ProgramOnSample::SamplePath(), tree, fs::copy_options::recursive);
        // Both import settings must be in place before StartAndImportSample, which runs the
        // import.
        program.importSource = tree.string();
        program.importCopies = false;
        ASSERT_TRUE(program.StartAndImportSample());
        vdbFolder = program.root->GetVdb()->GetDirectory();
        // Were the VDB's folder inside the recording's tree, the tests would write there. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_FALSE(vdbFolder.starts_with(tree.string()));
    }
    void TearDown() override { program.Stop(); }

    // Runs the command, enabled, with its dialogs answered by the script.
    void Run(int command, CModalScript& script)
    {
        // Brings the actions up to date before one is asked whether it is enabled. OnCommand is
        // called directly, not through the action, so the enabled state has to be checked here.
        program.frame->UpdateCommandUI();
        ASSERT_TRUE(program.frame->GetCommands().Action(command)->isEnabled()) << command;
        program.frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
    }
    // "Add channel from text file ..." given the file, with tab as the separator, and OK.
    void AddTextFile(const std::string& path)
    {
        // The answer is queued under the dialog's number before the command runs, because the
        // dialog is modal and is answered while OnCommand is still running.
        CModalScript script;
        script.Then("260", [&](QDialog& dialog) {
            Edit(dialog, 1204).setText(QString::fromStdString(path));
            dialog.findChild<QPushButton*>("1")->click();
        });
        Run(kAddTextFile, script);
    }
    CChannel* Named(const std::string& name) const
    {
        IVdbChannelsList& list = *program.root->GetChannelsList();
        // GetNext returns the channel at the position and moves the position on; 0 marks the end.
        // The first channel of that name is returned, or null.
        for (ChannelPosition position = list.GetHeadPosition(); position != 0;) {
            CChannel* channel = list.GetNext(position);
            if (channel->GetName() == name) {
                return channel;
            }
        }
        return nullptr;
    }
    int Channels() const { return program.root->GetChannelsList()->GetCount(); }
    std::string Write(const std::string& folder, const std::string& content) const
    {
        fs::create_directories(folder);
        const std::string path = folder + "/mine.txt";
        // Binary mode keeps the line ends exactly as each case gives them. The stream is a
        // temporary, so the file is closed before the path is returned. A second call for the same
        // folder replaces the file.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    ProgramOnSample program;
    std::string vdbFolder;
};

TEST_F(DoesWhatItShows, ButtonsWithNothingToActOnAreGreyOrNotOffered)
{
    // Makes the opener for a row whose dialog comes from a command. The number is captured by
    // value because the opener outlives this call.
    const auto command = [this](int id) { return [this, id](CModalScript& script) { Run(id, script); }; };
    const std::function<void(QDialog&)> none;
    struct Row
    {
        const char* what;
        const char* dialog;
        std::function<void(CModalScript&)> open;
        int button;
        // Gives the button something to act on, and takes it away again; none where there is never
        // anything, and the button is not offered.
        std::function<void(QDialog&)> give;
        std::function<void(QDialog&)> take;
        // False only for the last row. The loop closes the VDB for it and does not open it again,
        // so rows that need an open VDB must come before it.
        bool vdbOpen = true;
    };
    const Row rows[] = {
        {"Export events as text: Help", "262", command(32957), 4, none, none},
        {"Export unsupported data as text: Help", "258", command(32959), 4, none, none},
        {"Channel Properties: Help", "187",
         [this](CModalScript& script) {
             // This dialog is opened on the first channel and not by a command, so Run is not
             // involved and the script is checked here.
             IVdbChannelsList& list = *program.root->GetChannelsList();
             ChannelPosition first = list.GetHeadPosition();
             list.GetNext(first)->EditProperties();
             EXPECT_TRUE(script.Done());
         },
         4, none, none},
        {"Azipod channels: Create", "242", command(32933), kIdOk, ChooseAzipodSources,
         [](QDialog& d) { Edit(d, 1211).clear(); }},
        {"Azipod channels: Delete", "242", command(32933), 1212,
         [](QDialog& d) {
             // There must be a pod to delete, so one is created first and then selected. Taking
             // the selection away with -1 must make the button grey again.
             ChooseAzipodSources(d);
             d.findChild<QPushButton*>("1")->click();
             List(d, 1213).setCurrentIndex(0);
         },
         [](QDialog& d) { List(d, 1213).setCurrentIndex(-1); }},
        {"Delete VDB: Delete", "186", command(32851), 1009,
         [](QDialog& d) { d.findChild<QTreeWidget*>("1020")->topLevelItem(0)->setSelected(true); },
         [](QDialog& d) { d.findChild<QTreeWidget*>("1020")->clearSelection(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.vdbOpen && program.root->GetVdb()->IsOpen()) {
            program.app->CloseVdb(CZennorithApp::kCloseDiscard);
        }
        CModalScript script;
        script.Then(row.dialog, [&](QDialog& d) {
            QWidget* button = static_cast<CZnrDialog&>(d).GetDlgItem(row.button);
            ASSERT_NE(button, nullptr);
            // An empty function counts as false, so these rows require a button that exists but is
            // hidden. The others must go from grey to enabled and back to grey.
            if (!row.give) {
                EXPECT_FALSE(button->isVisible()) << "offered";
            } else {
                EXPECT_TRUE(button->isVisible());
                EXPECT_FALSE(button->isEnabled()) << "enabled with nothing to act on";
                row.give(d);
                EXPECT_TRUE(button->isEnabled()) << "grey with something to act on";
                row.take(d);
                EXPECT_FALSE(button->isEnabled()) << "enabled once nothing is left to act on";
            }
            // Ends the modal dialog without carrying out its action, so that row.open can return.
            d.reject();
        });
        row.open(script);
    }
}

TEST_F(DoesWhatItShows, AddChannelFromTextFileRefusesNoNameWhileTheDialogStaysOpen)
{
    const ExpectMessageBoxes expectBoxes;
    const int channels = Channels();
    CModalScript script;
    script.Then("260", [](QDialog& d) {
        // A name of blanks must be refused just like an empty one. Each click adds one box, so the
        // same text is expected twice.
        for (const char* name : {"", "   "}) {
            Edit(d, 1204).setText(name);
            d.findChild<QPushButton*>("1")->click();
            EXPECT_TRUE(d.isVisible()) << '"' << name << '"';
        }
        d.reject();
    });
    Run(kAddTextFile, script);
    std::size_t seen = 0;
    const std::string refused = "No folder or file is named.\nChoose a full path, starting with \"/\".";
    EXPECT_EQ(BoxesSince(program.boxes, seen), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(Channels(), channels);
}

TEST_F(DoesWhatItShows, AFileThatGivesNoChannelIsNamedWithWhatIsWrongAndWhere)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string elsewhere = program.environment.Path("elsewhere");
    const std::string data = program.root->GetVdb()->GetSecondDirectory();
    const struct
    {
        const char* what;
        std::string folder;
        const char* content;
        // Follows the path without a space, so it begins with its own comma or colon.
        std::string cause;
    } cases[] = {
        {"a header and three rows", vdbFolder, "Name\tValue\tUnit\r\nspeed\t12.5\tkn\r\nheading\t40\tdeg\r\n",
         ", line 2: the line does not begin with a date and a time (M/D/Y, tab, h:m:s.ms, tab), nor does "
         "any line after it"},
        {"another separator", vdbFolder, "DATE;TIME;A\n1/2/05;12:00:00.000;1\n",
         ", line 1: the header has fewer than two separators (tab): it names the date, the time and then "
         "the columns"},
        {"a header alone", vdbFolder, "DATE\tTIME\tA\n", ", line 2: no line follows the header"},
        {"an empty file", vdbFolder, "", ", line 1: the file is empty"},
        {"a file outside the VDB", elsewhere, "DATE\tTIME\tA\n1/2/05\t12:00:00.000\t1\n",
         ": a text file is read only in the VDB's data folder " + data + " or its own folder " + vdbFolder},
    };
    // Declared outside the loop because BoxesSince moves it on, so each case sees only its own
    // box.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int channels = Channels();
        const std::string path = Write(c.folder, c.content);
        AddTextFile(path);
        EXPECT_EQ(BoxesSince(program.boxes, seen),
                  std::vector<std::string>{std::string(kNoChannel) + "\n" + path + c.cause});
        EXPECT_EQ(Channels(), channels);
    }
}

TEST_F(DoesWhatItShows, TheUnsupportedDataExportsFileAddsItsChannel)
{
    {
        CModalScript script;
        script.Then("258", [](QDialog& d) {
            ChooseFirstSource(d);
            d.accept();
        });
        Run(32959, script);
    }
    std::vector<fs::path> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(vdbFolder + "/TxtExport")) {
        written.push_back(entry.path());
    }
    ASSERT_EQ(written.size(), 1u);
    const std::string exported = ReadFileBytes(written[0].string());
    // Each row ends in a line feed, the header too. A header and five rows give 6, and the channel
    // must then hold 5 lines.
    const auto lines = std::count(exported.begin(), exported.end(), '\n');
    ASSERT_GT(lines, 1);

    // TxtExport lies within the VDB's own folder, so the rule about where text files are read from
    // is met.
    AddTextFile(written[0].string());
    // The cast passes a null pointer through, so the check below catches both a missing channel
    // and one of another type.
    auto* channel = dynamic_cast<CChTextFile*>(Named("File '" + written[0].filename().string() + "'"));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetTypeName(), "TEXTFILE");
    EXPECT_EQ(channel->GetLines().size(), std::size_t(lines - 1));
    EXPECT_EQ(channel->GetColumnNames().front(), "EVENT-STRING");

    // The export splits the event string at its commas: the header names each of its columns, and
    // the channel has one for each.
    std::vector<std::string> rows;
    // Cuts at each CR LF and goes on two characters later; text after the last one would not
    // become a row.
    for (std::size_t start = 0, end; (end = exported.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        rows.push_back(exported.substr(start, end - start));
    }
    const auto columns = [](const std::string& row) { return std::count(row.begin(), row.end(), '\t') + 1; };
    // Date, time and an unsplit event string would make 3 columns, so more than 3 proves that the
    // string was split.
    ASSERT_GT(columns(rows.front()), 3);
    for (const std::string& row : rows) {
        EXPECT_EQ(columns(row), columns(rows.front())) << row;
    }
    // Date and time are not among the channel's column names: a header of 6 columns gives 4 names.
    EXPECT_EQ(channel->GetColumnNames().size(), std::size_t(columns(rows.front()) - 2));
}

} // namespace
