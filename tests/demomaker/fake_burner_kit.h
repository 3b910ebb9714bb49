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
    std::map<std::string, std::string> image;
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
        int kind = 0;
        // The root of the medium's last session.
        std::vector<std::string> sessionNames = {};
    };
    std::vector<Device> devices;
    int opened = -1;
    int opens = 0;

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
    bool ImportSession(int, const std::string& folder) override
    {
        if (opened < 0 || !Open().holdsData) {
            return false;
        }
        for (const std::string& name : Open().sessionNames) {
            image[Key(folder) + name + "/"] = {};
        }
        ++imports;
        return true;
    }
    std::vector<std::string> ImageNames(const std::string& folder) override
    {
        std::vector<std::string> names;
        for (const auto& [path, file] : image) {
            const std::string rest =
                path.substr(0, Key(folder).size()) == Key(folder) ? path.substr(Key(folder).size()) : "";
            const std::size_t slash = rest.find('/');
            if (!rest.empty() && (slash == std::string::npos || slash + 1 == rest.size())) {
                names.push_back(rest.substr(0, slash));
            }
        }
        return names;
    }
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
    int MediumKind() override { return opened >= 0 ? Open().kind : 0; }
    std::uint8_t MaxWriteSpeed() override { return 16; }
    std::uint32_t TotalBlocks() override { return opened >= 0 ? Open().totalBlocks : 0; }
    std::uint32_t FreeBlocks() override { return opened >= 0 ? Open().freeBlocks : 0; }
    void SetFinalize(bool value) override { finalize = value; }
    // A job starts when `starts` says so and ends when the test calls `done` (as the kit's thread would).
    bool Burn(DoneCallback callback, void*) override { return Start(std::move(callback), kWriting); }
    bool Erase(bool quick, DoneCallback callback, void*) override
    {
        quickErase = quick;
        return Start(std::move(callback), kErasing);
    }
    int GetState() override { return state; }
    std::uint32_t BlocksWritten() override { return written; }
    void Abort() override { ++aborts; }
    void Eject() override { ++ejects; }

    bool starts = true;
    DoneCallback done;
    int state = kIdle;
    std::uint32_t written = 0;
    bool finalize = false;
    bool quickErase = false;
    int jobs = 0;
    int imports = 0;
    int aborts = 0;
    int ejects = 0;

private:
    bool Start(DoneCallback callback, int jobState)
    {
        if (!starts) {
            return false;
        }
        ++jobs;
        state = jobState;
        done = std::move(callback);
        return true;
    }
    bool Valid(int index) const { return index >= 0 && std::size_t(index) < devices.size(); }
    Device& Open() { return devices[std::size_t(opened)]; }
    static std::string Key(const std::string& folder) { return folder == "/" ? "/" : folder + "/"; }
};
