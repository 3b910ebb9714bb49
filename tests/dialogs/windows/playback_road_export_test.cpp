// The events export through the program's command and dialog, on the imported sample.
#include "core/event_types.h"
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/file_bytes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// A plain object and not a test fixture: the test creates it, must see Begin succeed before
// calling Export, and leaves the cleanup to the destructor.
class ExportRoad : public ProgramOnSample
{
public:
    // The program with the sample imported and open, then with its own dialogs.
    bool Begin()
    {
        if (!Start()) {
            return false;
        }
        frame->OnCommand(32788);
        if (!root->GetVdb()->IsOpen()) {
            return false;
        }
        appDialogs.SetOwner(frame);
        // Installed only after the recording is open, so command 32788 above still runs with the
        // dialogs of the base class.
        SetDialogs(&appDialogs);
        return true;
    }
    ~ExportRoad()
    {
        // The base class's dialogs go back in before the program stops, because appDialogs is
        // destroyed right after this body and must no longer be in use by then.
        SetDialogs(&dialogs);
        Stop();
    }

    // The lines of the file the events export wrote with the two NMEA boxes as given.
    std::vector<std::string> Export(bool dollar, bool checksum)
    {
        // The file name depends on the dollar box alone, so the exports with and without it do not
        // overwrite each other.
        const std::string path = environment.Path(dollar ? "with.txt" : "without.txt");
        CModalScript script;
        script.Then("262", [&](QDialog& d) {
            // A fatal failure inside a called function ends only that function; the wrapper makes
            // it end this step as well.
            ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
            EXPECT_TRUE(d.findChild<QWidget*>("1")->isEnabled());
            d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
            d.findChild<QCheckBox*>("1269")->setChecked(dollar);
            d.findChild<QCheckBox*>("1270")->setChecked(checksum);
            d.accept();
        });
        // Brings the enabled state of the commands up to date before it is read on the next line.
        frame->UpdateCommandUI();
        EXPECT_TRUE(frame->GetCommands().Action(32957)->isEnabled());
        frame->OnCommand(32957);
        EXPECT_TRUE(script.Done());
        std::vector<std::string> lines;
        std::istringstream text(ReadFileBytes(path));
        for (std::string line; std::getline(text, line);) {
            // getline removes only the line feed, and a carriage return left at the end would
            // break the match of the checksum at the end of the line.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    CAppDialogs appDialogs;
};

TEST(PlaybackDialogsRoad, ExportEventsAsTextWritesDollarAndChecksumsOnlyWhenTicked)
{
    ExportRoad road;
    ASSERT_TRUE(road.Begin());
    const std::regex checksum(".*\\*[0-9A-F]{2}");
    const std::vector<std::string> plain = road.Export(false, false);
    ASSERT_FALSE(plain.empty());
    for (const std::string& line : plain) {
        EXPECT_FALSE(line.starts_with('$')) << line;
        EXPECT_FALSE(std::regex_match(line, checksum)) << line;
    }
    const std::vector<std::string> marked = road.Export(true, true);
    // Fatal, because the loop pairs the lines of both exports by index.
    ASSERT_EQ(marked.size(), plain.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // A plain line "ABC" must return as "$ABC" followed by its checksum, such as "$ABC*5F".
        // The extra 1 in the length is for the dollar sign.
        EXPECT_EQ(marked[i].substr(0, plain[i].size() + 1), "$" + plain[i]);
        EXPECT_TRUE(std::regex_match(marked[i], checksum)) << marked[i];
    }
}

} // namespace
