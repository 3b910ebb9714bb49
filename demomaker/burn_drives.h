#pragma once

#include "demomaker/burner_kit_facade.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace burn {
struct burn_drive;
struct burn_drive_info;
struct burn_source;
} // namespace burn

// The drive side of the burning kit, on libburn: the CD/DVD writers, their media, and burning and
// erasing on a thread of the kit's own. Device queries act on the drive opened last; while a job runs
// they answer false or 0.
class CBurnDrives
{
public:
    // The system's drives, looked for at the first question; or only the given addresses.
    explicit CBurnDrives(std::vector<std::string> addresses);
    // Ends a running job, waits for it and lets the drive go.
    ~CBurnDrives();
    CBurnDrives(const CBurnDrives&) = delete;
    CBurnDrives& operator=(const CBurnDrives&) = delete;

    std::uint8_t Count();
    std::string Name(int index);
    bool Open(int index);
    bool IsReady();
    bool IsBurner();
    bool IsWritable();
    bool IsErasable();
    bool HoldsData();
    bool HasCapability(int code);
    int MediumKind();
    std::uint8_t MaxWriteSpeed();
    std::uint32_t TotalBlocks();
    std::uint32_t FreeBlocks();
    void SetFinalize(bool finalize) { m_finalize = finalize; }

    // One 2048-byte block of the medium.
    bool ReadBlock(std::uint32_t lba, std::uint8_t* buffer);
    // The first block of a session of the medium: 0 the last, else its number from 1.
    bool SessionStart(int session, std::uint32_t& block);
    // Where a new session starts: the next writable block of an appendable medium, else 0.
    std::uint32_t WriteStart();

    // Writes the stream, which it takes, as one track; false, with the stream freed, when it did not start.
    bool Burn(burn::burn_source* source, BurnerKitFacade::DoneCallback callback, void* user);
    bool Erase(bool quick, BurnerKitFacade::DoneCallback callback, void* user);
    int GetState() const { return m_state; }
    std::uint32_t BlocksWritten() const { return m_blocksWritten; }
    void Abort();
    void Eject();

private:
    struct Device
    {
        std::string address;
        std::string vendor;
        std::string product;
        std::string revision;
    };

    void FindDevices();
    void Release(bool eject);
    burn::burn_drive* Idle() const;
    int Profile() const;
    bool HasProfile(std::initializer_list<int> profiles) const;
    // Starts the job in the state; false, with `cleanup` done, when the drive does not take it.
    bool Start(int state, const std::function<void()>& start, std::function<void()> cleanup,
               BurnerKitFacade::DoneCallback callback, void* user);
    // Follows the job until the drive is idle, then hands over the result; `cleanup` frees what the job
    // used.
    void Follow(BurnerKitFacade::DoneCallback callback, void* user, std::function<void()> cleanup);
    void Join();

    bool m_library = false;
    bool m_scanned = false;
    std::vector<Device> m_devices;
    burn::burn_drive_info* m_info = nullptr;
    bool m_finalize = true;
    std::thread m_job;
    // The image stream of the running burn, cancelled with it.
    std::mutex m_sourceMutex;
    burn::burn_source* m_source = nullptr;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_aborting{false};
    std::atomic<int> m_state{BurnerKitFacade::kIdle};
    std::atomic<std::uint32_t> m_blocksWritten{0};
};
