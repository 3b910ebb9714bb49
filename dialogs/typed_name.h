#pragma once

#include <string>

// Whether the text is empty or holds only white space.
bool IsBlankText(const std::string& text);

// Whether a name the user typed names anything: one of nothing or of blanks cannot be told from another
// such name, nor seen in a list. Where it does not, says so, as "Bad <what>: ...", for the user to type
// another while the dialog stays open.
bool CheckTypedName(const std::string& name, const std::string& what);
