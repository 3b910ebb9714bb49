/*
 * Records audio-bar calls by name in one list, with their arguments in two others. The pointers
 * are stored as given, null included, and the objects behind them are not kept alive.
 */
#pragma once

#include "shell/frame/iaudio_bar.h"

#include <string>
#include <vector>

// Audio-bar content that logs every call: "Rebuild", "Clear", "OnEvent".
class FakeAudioBar : public IAudioBar
{
public:
    void Rebuild(CChAudio* channel) override
    {
        calls.emplace_back("Rebuild");
        channels.push_back(channel);
    }
    void Clear() override { calls.emplace_back("Clear"); }
    void OnEvent(const CEvent* event) override
    {
        calls.emplace_back("OnEvent");
        events.push_back(event);
    }

    std::vector<std::string> calls;
    std::vector<CChAudio*> channels;
    std::vector<const CEvent*> events;
};
