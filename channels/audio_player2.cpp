/*
 * Owns one sound device and a stream for each source, and passes calls on to the stream with the
 * given index. Stream() does the range check for the methods here, so a bad index does nothing or
 * gives false. The playing itself, with its threads and locking, is left to CAudioChannel.
 */
#include "channels/audio_player2.h"

#include "platform/audio_output.h"

std::unique_ptr<CAudioPlayer2> CAudioPlayer2::Create(int sourceCount, AudioStreamServices services,
                                                     std::string& error)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<CAudioPlayer2> player(new CAudioPlayer2());
    player->m_device = CreateAudioDevice(error);
    if (!player->m_device) {
        return nullptr;
    }
    // Streams take this plain pointer from the services, so it must be set before the loop below
    // builds them.
    services.device = player->m_device.get();
    player->m_report = services.report;
    for (int i = 0; i < sourceCount; ++i) {
        player->m_streams.push_back(std::make_unique<CAudioChannel>(services, i));
    }
    return player;
}

CAudioPlayer2::~CAudioPlayer2()
{
    // Every stream joins its threads before the device goes.
    m_streams.clear();
}

CAudioChannel* CAudioPlayer2::Stream(int index) const
{
    return index >= 0 && index < int(m_streams.size()) ? m_streams[std::size_t(index)].get() : nullptr;
}

bool CAudioPlayer2::OpenSource(int index, const std::string& path, bool checked, double start)
{
    CAudioChannel* stream = Stream(index);
    if (!stream) {
        return false;
    }
    // The text is also empty when the source was already open or the path was empty, so true does
    // not prove that this file was newly opened.
    const std::string error = stream->Open(path, checked, start);
    if (!error.empty() && m_report) {
        m_report(error);
    }
    return error.empty();
}

void CAudioPlayer2::OpenAndSeek(int index, double seconds, const std::string& path, bool checked,
                                double start)
{
    // Success means that the index was in range, so Stream() needs no second null test.
    if (OpenSource(index, path, checked, start)) {
        Stream(index)->SeekAndPlay(seconds);
    }
}

void CAudioPlayer2::StopSource(int index, bool atEnd)
{
    // At the end of data the stream stops by itself later; otherwise it is closed at once.
    if (CAudioChannel* stream = Stream(index)) {
        if (atEnd) {
            stream->StopAtEnd();
        } else {
            stream->StopAndClose();
        }
    }
}

void CAudioPlayer2::PauseSource(int index)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->Pause();
    }
}

void CAudioPlayer2::ResumeSource(int index)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->Resume();
    }
}

void CAudioPlayer2::QueueNextFile(int index, const std::string& path, double start)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->QueueNext(path, start);
    }
}

void CAudioPlayer2::SetCheckBox(int index, IAudioCheckBox* box)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->SetCheckBox(box);
    }
}

void CAudioPlayer2::UnmuteSource(int index)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->SetAudible(true);
    }
}

void CAudioPlayer2::MuteSource(int index)
{
    if (CAudioChannel* stream = Stream(index)) {
        stream->SetAudible(false);
    }
}

bool CAudioPlayer2::IsSourcePlaying(int index) const
{
    const CAudioChannel* stream = Stream(index);
    return stream && stream->IsPlaying();
}

bool CAudioPlayer2::IsSourceOpen(int index) const
{
    const CAudioChannel* stream = Stream(index);
    return stream && stream->IsOpen();
}
