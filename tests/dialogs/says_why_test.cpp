// A command that cannot do what its dialog asks says why while the dialog is still open with what the
// user chose, and one that can does not refuse late: Play to file makes a missing folder for its report
// as the exports do for theirs, and Export VDB names the time that lies outside the recording.
#include "dialogs/place_refusals.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "shell/frame/ext_status_bar.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"

#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

CExtDateTimeCtrl& Time(QDialog& dialog, int id)
{
    return *dialog.findChild<CExtDateTimeCtrl*>(QString::number(id));
}

// Every field's text, by the field's id.
std::map<std::string, std::string> Fields(const QDialog& dialog)
{
    std::map<std::string, std::string> texts;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        texts[edit->objectName().toStdString()] = edit->text().toStdString();
    }
    return texts;
}

// A dialog given what its command cannot do at once.
struct Row
{
    const char* what;
    int command;
    const char* dialog;
    std::function<void(QDialog&)> fill;
    // The boxes its OK shows, from the dialog as filled: where there are any, the dialog stays open with
    // what it was given.
    std::function<std::vector<std::string>(QDialog&)> said;
    // The dialog that follows OK, answered with OK; none when none.
    const char* next;
    // What the command wrote, or left unwritten.
    std::function<void()> check;
};

class SaysWhy : public PlaceRefusals
{
protected:
    std::string Status() const { return program.frame->GetStatusBar()->GetMessageText(); }

    std::vector<Row> Rows()
    {
        const std::string report = program.environment.Path("reports") + "/new/report.txt";
        const std::string exports = program.environment.Path("exports");
        return {
            {"Play to file into a missing folder", kPlayToFile, "253",
             [report](QDialog& d) {
                 TickFirstSentence(d);
                 Edit(d, 1204).setText(QString::fromStdString(report));
             },
             [](QDialog&) { return std::vector<std::string>(); }, "243",
             [this, report] {
                 EXPECT_FALSE(ReadFileBytes(report).empty());
                 EXPECT_EQ(Status(), "Report written to " + report);
             }},
            {"Export VDB from after the recording's end", kExportVdb, "222",
             [exports](QDialog& d) {
                 Edit(d, 1101).setText("Copy");
                 Edit(d, 1037).setText(QString::fromStdString(exports));
                 CTimeValue end;
                 Time(d, 1078).GetTime(&end);
                 Time(d, 1081).SetTime(end + CTimeValue::FromMilliseconds(std::int64_t(60000)));
             },
             [](QDialog& d) {
                 return std::vector<std::string>{"The export From " + Edit(d, 1081).text().toStdString() +
                                                 " lies outside the recording, which runs from " +
                                                 Edit(d, 1079).text().toStdString() + " to " +
                                                 Edit(d, 1078).text().toStdString() + "."};
             },
             nullptr, [exports] { EXPECT_FALSE(fs::exists(exports)); }},
        };
    }
};

TEST_F(SaysWhy, ACommandRefusesWhileItsDialogIsOpenOrDoesWhatItWasGiven)
{
    const ExpectMessageBoxes expect;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.what);
        NewBoxes();
        CModalScript script;
        script.Then(row.dialog, [&](QDialog& d) {
            row.fill(d);
            const std::vector<std::string> said = row.said(d);
            const std::map<std::string, std::string> given = Fields(d);
            d.accept();
            EXPECT_EQ(NewBoxes(), said);
            EXPECT_EQ(d.isVisible(), !said.empty());
            if (d.isVisible()) {
                EXPECT_EQ(Fields(d), given);
                d.reject();
            }
        });
        if (row.next) {
            script.Then(row.next, [](QDialog& d) { d.accept(); });
        }
        Run(row.command);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(NewBoxes(), std::vector<std::string>());
        row.check();
    }
}

} // namespace
