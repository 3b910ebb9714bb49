#include "dialogs/typed_place.h"

#include "platform/message_box.h"
#include "platform/stored_path.h"

bool IsBlankPlace(const std::string& place)
{
    return place.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

bool CheckTypedPlace(const std::string& place)
{
    if (IsBlankPlace(place)) {
        AppMessageBox("No folder or file is named.\nChoose a full path, starting with \"/\".");
        return false;
    }
    if (NormalisedPath(place)) {
        return true;
    }
    AppMessageBox("\"" + place + "\" is no absolute path.\nChoose a full path, starting with \"/\".");
    return false;
}
