#pragma once

#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/test_root.h"
#include "support/ui/importing_dialogs.h"
#include "support/ui/recording_wnd.h"
#include "support/ui/sample_import_dialogs.h"

#include <memory>
#include <string>
#include <vector>

class CZennorithApp;
class QDialog;
class CZennorith;
class CMainFrame;

// The program's own application, root, modules, module dialogs, main frame and playback clock, with
// its directories in an environment of its own. Only the import dialog (which copies the sample
// recording into the store, or imports the recording the test chose), the message boxes and the clock
// are the test's, and every data window records what reaches it unless the program's own windows are
// asked for.
class ProgramOnSample
{
public:
    ProgramOnSample();
    ~ProgramOnSample();
    ProgramOnSample(const ProgramOnSample&) = delete;
    ProgramOnSample& operator=(const ProgramOnSample&) = delete;

    static std::string SamplePath();

    // Starts the application; false when its start-up fails.
    bool Start();
    // Starts the application with the program's own dialogs but the sample's import, and imports the
    // sample with the import command; false when a step fails.
    bool StartAndImportSample();
    // The same with the sample conning layouts copied into the conning directory before the import.
    bool StartAndImportSampleWithLayouts();
    // Closes an open VDB without asking and ends the application.
    void Stop();
    // Advances the clock by as many 100 ms steps of the playback timer.
    void Tick(int ticks);

    TestRootEnvironment environment;
    FakeUserInterface boxes;
    ImportingDialogs dialogs;
    // The dialogs the application shows, when not the scripted ones (set before Start).
    IDialogs* programDialogs = nullptr;
    // The program's own data windows in place of the recording ones (set before Start).
    bool ownWindows = false;
    SampleImportDialogs sampleDialogs{dialogs};
    FakeClock clock;
    std::vector<RecordingWnd::Received> received;
    // The recording the import dialog imports, and whether it copies it into the store: the sample
    // recording, copied, unless the test sets them before the import.
    std::string importSource = SamplePath();
    bool importCopies = true;
    // The directory of the VDB the import dialog made.
    std::string importedPath;
    std::unique_ptr<CZennorithApp> app;
    CZennorith* root = nullptr;
    CMainFrame* frame = nullptr;

private:
    bool ImportSample(DlgDatabaseImportData& data);
    // Imports with the import command; false when no VDB is open after it.
    bool ImportByCommand();
};

// Ticks the first heading sentence (HDT) in the source tree of an export or Play to file dialog.
void TickHeadingSentence(QDialog& dialog);
