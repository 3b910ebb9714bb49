/*
 * Runs CD/DVD writers through libburn: finds them, answers questions about the opened drive and
 * its medium, and burns or erases, one job at a time. Open grabs a drive into m_info; apart from
 * ReadBlock, the medium queries reach it through Idle, which gives nothing while m_busy is set.
 * Burn and Erase pass their job to Start, which gets the drive going and leaves it to Follow on
 * the m_job thread. Follow publishes state and progress through atomics, cleans up, reports the
 * result and clears m_busy last. Join has to come before a new m_job, since assigning to a
 * joinable std::thread terminates the process.
 */
#include "demomaker/burn_drives.h"

#include "core/text_utils.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <mutex>

using namespace burn;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// libburn turns a job down while the thread of one that was aborted still winds down.
constexpr auto kStartPatience = std::chrono::seconds(5);
// The kit's view of a medium starts with its ISO 9660 volume descriptor at block 16.
constexpr std::uint32_t kVolumeDescriptorBlock = 16;

// libburn is set up once and stays for the rest of the process: a job's thread still leaves libburn's
// books after the drive reports idle, so finishing the library then would pull them from under it.
bool UseLibrary()
{
    // A function-local static is initialised once even when threads race for it; a failed setup is
    // remembered too and not tried again.
    static const bool ready = [] {
        if (burn_initialize() != 1) {
            return false;
        }
        // Nothing is queued for the program to collect, and only fatal messages are printed. The
        // casts are there because libburn takes non-const strings.
        burn_msgs_set_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"),
                                 const_cast<char*>("libburn : "));
        return true;
    }();
    return ready;
}

// Maps what the drive reports to the kit's states. kAborting and kAbortOnError are not drive
// states and are set by Follow; phases without a counterpart count as preparing.
int KitState(burn_drive_status status)
{
    switch (status) {
    case BURN_DRIVE_IDLE:
        return BurnerKitFacade::kIdle;
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_SYNC:
        return BurnerKitFacade::kWriting;
    case BURN_DRIVE_ERASING:
        return BurnerKitFacade::kErasing;
    case BURN_DRIVE_FORMATTING:
        return BurnerKitFacade::kBackgroundFormat;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return BurnerKitFacade::kClosingTrack;
    case BURN_DRIVE_READING:
    case BURN_DRIVE_READING_SYNC:
        return BurnerKitFacade::kImportSession;
    default:
        return BurnerKitFacade::kPreparing;
    }
}

// Pseudo-drives that write into files, and MMC drives.
bool CanWrite(int role)
{
    // Role 0, the null drive, and role 4, a file that can only be read, are left out.
    return role == 1 || role == 2 || role == 3 || role == 5;
}

std::string Trimmed(const char* text)
{
    std::string value(text);
    return TrimString(value);
}

} // namespace

CBurnDrives::CBurnDrives(std::vector<std::string> addresses) : m_library(UseLibrary())
{
    for (std::string& address : addresses) {
        m_devices.push_back({std::move(address), {}, {}, {}});
    }
    // Given addresses count as a finished scan, so FindDevices leaves the system's drives alone.
    // The names stay empty until Open fills them in.
    m_scanned = !m_devices.empty();
}

CBurnDrives::~CBurnDrives()
{
    // The order matters: cancelling first keeps Join from waiting out a whole burn, and the drive
    // may be released only after Follow, which uses m_info, has ended.
    Abort();
    Join();
    Release(false);
}

void CBurnDrives::FindDevices()
{
    if (m_scanned || !m_library) {
        return;
    }
    // Set before the scan, so there is a single one per object; a drive attached later does not
    // appear.
    m_scanned = true;
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    // A result of 0 means the scan is not finished yet, so the call is repeated until it succeeds
    // or fails.
    while (burn_drive_scan(&infos, &count) == 0) {
    }
    for (unsigned int i = 0; infos && i < count; ++i) {
        std::array<char, BURN_DRIVE_ADR_LEN> address{};
        if (burn_drive_d_get_adr(infos[i].drive, address.data()) > 0) {
            m_devices.push_back({address.data(), Trimmed(infos[i].vendor), Trimmed(infos[i].product),
                                 Trimmed(infos[i].revision)});
        }
        // Scanned drives stay locked until forgotten.
        burn_drive_info_forget(&infos[i], 0);
    }
    if (infos) {
        burn_drive_info_free(infos);
    }
}

