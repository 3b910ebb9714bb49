#pragma once

#include "channels/ichannel_windows.h"
#include "channels/ichild_frame.h"
#include "core/source_address.h"
#include "core/time_value.h"

#include <cstring>
#include <string>
#include <vector>

class FakeChannelWindows;

// A child frame that keeps what its channel gives it and records what reaches its window.
class FakeChildFrame final : public IChildFrame
{
public:
    FakeChildFrame(FakeChannelWindows& owner, CChannel* channel, int viewKind);

    void Destroy() override;
    bool HasView() const override { return true; }
    void PassToView(CEvent* event) override;
    WindowPlacement GetPlacement() const override { return placement; }
    void SetPlacement(const WindowPlacement& value) override { placement = value; }
    void FitToView() override {}
    // A shown frame reports itself shown normally, as the window system does.
    void Show() override { placement.showCmd = 1; }
    void SetTitle(const std::string& text) override { title = text; }
    void RaiseToTop() override;

    FakeChannelWindows& owner;
    CChannel* channel;
    int viewKind;
    WindowPlacement placement;
    std::string title;
};

// The main frame for channel tests: makes recording frames, has one column until split, and records
// every event that reaches a window or the audio bar. Becomes the channels' target for its lifetime.
class FakeChannelWindows : public IChannelWindows
{
public:
    struct Delivery
    {
        CChannel* channel; // null for the audio bar
        int command;
        CTimeValue time;
        std::string text; // the event's raw text, or its string value
        CSourceAddress address;
        std::vector<unsigned char> value; // the value's bytes
        std::string shown;                // the value as its type shows it, without unit
        // An eight-byte value read as a real; 0 for any other.
        double Real() const
        {
            double real = 0;
            if (value.size() == sizeof(real)) {
                std::memcpy(&real, value.data(), sizeof(real));
            }
            return real;
        }
    };

    FakeChannelWindows();
    ~FakeChannelWindows();
    FakeChannelWindows(const FakeChannelWindows&) = delete;
    FakeChannelWindows& operator=(const FakeChannelWindows&) = delete;

    IChildFrame* CreateDataWindowFrame(CChannel* channel, int viewKind) override;
    bool IsRightPaneActive() const override { return rightPaneActive; }
    int GetSplitWidth() const override { return splitWidth; }
    void SplitAt(int width) override;
    void PassAudioEvent(CEvent* event) override;
    void ReportAudioError(const std::string& text) override { audioErrors.push_back(text); }

    void Record(CChannel* channel, const CEvent* event);
    // The frame of the channel, or null.
    FakeChildFrame* FrameOf(const CChannel* channel) const;

    std::vector<Delivery> deliveries;
    std::vector<std::string> audioErrors;
    // "open:<view>", "destroy:<title>", "raise:<title>", "split:<width>"
    std::vector<std::string> calls;
    std::vector<FakeChildFrame*> frames;
    bool refuseFrames = false;
    bool rightPaneActive = false;
    int splitWidth = 0;

private:
    IChannelWindows* m_previous;
};
