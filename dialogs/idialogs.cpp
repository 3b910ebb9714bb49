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
