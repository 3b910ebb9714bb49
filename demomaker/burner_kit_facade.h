#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The demo maker's handle on the CD/DVD burning kit: an ISO 9660 image with Joliet names built from
// folders and disk files, and the CD/DVD writers it can be burnt with. Image folders are paths with '/'
// ("/" is the root). Device calls act on the device opened last. Sizes are in 2048-byte blocks.
class BurnerKitFacade
{
public:
    // The end of a burn or an erase, once, on the kit's own thread: non-zero failure, then the user value.
    using DoneCallback = std::function<void(int failure, void* user)>;

    // States of GetState.
    enum State : int
    {
        kIdle = 0,
        kWriting = 1,
        kErasing = 2,
        kBackgroundFormat = 3,
        kClosingTrack = 4,
        kPreparing = 5,
        kAborting = 6,
        kImportSession = 7,
        kAbortOnError = 8,
    };

    virtual ~BurnerKitFacade() = default;

    virtual void ClearImage() = 0;
    // A folder of that name in the image folder; an existing folder counts as done. Non-zero when done.
    virtual int AddFolder(const std::string& parent, const std::string& name) = 0;
    // The disk file, a regular file, under its own name in the image folder, in place of one of that
    // name. Non-zero when done.
    virtual int AddFile(const std::string& folder, const std::string& file) = 0;
    virtual void SetVolumeLabel(const std::string& label) = 0;
    // The files of a session of the opened device's medium (0: the last, else its number from 1) into the
    // image folder; false when the medium holds no such session or it cannot be read.
    virtual bool ImportSession(int session, const std::string& folder) = 0;
    // Places the files; needed before ImageBlocks.
    virtual bool LayOut() = 0;
    virtual std::uint32_t ImageBlocks() = 0;

    virtual std::uint8_t DeviceCount() = 0;
    // "%d:%d:%d,%c: %s %s %s ": adapter, target, unit, drive letter, vendor, product, revision.
    virtual std::string DeviceName(int index) = 0;
    virtual bool OpenDevice(int index) = 0;
    virtual bool IsReady() = 0;
    virtual bool IsBurner() = 0;
    virtual bool IsWritable() = 0;
    virtual bool IsErasable() = 0;
    virtual bool HoldsData() = 0;
    // Codes 13 to 17: the device writes DVD-RAM, DVD-R, DVD-RW, DVD+R, DVD+RW.
    virtual bool HasCapability(int code) = 0;
    // 1 CD-ROM, 2 CD-R, 3 CD-RW, 4 DDCD-R, 5 DDCD-RW, 6 DVD-RAM, 7 DVD-R, 8 DVD-RW, 9 DVD+R, 10 DVD+RW,
    // 0 unknown.
    virtual int MediumKind() = 0;
    virtual std::uint8_t MaxWriteSpeed() = 0;
    virtual std::uint32_t TotalBlocks() = 0;
    virtual std::uint32_t FreeBlocks() = 0;
    // Whether a burn closes the disc.
    virtual void SetFinalize(bool finalize) = 0;
    // Writes the laid-out image on the kit's thread and returns at once; false when it did not start.
    virtual bool Burn(DoneCallback callback, void* user) = 0;
    virtual bool Erase(bool quick, DoneCallback callback, void* user) = 0;
    virtual int GetState() = 0;
    // The blocks written so far while writing.
    virtual std::uint32_t BlocksWritten() = 0;
    virtual void Abort() = 0;
    virtual void Eject() = 0;
};

// The kit on the system's CD/DVD writers; with addresses ("stdio:/path" pseudo-drives writing into
// files), on those devices only, without looking at the system's drives.
std::unique_ptr<BurnerKitFacade> MakeBurnerKit(std::vector<std::string> addresses = {});
