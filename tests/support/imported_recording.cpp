/*
 * Turns a recording into an opened VDB inside a fresh test root, either copied or read in place,
 * and offers helpers to play it, reopen it and look at its errors. The public import functions all
 * lead to one shared routine, which gives null when a step fails. The helpers work on the root it
 * returned.
 */
#include "support/imported_recording.h"

#include "channels/ch_error.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/fake_clock.h"
#include "support/fake_import_dialogs.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TestRoot> Import(const std::string& recording, bool copy, std::vector<ModuleCreator> modules,
                                 const std::function<void(TestRoot&)>& prepare,
                                 const std::function<void(TestRoot&)>& configure)
{
    // The root's VDBs make their playback clocks through the factory set when it starts.
    RegisterEventLoaderFactory();
    auto root = std::make_unique<TestRoot>(std::move(modules));
    FakeImportDialogs dialogs;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::string directory;
    // configure sees the root before Init; prepare runs only after Init succeeded and the store
    // directory is set, but before the import.
    if (configure) {
        configure(*root);
    }
    bool opened = (*root)->Init();
    if (opened) {
        (*root)->SetDbStoreDirectory(root->environment.Path("db"));
        if (prepare) {
            prepare(*root);
        }
        IVdbList& list = *(*root)->GetVdbList();
        // The steps run left to right and stop at the first failure. Their order matters:
        // FormatHourKey fills first and last, and MakeVdbDirectoryName fills directory, which the
        // import then uses as both destination and VDB directory.
        opened = list.Read() && CTimeIndexTable::FormatHourKey(recording, first, last) &&
                 list.MakeVdbDirectoryName(directory) &&
                 list.ImportRecorderData("Recording", "imported", recording, directory, directory, first,
                                         last, copy, false) &&
                 (*root)->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) && (*root)->GetVdb()->Open();
    }
    // Reached on failure too, so the factory does not stay set for later tests.
    SetEventLoaderFactory({});
    return opened ? std::move(root) : nullptr;
}

} // namespace

std::unique_ptr<TestRoot> ImportAndOpen(const std::string& recording, std::vector<ModuleCreator> modules,
                                        const std::function<void(TestRoot&)>& prepare,
                                        const std::function<void(TestRoot&)>& configure)
{
    return Import(recording, true, std::move(modules), prepare, configure);
}

std::unique_ptr<TestRoot> ImportAndOpen(const std::string& recording,
                                        const std::function<void(TestRoot&)>& prepare)
{
    return ImportAndOpen(recording, BuiltinModules(), prepare);
}

std::unique_ptr<TestRoot> ImportInPlaceAndOpen(const std::string& recording)
{
    return Import(recording, false, BuiltinModules(), {}, {});
}

void PlayToTheEnd(TestRoot& root)
{
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    // ASSERT_NE leaves the function at once, so a loader of another type is not dereferenced
    // below.
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    loader->SetClock(clock);
    loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
    loader->Play(0);
    // The clock moves one tick before each OnTimer, so playback advances without real waiting. The
    // cap of 1000 ticks makes a playback that does not stop fail the check below instead of
    // hanging.
    for (int tick = 0; tick < 1000 && loader->IsPlaying(); ++tick) {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }
    EXPECT_FALSE(loader->IsPlaying());
}

bool ReopenVdb(TestRoot& root)
{
    root->GetVdb()->Close();
    IVdbList& list = *root->GetVdbList();
    // Takes the head row, as the import does, so the recording must still be first in the list.
    return root->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) && root->GetVdb()->Open();
}

CChError* ErrorChannel(TestRoot& root)
{
    IVdbChannelsList* channels = root->GetChannelsList();
    SOURCES none;
    // Creates the channel when the list has none yet, so this call can change the channel list.
    // The result is null when the channel is not a CChError.
    CChannel* channel = channels->GetErrorChannel()
                            ? channels->GetErrorChannel()
                            : channels->CreateChannel("ERROR", none, "errors", {}, {}, {}, nullptr, 0, -1);
    return dynamic_cast<CChError*>(channel);
}

std::vector<std::string> UnreadMinuteLines(const CChError& errors)
{
    std::vector<std::string> named;
    for (const std::string& line : errors.GetLines()) {
        // Depends on the wording of the message, found anywhere in the line; the matches keep
        // their order.
        if (line.find("Cannot read the recorded minute") != std::string::npos) {
            named.push_back(line);
        }
    }
    return named;
}
