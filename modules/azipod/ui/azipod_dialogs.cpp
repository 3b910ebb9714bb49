/*
 * Connects dialog 242 to its window: each request builds a new CDlgManageAzipod, runs it modally
 * and returns its result.
 */
#include "modules/azipod/ui/azipod_dialogs.h"

#include "core/module_dialogs.h"
#include "modules/azipod/azipod_dialog_data.h"
#include "modules/azipod/module_azipod.h"
#include "modules/azipod/ui/dlg_manage_azipod.h"

#include <QApplication>

void RegisterAzipodDialogs(IModuleDialogs& dialogs)
{
    dialogs.SetModalDialog(
        "AZIPOD", kDlgManageAzipod,
        ModalDialog<DlgManageAzipodData>([](IZennorith*, IVdrModule* module, DlgManageAzipodData&) {
            // A module of another type casts to null, which the dialog accepts by leaving its
            // lists empty.
            CDlgManageAzipod dialog(dynamic_cast<CModuleAzipod*>(module), QApplication::activeWindow());
            return dialog.DoModal();
        }));
}
