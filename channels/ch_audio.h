#pragma once

#include "channels/channel.h"
#include "core/time_value.h"

#include <memory>
#include <string>
#include <vector>

class CAudioPlayer2;
class IAudioClock;
class IVdb;
class IZennorith;

struct AUDIO_SOURCE
{
    int mainSource = 0;
    int subSource = 0;
    std::string name;
    std::string pendingFile;
    CTimeValue pendingTime = CTimeValue::Invalid();
    int enabled = 0;
};

// The audio channel: every bound event source is one audio source whose file events name the file to
// play from then on. It has no data window; its events go to the main frame's audio bar.
class CChAudio : public CChannel
{
public:
    CChAudio();
    ~CChAudio() override;

    static CChannel* Create() { return new CChAudio(); }

    // The pending text of the source read ahead but not yet delivered.
    static constexpr const char* kReadAhead = "A";

    void SaveViewState() override;
    const char* GetSourceText(int index) const override;
    void DeliverEvent(CEvent* event) override;
    void PreloadEvent(CEvent* event) override;
    bool Initialize() override;
    void StoreSettings() override;

    int GetSourceCount() const { return int(m_sources.size()); }
    int GetSourceMain(int index) const;
    int GetSourceSub(int index) const;
    const char* GetSourceName(int index) const;
    CTimeValue GetSourceTime(int index) const;
    const std::string& GetPendingFile(int index) const;
    CAudioPlayer2* GetPlayer() const;
    // Expires when the channel goes, for the bar that shows it.
    std::weak_ptr<const void> GetLifetime() const { return m_lifetime; }
    bool IsSourceEnabled(int index) const;
    void SetSourceEnabled(int index, bool enabled);

private:
    const AUDIO_SOURCE* Source(int index) const;
    int FindSource(const CEvent* event) const;
    void MakePlayer();
    IZennorith* Root() const;
    IVdb* Vdb() const;

    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
    std::unique_ptr<IAudioClock> m_clock;
    std::unique_ptr<CAudioPlayer2> m_player;
    std::vector<AUDIO_SOURCE> m_sources;
};
