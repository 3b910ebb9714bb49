#include "dialogs/typed_name.h"

#include "platform/codepage.h"
#include "platform/message_box.h"

#include <algorithm>

bool IsBlankText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool IsBlankText(const std::string& text)
{
    return IsBlankText(FromCp1252(text));
}

bool CheckTypedName(const QString& typed, const std::string& what)
{
    if (!IsBlankText(typed)) {
        return true;
    }
    AppMessageBox("Bad " + what + ": it is empty or only blanks.");
    return false;
}
