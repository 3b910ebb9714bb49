/*
 * Holds a borrowed pointer to the import dialogs; nothing here deletes it.
 */
#include "core/iimport_dialogs.h"

namespace {

IImportDialogs* g_importDialogs = nullptr;

} // namespace

void SetImportDialogs(IImportDialogs* dialogs)
{
    g_importDialogs = dialogs;
}

IImportDialogs* GetImportDialogs()
{
    return g_importDialogs;
}
