#pragma once

#include "demomaker/burner_kit_facade.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

// A burning kit that keeps its image as a map of image paths (folders end with '/') to disk files and
// refuses to add the disk files the test names; it has no devices.
class FakeBurnerKit : public BurnerKitFacade
{
public:
    std::map<std::string, std::string> image;
    std::set<std::string> refused;
    std::string label;
    int layOuts = 0;

    void ClearImage() override { image.clear(); }
    int AddFolder(const std::string& parent, const std::string& name) override
    {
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
    std::uint8_t DeviceCount() override { return 0; }
    std::string DeviceName(int) override { return {}; }
    bool OpenDevice(int) override { return false; }
    bool IsReady() override { return false; }
    bool IsBurner() override { return false; }
    bool IsWritable() override { return false; }
    bool IsErasable() override { return false; }
    bool HoldsData() override { return false; }
    bool HasCapability(int) override { return false; }
    int MediumKind() override { return 0; }
    std::uint8_t MaxWriteSpeed() override { return 0; }
    std::uint32_t TotalBlocks() override { return 0; }
    std::uint32_t FreeBlocks() override { return 0; }
    void SetFinalize(bool) override {}
    bool Burn(DoneCallback, void*) override { return false; }
    bool Erase(bool, DoneCallback, void*) override { return false; }
    int GetState() override { return kIdle; }
    std::uint32_t BlocksWritten() override { return 0; }
    void Abort() override {}
    void Eject() override {}

private:
    static std::string Key(const std::string& folder) { return folder == "/" ? "/" : folder + "/"; }
};
