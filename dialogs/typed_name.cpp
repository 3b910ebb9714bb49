#include "dialogs/typed_name.h"

#include "platform/message_box.h"

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

bool CheckTypedName(const std::string& name, const std::string& what)
{
    if (!IsBlankText(name)) {
        return true;
    }
    AppMessageBox("Bad " + what + ": it is empty or only blanks.");
    return false;
}
