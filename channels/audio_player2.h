#pragma once

#include "channels/audio_channel.h"

#include <memory>
#include <string>
#include <vector>

class IAudioDevice;

// The sound of one audio channel: a stream per source on one sound device.
class CAudioPlayer2
{
public:
    // Null with the error text when the device cannot be had. The services' device is the player's
    // own, made here.
    static std::unique_ptr<CAudioPlayer2> Create(int sourceCount, AudioStreamServices services,
                                                 std::string& error);
    ~CAudioPlayer2();
    CAudioPlayer2(const CAudioPlayer2&) = delete;
    CAudioPlayer2& operator=(const CAudioPlayer2&) = delete;

    int GetSourceCount() const { return int(m_streams.size()); }
    bool OpenSource(int index, const std::string& path, bool checked, double start);
    void OpenAndSeek(int index, double seconds, const std::string& path, bool checked, double start);
    void StopSource(int index, bool atEnd);
    void PauseSource(int index);
    void ResumeSource(int index);
    void QueueNextFile(int index, const std::string& path, double start);
    void SetCheckBox(int index, IAudioCheckBox* box);
    void UnmuteSource(int index);
    void MuteSource(int index);
    bool IsSourcePlaying(int index) const;
    bool IsSourceOpen(int index) const;

private:
    CAudioPlayer2() = default;
    CAudioChannel* Stream(int index) const;

    AudioErrorSink m_report;
    std::unique_ptr<IAudioDevice> m_device;
    std::vector<std::unique_ptr<CAudioChannel>> m_streams;
};
