#include "dialogs/store_writes.h"

#include "core/izennorith.h"
#include "platform/message_box.h"

bool MayWriteAt(const std::string& path)
{
    IZennorith* root = GetZennorith();
    if (!root || !root->IsInStore(path)) {
        return true;
    }
    if (root->IsStoreLeft()) {
        AppMessageBox("\"" + path + "\" lies in the database store \"" + root->GetDbStoreDirectory() +
                      "\", which this program leaves untouched.\nChoose another folder.");
        return false;
    }
    return root->MayWriteAt(path);
}