std::uint8_t CBurnDrives::Count()
{
    FindDevices();
    // Capped because the count is one byte: 256 devices would otherwise come out as 0.
    return std::uint8_t(std::min<std::size_t>(m_devices.size(), 255));
}

std::string CBurnDrives::Name(int index)
{
    FindDevices();
    if (index < 0 || std::size_t(index) >= m_devices.size()) {
        return {};
    }
    const Device& device = m_devices[std::size_t(index)];
    std::string path = device.address;
    int bus = 0;
    int host = 0;
    int channel = 0;
    int target = 0;
    int lun = 0;
    if (burn_drive_obtain_scsi_adr(path.data(), &bus, &host, &channel, &target, &lun) != 1) {
        // An address without SCSI numbers, such as a file's, is shown with zeros. A drive at host
        // 2, target 0, unit 0 with vendor A, product B and revision 1 gives "2:0:0,-: A B 1 ".
        host = target = lun = 0;
    }
    // Linux drives have no letters.
    return StringFormat("%d:%d:%d,%c: %s %s %s ", host, target, lun, '-', device.vendor.c_str(),
                        device.product.c_str(), device.revision.c_str());
}

bool CBurnDrives::Open(int index)
{
    FindDevices();
    if (m_busy || index < 0 || std::size_t(index) >= m_devices.size()) {
        return false;
    }
    // The previous drive is let go before the new one is grabbed, so after a failed grab no drive
    // is open at all.
    Release(false);
    Device& device = m_devices[std::size_t(index)];
    // A local copy, because libburn wants a writable character buffer.
    std::string address = device.address;
    if (burn_drive_scan_and_grab(&m_info, address.data(), 1) != 1) {
        m_info = nullptr;
        return false;
    }
    device.vendor = Trimmed(m_info[0].vendor);
    device.product = Trimmed(m_info[0].product);
    device.revision = Trimmed(m_info[0].revision);
    return true;
}

void CBurnDrives::Release(bool eject)
{
    if (m_info) {
        burn_drive_release(m_info[0].drive, eject ? 1 : 0);
        burn_drive_info_free(m_info);
        // The null pointer makes Idle turn queries away until the next successful Open.
        m_info = nullptr;
    }
}

// The common gate of the queries: null when no drive is open or a job is running, so that no
// question to the drive gets between the commands of a burn.
burn_drive* CBurnDrives::Idle() const
{
    return m_info && !m_busy ? m_info[0].drive : nullptr;
}

bool CBurnDrives::IsReady()
{
    burn_drive* drive = Idle();
    if (!drive) {
        return false;
    }
    const burn_disc_status status = burn_disc_get_status(drive);
    return status == BURN_DISC_BLANK || status == BURN_DISC_APPENDABLE || status == BURN_DISC_FULL;
}

bool CBurnDrives::IsBurner()
{
    burn_drive* drive = Idle();
    if (!drive) {
        return false;
    }
    // This judges the device and not the medium. A real drive has role 1 and needs a write flag or
    // a writable profile; for a pseudo-drive the role alone decides.
    const int role = burn_drive_get_drive_role(drive);
    const burn_drive_info& info = m_info[0];
    return role != 1 ? CanWrite(role)
                     : info.write_cdr || info.write_cdrw || info.write_dvdr || info.write_dvdram ||
                           HasProfile({0x09, 0x0a, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x1a, 0x1b, 0x2b});
}

bool CBurnDrives::IsWritable()
{
    burn_drive* drive = Idle();
    if (!drive || !CanWrite(burn_drive_get_drive_role(drive))) {
        return false;
    }
    const burn_disc_status status = burn_disc_get_status(drive);
    return status == BURN_DISC_BLANK || status == BURN_DISC_APPENDABLE;
}

bool CBurnDrives::IsErasable()
{
    burn_drive* drive = Idle();
    return drive && burn_disc_erasable(drive) == 1;
}

