/*
 * Tests typed names for blanks, trims them and turns them into stored bytes; TakeTypedName does
 * all three in that order.
 */
#include "dialogs/typed_name.h"

#include "platform/codepage.h"
#include "platform/message_box.h"

#include <algorithm>

bool IsBlankText(const QString& text)
{
    // An empty text passes too, as all_of is true for no characters.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool IsBlankText(const std::string& text)
{
    return IsBlankText(FromCp1252(text));
}

std::string TrimmedName(const QString& typed)
{
    return ToCp1252(typed.trimmed());
}

bool TakeTypedName(const QString& typed, const std::string& what, std::string& name)
{
    if (IsBlankText(typed)) {
        AppMessageBox("Bad " + what + ": it is empty or only blanks.");
        return false;
    }
    name = TrimmedName(typed);
    return true;
}
