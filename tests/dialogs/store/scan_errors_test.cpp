// The import's scans show what they could not read in the program's text box, and nothing when
// everything read.
#include "core/iimport_dialogs.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "events/minute_directory.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// Imports the recording with the program's own dialogs answering the scans.
std::unique_ptr<TestRoot> Import(const fs::path& recording, CAppDialogs& dialogs)
{
    return ImportAndOpen(recording.string(), [&dialogs](TestRoot&) { SetImportDialogs(&dialogs); });
}

TEST(ScanErrors, AScanThatReadEverythingShowsNoTextBox)
{
    CAppDialogs dialogs;
    CModalScript script; // any dialog fails the test
    EXPECT_NE(Import(kSample, dialogs), nullptr);
}

TEST(ScanErrors, WhatTheScanCouldNotReadIsShownOnce)
{
    QTemporaryDir dir;
    const fs::path tree = fs::path(dir.path().toStdString()) / "recording";
    fs::copy(kSample, tree, fs::copy_options::recursive);
    const fs::path minute = tree / MinuteDirectoryPath(1);
    fs::remove(minute / "vdrevent.log");
    WriteFileBytes(minute / "00000001.zip", "PK not really");

    CAppDialogs dialogs;
    CModalScript script;
    script.Then("237", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Some errors were detected");
        const QString text = d.findChild<QPlainTextEdit*>("1178")->toPlainText();
        EXPECT_TRUE(text.contains("00000001.zip")) << text.toStdString();
        d.accept();
    });
    const ExpectMessageBoxes expectBoxes; // the import's closing count of unread files
    EXPECT_NE(Import(tree, dialogs), nullptr);
}

} // namespace
