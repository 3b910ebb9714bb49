#include "dialogs/typed_place.h"

#include "platform/message_box.h"
#include "platform/stored_path.h"

bool CheckTypedPlace(const std::string& place)
{
    if (place.find_first_not_of(" \t\r\n\v\f") == std::string::npos || NormalisedPath(place)) {
        return true;
    }
    AppMessageBox("\"" + place + "\" is no absolute path.\nChoose a full path, starting with \"/\".");
    return false;
}
