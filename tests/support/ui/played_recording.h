#pragma once

#include "app/builtin_modules.h"
#include "support/fake_clock.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class TestRoot;
class ZNREventLoader;

// A recorder data tree imported and opened through the real root and the built-in modules (or the
// ones given) (ImportAndOpen), the playback clock on a clock of the test's, and the main frame shown.
// The VDB closes with it.
class PlayedRecording
{
public:
    explicit PlayedRecording(const std::string& recording,
                             std::vector<ModuleCreator> modules = BuiltinModules());
    ~PlayedRecording();
    PlayedRecording(const PlayedRecording&) = delete;
    PlayedRecording& operator=(const PlayedRecording&) = delete;

    // False when the import or the opening failed; nothing else may be used then.
    bool IsOpen() const { return m_root != nullptr; }
    TestRoot& Root() { return *m_root; }
    ZNREventLoader& Loader() { return *m_loader; }
    // Plays from the start for the number of clock ticks, then stops.
    void Play(int ticks);

private:
    std::unique_ptr<TestRoot> m_root;
    ZNREventLoader* m_loader = nullptr;
    FakeClock m_clock;
    std::unique_ptr<CMainFrame> m_frame;
};
