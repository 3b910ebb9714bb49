#pragma once

#include "core/source_address.h"

#include <string>

// The retyper's dialogs, run through the module-dialog seam under the name "RETYPER".
inline constexpr int kDlgRetyperCreate = 311; // "Change message type"
inline constexpr int kDlgRetyperDelete = 312; // "Undo change message type"

// Dialog 311 after IDOK: the chosen event source (its event type is the base type), the new type's
// description (Windows-1252, at most 63 bytes, no double quote) and its unit (1 to 33).
struct DlgRetyperCreateData
{
    CSourceAddress source;
    std::string description;
    int unit = 0;
};

// Dialog 312 after IDOK: the chosen retyping rule of the message filter.
struct DlgRetyperDeleteData
{
    CSourceAddress source;
    CSourceAddress target;
};
