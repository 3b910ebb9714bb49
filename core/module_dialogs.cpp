/*
 * Keeps dialog runners in a map keyed by module name and dialog number, where RunModal finds them
 * by the name the module itself reports.
 */
#include "core/module_dialogs.h"

#include "core/vdr_module.h"

void CModuleDialogs::SetModalDialog(const std::string& moduleName, int dialog, ModalDialogFn run)
{
    m_modal[{moduleName, dialog}] = std::move(run);
}

bool CModuleDialogs::HasDialog(const std::string& moduleName, int dialog) const
{
    const auto it = m_modal.find({moduleName, dialog});
    // An empty function can be registered too, and counts as no dialog.
    return it != m_modal.end() && it->second;
}

int CModuleDialogs::RunModal(IZennorith* root, IVdrModule* module, int dialog, const std::any& record) const
{
    if (!module) {
        return IDCANCEL;
    }
    const auto it = m_modal.find({module->GetName(), dialog});
    return it == m_modal.end() || !it->second ? int(IDCANCEL) : it->second(root, module, record);
}