bool CBurnDrives::HoldsData()
{
    burn_drive* drive = Idle();
    if (!drive) {
        return false;
    }
    const burn_disc_status status = burn_disc_get_status(drive);
    if (status == BURN_DISC_APPENDABLE || status == BURN_DISC_FULL) {
        return true;
    }
    // Overwritable media count as blank whatever they hold.
    std::array<std::uint8_t, 2048> block{};
    // Byte 0 of a volume descriptor is its type, so the "CD001" identifier is compared from byte
    // 1.
    return status == BURN_DISC_BLANK && ReadBlock(kVolumeDescriptorBlock, block.data()) &&
           std::memcmp(block.data() + 1, "CD001", 5) == 0;
}

int CBurnDrives::Profile() const
{
    burn_drive* drive = Idle();
    int profile = 0;
    std::array<char, 80> name{};
    return drive && burn_disc_get_profile(drive, &profile, name.data()) == 1 ? profile : 0;
}

bool CBurnDrives::HasProfile(std::initializer_list<int> profiles) const
{
    burn_drive* drive = Idle();
    int count = 0;
    std::array<int, 64> known{};
    std::array<char, 64> current{};
    if (!drive || burn_drive_get_all_profiles(drive, &count, known.data(), current.data()) != 1) {
        return false;
    }
    // The count is held to the 64 entries of the array, so the search stays inside it.
    const auto end = known.begin() + std::clamp(count, 0, 64);
    return std::any_of(profiles.begin(), profiles.end(),
                       [&](int profile) { return std::find(known.begin(), end, profile) != end; });
}

bool CBurnDrives::HasCapability(int code)
{
    if (!Idle()) {
        return false;
    }
    // Either source is enough: the drive's write flags, or its list of profiles, which also covers
    // dual-layer media such as 0x15 and 0x16 for code 14.
    const burn_drive_info& info = m_info[0];
    switch (code) {
    case 13:
        return info.write_dvdram || HasProfile({0x12});
    case 14:
        return info.write_dvdr || HasProfile({0x11, 0x15, 0x16});
    case 15:
        return HasProfile({0x13, 0x14});
    case 16:
        return HasProfile({0x1b, 0x2b});
    case 17:
        return HasProfile({0x1a});
    default:
        return false;
    }
}

int CBurnDrives::MediumKind()
{
    // Several profiles share one kind: 0x11, 0x15 and 0x16 all give 7. Without an open, idle drive
    // Profile is 0, and so is the result.
    switch (Profile()) {
    case 0x08:
        return 1;
    case 0x09:
        return 2;
    case 0x0a:
        return 3;
    case 0x21:
        return 4;
    case 0x22:
        return 5;
    case 0x12:
        return 6;
    case 0x11:
    case 0x15:
    case 0x16:
        return 7;
    case 0x13:
    case 0x14:
        return 8;
    case 0x1b:
    case 0x2b:
        return 9;
    case 0x1a:
        return 10;
    default:
        return 0;
    }
}

std::uint8_t CBurnDrives::MaxWriteSpeed()
{
    burn_drive* drive = Idle();
    if (!drive) {
        return 0;
    }
    // kB/s per speed factor: 1x CD is 176.4, 1x DVD 1385.
    const double unit = Profile() >= 0x10 && Profile() < 0x40 ? 1385.0 : 176.4;
    // The fraction is dropped and the factor held to one byte: 11080 kB/s on a DVD gives 8.
    return std::uint8_t(std::clamp(burn_drive_get_write_speed(drive) / unit, 0.0, 255.0));
}

std::uint32_t CBurnDrives::FreeBlocks()
{
    burn_drive* drive = Idle();
    if (!drive) {
        return 0;
    }
    burn_write_opts* opts = burn_write_opts_new(drive);
    const off_t bytes = burn_disc_available_space(drive, opts);
    burn_write_opts_free(opts);
    // Bytes become whole blocks, so 4700372992 gives 2295104; a negative answer becomes 0.
    return std::uint32_t(std::clamp<off_t>(bytes / 2048, 0, UINT32_MAX));
}

std::uint32_t CBurnDrives::TotalBlocks()
{
    // The used part plus the free part: a next writable block of 20000 with 300000 free gives
    // 320000. The sum is made in 64 bits so that it cannot wrap before it is capped.
    return std::uint32_t(std::min<std::uint64_t>(std::uint64_t(WriteStart()) + FreeBlocks(), UINT32_MAX));
}

