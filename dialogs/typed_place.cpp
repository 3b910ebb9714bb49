/*
 * Checks a typed path in two steps, each with its own box: blanks first, then a path that
 * NormalisedPath gives no result for.
 */
#include "dialogs/typed_place.h"

#include "dialogs/typed_name.h"
#include "platform/message_box.h"
#include "platform/stored_path.h"

bool CheckTypedPlace(const std::string& place)
{
    if (IsBlankText(place)) {
        AppMessageBox("No folder or file is named.\nChoose a full path, starting with \"/\".");
        return false;
    }
    // The result is only tested; the caller's text stays as typed.
    if (NormalisedPath(place)) {
        return true;
    }
    AppMessageBox("\"" + place + "\" is no absolute path.\nChoose a full path, starting with \"/\".");
    return false;
}
