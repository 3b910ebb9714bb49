/*
 * Ties the retyper's two dialog numbers to functions that build the dialog, run it modally and
 * pass its choice back through the caller's record.
 */
#include "modules/retyper/ui/retyper_dialogs.h"

#include "core/module_dialogs.h"
#include "modules/retyper/module_retyper.h"
#include "modules/retyper/ui/dlg_retyper_create.h"
#include "modules/retyper/ui/dlg_retyper_delete.h"

#include <QApplication>
#include <memory>

namespace {

// Runs the dialog that the maker builds over the active window and copies its choice into the
// module's record after OK.
template <class Record, class Make> ModalDialogFn Modal(Make make)
{
    // The maker is captured by value because the returned function outlives this call.
    return ModalDialog<Record>([make](IZennorith* root, IVdrModule* module, Record& record) {
        const auto dialog = make(root, module, QApplication::activeWindow());
        const int result = dialog->DoModal();
        // With any other result the record keeps what the caller put in it.
        if (result == IDOK) {
            record = dialog->GetChoice();
        }
        return result;
    });
}

} // namespace

void RegisterRetyperDialogs(IModuleDialogs& dialogs)
{
    dialogs.SetModalDialog("RETYPER", kDlgRetyperCreate,
                           Modal<DlgRetyperCreateData>([](IZennorith* root, IVdrModule*, QWidget* parent) {
                               return std::make_unique<CDlgRetyperCreate>(root, parent);
                           }));
    dialogs.SetModalDialog(
        "RETYPER", kDlgRetyperDelete,
        Modal<DlgRetyperDeleteData>([](IZennorith* root, IVdrModule* module, QWidget* parent) {
            // A module of another class casts to null, and the dialog then opens with an empty
            // rule list.
            return std::make_unique<CDlgRetyperDelete>(dynamic_cast<CModuleRetyper*>(module), root, parent);
        }));
}
