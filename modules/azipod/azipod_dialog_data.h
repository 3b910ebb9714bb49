#pragma once

// The Azipod module's dialog, run through the module-dialog seam under the name "AZIPOD".
inline constexpr int kDlgManageAzipod = 242; // "Azipod channels"

// Dialog 242 makes and deletes the channels itself, through the module; nothing comes back.
struct DlgManageAzipodData
{
};
