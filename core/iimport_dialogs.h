#pragma once

#include "core/ivdb_list.h"
#include "core/source_address.h"
#include "core/sources.h"

#include <string>

class CDispatcher;

// Dialog 340 "New events were found": the sources a scan of the recorder data found that the copied
// configuration does not know, in the order the scan met them.
struct DlgNewEventsData
{
    SOURCES sources;
};

// Dialog 341 "Select stored database configuration": the earlier VDBs of one recording, from the
// current row on; after IDOK the current row is the one the user chose.
struct DlgSelectStoredDbConfigData
{
    IVdbList* vdbList = nullptr;
    VdbPosition current = nullptr;
    std::string fileIdentifier;
    std::string vesselIdentifier;
    int number = 0;
};

// Dialog 237: a long text under a caption.
struct DlgTextBoxData
{
    std::string caption;
    std::string text;
};

// Dialog 257 "Norcontrol channel": the sub sources of the dispatcher's tree are offered; after IDOK
// `chosen` holds the main and sub number of the one the user chose.
struct DlgNorcontrolChannelData
{
    const CDispatcher* dispatcher = nullptr;
    CSourceAddress chosen;
};

// The questions a VDB import asks the user. The program's dialogs answer them; while none are set,
// every question counts as cancelled. Each answers IDOK or IDCANCEL (platform/user_interface.h).
class IImportDialogs
{
public:
    virtual ~IImportDialogs() = default;

    // IDOK keeps the copied configuration.
    virtual int NewEvents(DlgNewEventsData& data) = 0;                       // 340
    virtual int SelectStoredDbConfig(DlgSelectStoredDbConfigData& data) = 0; // 341
    // The errors the import's scans gathered; its answer is not used.
    virtual int TextBox(const DlgTextBoxData& data) = 0;               // 237
    virtual int NorcontrolChannel(DlgNorcontrolChannelData& data) = 0; // 257
};

void SetImportDialogs(IImportDialogs* dialogs);
IImportDialogs* GetImportDialogs();
