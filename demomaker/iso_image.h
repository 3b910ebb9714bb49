#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Iso_Image;
struct Iso_Dir;
namespace burn {
struct burn_source;
}

// The image side of the burning kit, on libisofs: an ISO 9660 image with Joliet names made of folders
// and disk files. Image folders are '/'-separated paths from the root "/".
class CIsoImage
{
public:
    // Reads block `lba` (2048 bytes) of a medium into the buffer; false on failure.
    using BlockReader = std::function<bool(std::uint32_t lba, std::uint8_t* buffer)>;

    CIsoImage();
    ~CIsoImage();
    CIsoImage(const CIsoImage&) = delete;
    CIsoImage& operator=(const CIsoImage&) = delete;

    void Clear();
    // An existing folder of that name counts as made.
    bool AddFolder(const std::string& parent, const std::string& name);
    // Only a regular file, never through a link; it replaces a file of its name.
    bool AddFile(const std::string& folder, const std::string& file);
    void SetVolumeLabel(const std::string& label);
    // The tree of the image that starts at the block of the medium, into the folder beside what it
    // holds (a name the folder has keeps what is there).
    bool Import(BlockReader reader, std::uint32_t startBlock, const std::string& folder);
    // Lays the files out for an image written from the block on (0 for a new medium, the next writable
    // block of an appendable one).
    bool LayOut(std::uint32_t startBlock);
    bool IsLaidOut() const { return m_laidOut; }
    // The laid-out image's size; 0 while it is not laid out.
    std::uint32_t Blocks() const { return m_laidOut ? m_blocks : 0; }
    // A new stream of the laid-out image for the writer, who frees it; null while it is not laid out.
    burn::burn_source* CreateSource();

private:
    bool Create();
    Iso_Dir* Folder(const std::string& path) const;
    void Changed() { m_laidOut = false; }

    Iso_Image* m_image = nullptr;
    std::uint32_t m_startBlock = 0; // of the last lay-out
    std::uint32_t m_blocks = 0;
    bool m_laidOut = false;
};
