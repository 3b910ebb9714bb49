/*
 * Runs the whole application inside a test. Start builds it with the chosen dialogs, message boxes
 * and clock; the import command then goes through the main frame, and its import dialog ends in
 * ImportSample. Tick drives playback by hand, and Stop, which the destructor also calls, discards
 * and ends everything. The root and frame pointers are borrowed from the application and hold only
 * between Start and Stop.
 */
#include "support/ui/program_on_sample.h"

#include "conning/imodule_conning.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/view_classes.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/main_frame.h"

#include <QDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <gtest/gtest.h>

ProgramOnSample::ProgramOnSample()
    : dialogs([this](DlgDatabaseImportData& data) { return ImportSample(data); })
{
    environment.UseOwnDirectories();
}

ProgramOnSample::~ProgramOnSample()
{
    Stop();
}

std::string ProgramOnSample::SamplePath()
{
    // The path is normalised as text only, so the ".." parts vanish without the disk being read.
    return (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min")
        .lexically_normal()
        .string();
}

bool ProgramOnSample::StartAndImportSample()
{
    // Must precede Start, which hands the dialogs to the application.
    programDialogs = &sampleDialogs;
    return Start() && ImportByCommand();
}

bool ProgramOnSample::StartAndImportSampleWithLayouts()
{
    programDialogs = &sampleDialogs;
    if (!Start()) {
        return false;
    }
    auto* conning = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
    if (!conning) {
        return false;
    }
    // The module tells its directory only after Start. The copy takes just the files directly in
    // "layouts", the sample's sibling folder, and throws if a target file already exists.
    std::filesystem::create_directories(conning->GetDirectory());
    std::filesystem::copy(std::filesystem::path(SamplePath()).parent_path() / "layouts",
                          conning->GetDirectory());
    return ImportByCommand();
}

bool ProgramOnSample::ImportByCommand()
{
    frame->OnCommand(32788);
    // The command's outcome is judged by the root's state, so a cancelled or failed import shows
    // up as no open VDB.
    return root->GetVdb() && root->GetVdb()->IsOpen() && root->GetEventLoader();
}

bool ProgramOnSample::Start()
{
    CZennorithApp::Parts parts = CZennorithApp::ProgramParts();
    parts.bindMessageTextLibrary = [] { return true; };
    parts.dialogs = programDialogs ? programDialogs : &dialogs;
    app = std::make_unique<CZennorithApp>(std::move(parts));
    // Set before InitInstance, so that message boxes during start-up reach the test as well.
    SetMessageBoxTarget(&boxes);
    if (!app->InitInstance()) {
        return false;
    }
    root = static_cast<CZennorith*>(app->GetRoot());
    frame = app->GetMainFrame();
    IViewClasses* views = root->GetViewClasses();
    // With ownWindows set the loop ends at once and the program's factories stay. Otherwise every
    // view class gets a window that writes to the shared received list.
    for (int row = 0; row < views->GetCount() && !ownWindows; ++row) {
        views->SetViewFactory(views->GetKey(row), [this](CChannel*, int, QWidget* parent) -> QWidget* {
            return new RecordingWnd(parent, received);
        });
    }
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    if (!loader) {
        return false;
    }
    loader->SetClock(clock);
    return true;
}

void ProgramOnSample::Stop()
{
    // A second call finds no application and only clears the pointers again, so a test may call
    // Stop before the destructor does.
    if (app) {
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        app->ExitInstance();
        app.reset();
    }
    root = nullptr;
    frame = nullptr;
}

void ProgramOnSample::Tick(int ticks)
{
    // Needs a successful Start, which has checked the loader's class. Tick(10) moves the clock by
    // 1000 ms and calls the handler ten times.
    auto* loader = static_cast<ZNREventLoader*>(root->GetEventLoader());
    for (int tick = 0; tick < ticks; ++tick) {
        clock.Advance(std::chrono::milliseconds(100));
        loader->OnTimer();
    }
}

bool ProgramOnSample::ImportSample(DlgDatabaseImportData& data)
{
    IVdbList& list = *root->GetVdbList();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::string directory;
    // The steps run left to right and stop at the first failure; the hour range and directory are
    // filled before the import uses them. On failure data stays untouched and the dialog answers
    // IDCANCEL.
    if (!list.Read() || !CTimeIndexTable::FormatHourKey(importSource, first, last) ||
        !list.MakeVdbDirectoryName(directory) ||
        !list.ImportRecorderData("Sample", "three minutes", importSource, directory, directory, first, last,
                                 importCopies, false)) {
        return false;
    }
    data.location = directory;
    data.name = "Sample";
    importedPath = directory + "/Sample";
    return true;
}

void TickHeadingSentence(QDialog& dialog)
{
    auto& tree = *dialog.findChild<QTreeWidget*>("1070");
    QTreeWidgetItem* heading = nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it && !heading; ++it) {
        // Rows without a check state cannot be ticked, so the search passes over them even if
        // their text contains HDT.
        const bool tickable = (*it)->data(0, Qt::CheckStateRole).isValid();
        heading = tickable && (*it)->text(0).contains("HDT") ? *it : nullptr;
    }
    // ASSERT_NE returns from this function only; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(heading, nullptr) << "no heading sentences";
    heading->setCheckState(0, Qt::Checked);
}
