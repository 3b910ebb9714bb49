#pragma once

#include "core/vdr_module.h"
#include "events/post_scan_filter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IEventTypes;
class IChannelTypes;

// The base of the modules that calibrate transducer readings from a file of the recorder's extra
// configuration ("xtracfg"): an import copies the file into a folder of the VDB directory, opening the
// VDB loads that copy, and each loaded function selects its main and sub source in the VDB's post-scan
// filter, whose selected events come to Process. A module's selections never outlive their load: each
// load replaces them, and closing the VDB or a failed load removes them.
class CCalibrationModule : public CVdrModule, public IPostScanFilterAction
{
public:
    ~CCalibrationModule() override;

    // Loads the recorder's copy below the data directory and copies it into the VDB directory.
    bool InstallVdbConfiguration() override;
    bool OnVdbOpened() override;
    bool OnVdbClosed() override;
    bool StoreConfiguration(const std::string& folder) override;
    std::string GetConfigFiles() const override;

protected:
    // The folder of the VDB directory that keeps the copy, and the file's name.
    CCalibrationModule(const char* folder, const char* fileName) : m_folder(folder), m_fileName(fileName) {}

    // Keeps the root and its registries.
    void KeepRoot(IZennorith* root);
    // Replaces the functions by those of the text; false, with none left, when it does not parse.
    virtual bool ParseFunctions(std::string_view text) = 0;
    virtual void DropFunctions() = 0;
    // The main and sub source of each function, in list order.
    virtual std::vector<std::pair<std::int32_t, std::int32_t>> GetSelections() const = 0;
    template <class Function>
    static std::vector<std::pair<std::int32_t, std::int32_t>>
    SelectionsOf(const std::vector<Function>& functions)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> selections;
        for (const Function& function : functions) {
            selections.emplace_back(function.mainSource, function.subSource);
        }
        return selections;
    }

    // Loads the VDB directory's copy; false when it cannot be read (nothing changes then) or does not
    // parse.
    bool LoadVdbCopy();
    // The reading of an event of a transducer type, read by its type's value kind; none when it has
    // no value of that kind.
    std::optional<double> Reading(const CEvent& event) const;
    // Appends a copy of the event, derived from it, with the type and the value stored by the type's
    // value kind (a logic value as one byte, 1 for any non-zero value).
    void EmitCopy(CEvent* event, CEventQueue& queue, int type, double value) const;

    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;

private:
    bool Load(const std::string& path, std::string& bytes);
    void Drop();
    void RemoveSelections();

    const char* m_folder;
    const char* m_fileName;
};
