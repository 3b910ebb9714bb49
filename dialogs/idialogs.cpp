/*
 * Keeps the one global dialogs pointer, without owning it, and shares it with the import.
 */
#include "dialogs/idialogs.h"

namespace {

IDialogs* g_dialogs = nullptr;

} // namespace

void SetDialogs(IDialogs* dialogs)
{
    g_dialogs = dialogs;
    SetImportDialogs(dialogs);
}

IDialogs* GetDialogs()
{
    return g_dialogs;
}

bool HasDialog(int dialog)
{
    const IDialogs* dialogs = GetDialogs();
    return dialogs && dialogs->IsAvailable(dialog);
}
