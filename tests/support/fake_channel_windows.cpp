/*
 * Stands in for the windows that channels open, and logs what they ask for and what reaches them.
 * Events passed to a frame or to the audio bar end in Record, which copies their contents into a
 * delivery that can be read after the event is gone. The constructor remembers the previous target
 * and the destructor puts it back, so nested fakes must end in reverse order.
 */
#include "support/fake_channel_windows.h"

#include "channels/channel.h"
#include "core/format_typed_value.h"
#include "events/event.h"

#include <algorithm>

FakeChildFrame::FakeChildFrame(FakeChannelWindows& owner, CChannel* channel, int viewKind)
    : owner(owner), channel(channel), viewKind(viewKind)
{}

void FakeChildFrame::Destroy()
{
    owner.calls.push_back("destroy:" + title);
    // The view state is saved while the frame is still whole and listed, since the channel may ask
    // it for its placement. The frame owns itself, so nothing may touch it after the delete.
    channel->SaveViewState();
    std::erase(owner.frames, this);
    delete this;
}

void FakeChildFrame::PassToView(CEvent* event)
{
    owner.Record(channel, event);
}

void FakeChildFrame::RaiseToTop()
{
    owner.calls.push_back("raise:" + title);
}

FakeChannelWindows::FakeChannelWindows() : m_previous(GetChannelWindows())
{
    SetChannelWindows(this);
}

FakeChannelWindows::~FakeChannelWindows()
{
    SetChannelWindows(m_previous);
}

IChildFrame* FakeChannelWindows::CreateDataWindowFrame(CChannel* channel, int viewKind)
{
    calls.push_back("open:" + std::to_string(viewKind));
    // A refused frame is still logged as opened.
    if (refuseFrames) {
        return nullptr;
    }
    frames.push_back(new FakeChildFrame(*this, channel, viewKind));
    return frames.back();
}

void FakeChannelWindows::SplitAt(int width)
{
    calls.push_back("split:" + std::to_string(width));
    // The first positive width stays: 200 and then 300 leaves 200, with both calls logged.
    if (splitWidth == 0 && width > 0) {
        splitWidth = width;
    }
}

void FakeChannelWindows::PassAudioEvent(CEvent* event)
{
    Record(nullptr, event);
}

void FakeChannelWindows::Record(CChannel* channel, const CEvent* event)
{
    const char* text = event->GetRawText();
    if (!text && event->HasValue()) {
        text = static_cast<const char*>(event->GetValue());
    }
    const auto* value = static_cast<const unsigned char*>(event->GetValue());
    deliveries.push_back({channel, event->command, event->time, text ? text : "", event->address,
                          value ? std::vector<unsigned char>(value, value + event->GetValueSize())
                                : std::vector<unsigned char>(),
                          value ? FormatTypedValue(event->address.eventType, value, true) : std::string()});
}

FakeChildFrame* FakeChannelWindows::FrameOf(const CChannel* channel) const
{
    const auto it = std::find_if(frames.begin(), frames.end(),
                                 [&](const FakeChildFrame* f) { return f->channel == channel; });
    return it == frames.end() ? nullptr : *it;
}
