#pragma once

#include "core/ievent_loader.h"
#include "events/iplayback_display.h"

#include <string>
#include <vector>

// Records what the playback clock shows, one line a call: "mode", "minute:00/00/00/01/",
// "progress:<lower>..<upper>", "pos:<position>", "hide"; with a loader, the speed it reports at each
// mode refresh. Becomes the target for its lifetime.
class FakePlaybackDisplay final : public IPlaybackDisplay
{
public:
    FakePlaybackDisplay() : m_previous(GetPlaybackDisplay()) { SetPlaybackDisplay(this); }
    ~FakePlaybackDisplay() { SetPlaybackDisplay(m_previous); }
    FakePlaybackDisplay(const FakePlaybackDisplay&) = delete;
    FakePlaybackDisplay& operator=(const FakePlaybackDisplay&) = delete;

    void UpdateModeIndicator() override
    {
        calls.push_back("mode");
        if (loader) {
            speeds.push_back(loader->GetFactor());
        }
    }
    void ShowMinutePath(const std::string& path) override { calls.push_back("minute:" + path); }
    void ShowTimeProgress(int lower, int upper) override
    {
        calls.push_back("progress:" + std::to_string(lower) + ".." + std::to_string(upper));
    }
    void SetTimeProgressPos(int position) override { calls.push_back("pos:" + std::to_string(position)); }
    void HideTimeProgress() override { calls.push_back("hide"); }

    std::vector<std::string> calls;
    const IEventLoader* loader = nullptr;
    std::vector<double> speeds;

private:
    IPlaybackDisplay* m_previous;
};
