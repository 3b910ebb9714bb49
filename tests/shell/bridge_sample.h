#pragma once

#include "conning/imodule_conning.h"
#include "core/ivdb_list.h"
#include "dialogs/app_dialogs.h"
#include "events/time_index_table.h"
#include "program_road.h"
#include "root/zennorith.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

// The samples folder of the source tree.
inline std::filesystem::path SamplesFolder()
{
    return (std::filesystem::path(ZNR_TEST_DATA) / "../../samples").lexically_normal();
}

// The bridge sample as a user imports it: the sample's conning layout copied into the conning
// directory, then the recording imported as the VDB "Bridge", which the import dialog's answer names.
inline bool ImportBridgeSample(CZennorith& root, DlgDatabaseImportData& data)
{
    auto* conning = dynamic_cast<IModuleConning*>(root.FindModule("CONNING"));
    if (!conning) {
        return false;
    }
    std::filesystem::create_directories(conning->GetDirectory());
    std::filesystem::copy(SamplesFolder() / "layouts", conning->GetDirectory());
    const std::string sample = (SamplesFolder() / "bridge-5min").string();
    IVdbList& list = *root.GetVdbList();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::string directory;
    if (!list.Read() || !CTimeIndexTable::FormatHourKey(sample, first, last) ||
        !list.MakeVdbDirectoryName(directory) ||
        !list.ImportRecorderData("Bridge", "five minutes", sample, directory, directory, first, last, true,
                                 false)) {
        return false;
    }
    data.location = directory;
    data.name = "Bridge";
    return true;
}

// The program's own dialogs, with the import dialog answered by the test.
class ProgramDialogs final : public CAppDialogs
{
public:
    explicit ProgramDialogs(std::function<bool(DlgDatabaseImportData&)> import) : m_import(std::move(import))
    {}
    int DatabaseImport(DlgDatabaseImportData& data) override { return m_import(data) ? IDOK : IDCANCEL; }

private:
    std::function<bool(DlgDatabaseImportData&)> m_import;
};

// The program with its own dialogs on the bridge sample, imported with File > Import.
class BridgeProgram : public ProgramRoad
{
protected:
    static constexpr int kImportCommand = 32788;

    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        ASSERT_NE(frame, nullptr);
        dialogs.SetOwner(frame);
        frame->OnCommand(kImportCommand);
        ASSERT_TRUE(IsOpen());
    }

    // The page shown in the first pane, its windows made.
    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
    }

    // What File > "Open VDB ..." opens the imported VDB by.
    std::string VdbPath() const { return m_location + "/Bridge"; }

    ProgramDialogs dialogs{[this](DlgDatabaseImportData& data) {
        const bool imported = ImportBridgeSample(*root, data);
        m_location = data.location;
        return imported;
    }};

private:
    std::string m_location;
};
