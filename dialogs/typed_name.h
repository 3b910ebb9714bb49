#pragma once

#include <QString>
#include <string>

// Whether the text is empty or holds only white space, in any script's sense (a no-break space, an
// em space or an ideographic space as much as a blank): such a text shows as nothing.
bool IsBlankText(const QString& text);
// The same of stored bytes.
bool IsBlankText(const std::string& text);

// Whether a name the user typed names anything: one of nothing or of blanks cannot be told from another
// such name, nor seen in a list. Where it does not, says so, as "Bad <what>: ...", for the user to type
// another while the dialog stays open. The name is checked as typed, before white space outside the
// stored code page is lost to it.
bool CheckTypedName(const QString& typed, const std::string& what);
