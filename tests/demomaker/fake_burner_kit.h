/*
 * Replaces the burning kit in tests without touching a drive. Adding folders and files fills a map
 * the test can inspect, while the device queries answer from the listed device that was opened
 * last. Importing a session, burning and erasing all report failure, and the state stays idle.
 */
#pragma once

#include "demomaker/burner_kit_facade.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// A burning kit that keeps its image as a map of image paths (folders end with '/') to disk files and
// refuses to add the disk files the test names; its devices are those the test lists, each with the
// medium it holds.
class FakeBurnerKit : public BurnerKitFacade
{
public:
    // The root has no entry of its own, which is why AddFolder and AddFile let "/" pass without
    // looking it up.
    std::map<std::string, std::string> image;
    // Disk paths, matched exactly as they are given to AddFile.
    std::set<std::string> refused;
    std::string label;
    int layOuts = 0;
    struct Device
    {
        std::string name;
        bool burner = true;
        bool dvd = false;
        bool writable = true;
        bool erasable = false;
        bool holdsData = false;
        std::uint32_t totalBlocks = 0;
        std::uint32_t freeBlocks = 0;
    };
    std::vector<Device> devices;
    // Index into devices, or -1 when none is open.
    int opened = -1;
    int opens = 0;

    void ClearImage() override { image.clear(); }
    int AddFolder(const std::string& parent, const std::string& name) override
    {
        // Parents come without a trailing '/', and Key adds it: AddFolder("/a", "b") looks for
        // "/a/" and stores "/a/b/". A parent not added before gives 0.
        if (!image.contains(Key(parent)) && parent != "/") {
            return 0;
        }
        image[Key(parent) + name + "/"] = {};
        return 1;
    }
    int AddFile(const std::string& folder, const std::string& file) override
    {
        if (refused.contains(file) || (!image.contains(Key(folder)) && folder != "/")) {
            return 0;
        }
        // The entry takes the file's name on disk, so a second file of that name in the same
        // folder replaces the first.
        image[Key(folder) + std::filesystem::path(file).filename().string()] = file;
        return 1;
    }
    void SetVolumeLabel(const std::string& text) override { label = text; }
    bool ImportSession(int, const std::string&) override { return false; }
    bool LayOut() override
    {
        ++layOuts;
        return true;
    }
    // A block per entry.
    std::uint32_t ImageBlocks() override { return std::uint32_t(image.size()); }
    std::uint8_t DeviceCount() override { return std::uint8_t(devices.size()); }
    std::string DeviceName(int index) override
    {
        return Valid(index) ? devices[std::size_t(index)].name : "";
    }
    bool OpenDevice(int index) override
    {
        ++opens;
        // An index out of range still counts in opens and leaves no device open, so the queries
        // then answer false or 0.
        opened = Valid(index) ? index : -1;
        return opened >= 0;
    }
    bool IsReady() override { return opened >= 0; }
    bool IsBurner() override { return opened >= 0 && Open().burner; }
    bool IsWritable() override { return opened >= 0 && Open().writable; }
    bool IsErasable() override { return opened >= 0 && Open().erasable; }
    bool HoldsData() override { return opened >= 0 && Open().holdsData; }
    // The DVD writing capabilities are the codes 13 to 17.
    bool HasCapability(int code) override { return opened >= 0 && Open().dvd && code >= 13 && code <= 17; }
    int MediumKind() override { return 0; }
    std::uint8_t MaxWriteSpeed() override { return 0; }
    std::uint32_t TotalBlocks() override { return opened >= 0 ? Open().totalBlocks : 0; }
    std::uint32_t FreeBlocks() override { return opened >= 0 ? Open().freeBlocks : 0; }
    void SetFinalize(bool) override {}
    bool Burn(DoneCallback, void*) override { return false; }
    bool Erase(bool, DoneCallback, void*) override { return false; }
    int GetState() override { return kIdle; }
    std::uint32_t BlocksWritten() override { return 0; }
    void Abort() override {}
    void Eject() override {}

private:
    bool Valid(int index) const { return index >= 0 && std::size_t(index) < devices.size(); }
    // Needs an open device; callers test opened first, since -1 would index far outside the list.
    Device& Open() { return devices[std::size_t(opened)]; }
    // Keeps the root from becoming "//".
    static std::string Key(const std::string& folder) { return folder == "/" ? "/" : folder + "/"; }
};