bool CBurnDrives::ReadBlock(std::uint32_t lba, std::uint8_t* buffer)
{
    // Does not go through Idle, because a burning image may still read its imported files from
    // this medium while m_busy is set.
    burn_drive* drive = m_info ? m_info[0].drive : nullptr;
    off_t count = 0;
    // bit1: no message for a block that cannot be read
    return drive &&
           burn_read_data(drive, off_t(lba) * 2048, reinterpret_cast<char*>(buffer), 2048, &count, 2) == 1;
}

bool CBurnDrives::SessionStart(int session, std::uint32_t& block)
{
    burn_drive* drive = Idle();
    if (!drive) {
        return false;
    }
    const burn_disc_status status = burn_disc_get_status(drive);
    if (session == 0) {
        int start = 0;
        // Overwritable media report blank and have no session list, so their one file system is
        // taken to start at block 0 if a descriptor is found there.
        if (status == BURN_DISC_BLANK) {
            block = 0;
            return HoldsData();
        }
        if (burn_disc_get_msc1(drive, &start) != 1 || start < 0) {
            return false;
        }
        block = std::uint32_t(start);
        return true;
    }
    burn_disc* disc = burn_drive_get_disc(drive);
    int sessions = 0;
    burn_session** list = disc ? burn_disc_get_sessions(disc, &sessions) : nullptr;
    int tracks = 0;
    burn_track** first =
        session <= sessions && list ? burn_session_get_tracks(list[session - 1], &tracks) : nullptr;
    // The start address is copied out while the disc object is still held, because the tracks
    // belong to it; after the release `first` is only compared with null.
    if (first && tracks > 0) {
        burn_toc_entry entry{};
        burn_track_get_entry(first[0], &entry);
        block = std::uint32_t(entry.start_lba);
    }
    if (disc) {
        burn_disc_free(disc);
    }
    return first && tracks > 0;
}

std::uint32_t CBurnDrives::WriteStart()
{
    burn_drive* drive = Idle();
    if (!drive || burn_disc_get_status(drive) != BURN_DISC_APPENDABLE) {
        return 0;
    }
    burn_write_opts* opts = burn_write_opts_new(drive);
    int lba = 0;
    int nwa = 0;
    // Track number 0 asks for the position of the next track to be written. 0 is kept as the
    // answer for no next session, which CBurnerKit::Burn relies on.
    const bool valid = burn_disc_track_lba_nwa(drive, opts, 0, &lba, &nwa) == 1 && nwa > 0;
    burn_write_opts_free(opts);
    return valid ? std::uint32_t(nwa) : 0;
}

bool CBurnDrives::Burn(burn_source* source, BurnerKitFacade::DoneCallback callback, void* user)
{
    burn_drive* drive = IsWritable() ? Idle() : nullptr;
    if (!drive || !source) {
        if (source) {
            burn_source_free(source);
        }
        return false;
    }
    // The last job is over, as Idle gave a drive, but its thread object may still be joinable.
    Join();
    // The buffer holds 2048 chunks of 2048 bytes, 4 MiB, to ride out slow reads of the source
    // files.
    burn_source* fifo = burn_fifo_source_new(source, 2048, 2048, 0);
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_track* track = burn_track_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    burn_session_add_track(session, track, BURN_POS_END);
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    burn_write_opts* opts = burn_write_opts_new(drive);
    {
        const std::lock_guard lock(m_sourceMutex);
        // The caller's reference is kept until cleanup, so that Abort can reach the stream behind
        // the buffer.
        m_source = source;
    }
    // Has to run exactly once, on whichever path ends the burn: here, in Start when the drive does
    // not react, or in Follow. The lock keeps Abort from cancelling a stream that is just being
    // freed.
    const auto cleanup = [this, opts, disc, session, track, fifo] {
        burn_write_opts_free(opts);
        burn_disc_free(disc);
        burn_session_free(session);
        burn_track_free(track);
        if (fifo) {
            burn_source_free(fifo);
        }
        const std::lock_guard lock(m_sourceMutex);
        burn_source_free(m_source);
        m_source = nullptr;
    };
    std::array<char, BURN_REASONS_LEN> reasons{};
    burn_write_opts_set_perform_opc(opts, 0);
    burn_write_opts_set_underrun_proof(opts, 1);
    burn_write_opts_set_multi(opts, m_finalize ? 0 : 1);
    // The write type is chosen last, because the choice depends on the track and the options set
    // above.
    if (!fifo || burn_track_set_source(track, fifo) != BURN_SOURCE_OK ||
        burn_write_opts_auto_write_type(opts, disc, reasons.data(), 0) == BURN_WRITE_NONE) {
        cleanup();
        return false;
    }
    // Erase does not touch this counter, so the last burn's figure stands until the next burn.
    m_blocksWritten = 0;
    return Start(
        BurnerKitFacade::kPreparing, [opts, disc] { burn_disc_write(opts, disc); }, cleanup, callback, user);
}

