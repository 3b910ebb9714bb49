#pragma once

#include "core/izennorith.h"
#include "platform/user_interface.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>

class IVdrModule;

// Runs one of a module's dialogs modally over the module's record (handed in as a pointer inside
// the any) and returns IDOK or IDCANCEL; after IDOK the record holds the user's choices.
using ModalDialogFn = std::function<int(IZennorith* root, IVdrModule* module, const std::any& record)>;

// The module-dialog seam: a module opens its own dialogs through the root (IZennorith::
// GetModuleDialogs) without naming a widget. The user-interface layer registers a runner per module
// name and dialog number at start-up (RegisterModuleDialogs); tests register scripted answers. Each
// module defines its records beside its engine code, e.g. modules/retyper/retyper_dialog_data.h.
//
// Only modal dialogs are kept here. A modeless dialog that its module creates and later ends (a
// wizard that runs while the main window stays usable) would be a second kind of entry under the
// same key: a factory whose result the module keeps and destroys to end it.
class IModuleDialogs
{
public:
    // Replaces what was registered under the module's name and the number.
    virtual void SetModalDialog(const std::string& moduleName, int dialog, ModalDialogFn run) = 0;
    virtual bool HasDialog(const std::string& moduleName, int dialog) const = 0;
    // The dialog registered under the module's name; IDCANCEL, touching nothing, when there is none.
    virtual int RunModal(IZennorith* root, IVdrModule* module, int dialog, const std::any& record) const = 0;

protected:
    ~IModuleDialogs() = default;
};

class CModuleDialogs final : public IModuleDialogs
{
public:
    void SetModalDialog(const std::string& moduleName, int dialog, ModalDialogFn run) override;
    bool HasDialog(const std::string& moduleName, int dialog) const override;
    int RunModal(IZennorith* root, IVdrModule* module, int dialog, const std::any& record) const override;

private:
    std::map<std::pair<std::string, int>, ModalDialogFn> m_modal;
};

// A runner over a record of one type: a record of any other type is answered IDCANCEL unseen.
template <class Record> ModalDialogFn ModalDialog(std::function<int(IZennorith*, IVdrModule*, Record&)> run)
{
    return [run = std::move(run)](IZennorith* root, IVdrModule* module, const std::any& record) {
        Record* const* data = std::any_cast<Record*>(&record);
        return data && *data ? run(root, module, **data) : int(IDCANCEL);
    };
}

// Runs the module's dialog over the record through the root's seam; IDCANCEL when the root has none.
template <class Record> int RunModuleDialog(IZennorith& root, IVdrModule& module, int dialog, Record& record)
{
    const IModuleDialogs* dialogs = root.GetModuleDialogs();
    return dialogs ? dialogs->RunModal(&root, &module, dialog, std::any(&record)) : int(IDCANCEL);
}