bool CBurnDrives::Erase(bool quick, BurnerKitFacade::DoneCallback callback, void* user)
{
    burn_drive* drive = IsErasable() ? Idle() : nullptr;
    if (!drive) {
        return false;
    }
    Join();
    return Start(
        BurnerKitFacade::kErasing, [drive, quick] { burn_disc_erase(drive, quick ? 1 : 0); }, {}, callback,
        user);
}

bool CBurnDrives::Start(int state, const std::function<void()>& start, std::function<void()> cleanup,
                        BurnerKitFacade::DoneCallback callback, void* user)
{
    burn_drive* drive = m_info[0].drive;
    const auto end = std::chrono::steady_clock::now() + kStartPatience;
    // Set before the first attempt, so that queries, Open and Eject keep off the drive from here
    // on.
    m_busy = true;
    m_state = state;
    // A drive that is still idle after the call did not take the job, so it is offered again after
    // 20 ms, for up to 5 seconds. On giving up, the callback is not called; the false result is
    // the only report.
    for (start(); burn_drive_get_status(drive, nullptr) == BURN_DRIVE_IDLE; start()) {
        if (std::chrono::steady_clock::now() >= end) {
            if (cleanup) {
                cleanup();
            }
            m_state = BurnerKitFacade::kIdle;
            m_busy = false;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    m_job = std::thread([this, callback, user, cleanup] { Follow(callback, user, cleanup); });
    return true;
}

void CBurnDrives::Follow(BurnerKitFacade::DoneCallback callback, void* user, std::function<void()> cleanup)
{
    // The drive stays valid throughout: Open and Eject refuse while m_busy is set, and the
    // destructor joins this thread before releasing.
    burn_drive* drive = m_info[0].drive;
    for (;;) {
        burn_progress progress{};
        const burn_drive_status status = burn_drive_get_status(drive, &progress);
        if (status == BURN_DRIVE_IDLE) {
            break;
        }
        m_state = m_aborting ? int(BurnerKitFacade::kAborting) : KitState(status);
        // Other phases leave the last count standing; a negative sector is raised to 0 so that it
        // does not turn into a huge unsigned number.
        if (status == BURN_DRIVE_WRITING) {
            m_blocksWritten = std::uint32_t(std::max(progress.sector, 0));
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // An aborted job counts as failed whatever the drive says about the data written.
    const bool failed = burn_drive_wrote_well(drive) != 1 || m_aborting;
    if (failed && !m_aborting) {
        m_state = BurnerKitFacade::kAbortOnError;
    }
    if (cleanup) {
        cleanup();
    }
    if (callback) {
        // Called with m_busy still set, so queries made from the callback answer false or 0, and a
        // Burn there is refused before it could join its own thread. kAbortOnError is visible only
        // until the callback returns.
        callback(failed ? 1 : 0, user);
    }
    m_aborting = false;
    m_state = BurnerKitFacade::kIdle;
    // Cleared last, because a new job may start from then on and must not find the old abort flag
    // or have its state overwritten.
    m_busy = false;
}

void CBurnDrives::Join()
{
    if (m_job.joinable()) {
        m_job.join();
    }
}

void CBurnDrives::Abort()
{
    if (m_busy && m_info) {
        // Set before the cancel, so that Follow sees the flag once the drive falls idle. Abort
        // does not wait; the callback still comes, with 1.
        m_aborting = true;
        burn_drive_cancel(m_info[0].drive);
        // The image's own thread ends only when its stream is cancelled too.
        const std::lock_guard lock(m_sourceMutex);
        if (m_source && m_source->cancel) {
            m_source->cancel(m_source);
        }
    }
}

void CBurnDrives::Eject()
{
    if (Idle()) {
        Release(true);
    }
}
