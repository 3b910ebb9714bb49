#pragma once

#include <QString>
#include <string>

// Whether the text is empty or holds only white space, in any script's sense (a no-break space, an
// em space or an ideographic space as much as a blank): such a text shows as nothing.
bool IsBlankText(const QString& text);
// The same of stored bytes.
bool IsBlankText(const std::string& text);

// A typed name as it is stored: without its outer white space, any script's.
std::string TrimmedName(const QString& typed);
// Takes a name the user typed, without its outer white space, into `name`: " a " and "a" look the same in
// every list. A name of nothing or of blanks cannot be told from another such name, nor seen in a list:
// it is refused, saying so as "Bad <what>: ...", for the user to type another while the dialog stays open,
// and `name` is left as it was. The name is checked as typed, before white space outside the stored code
// page is lost to it.
bool TakeTypedName(const QString& typed, const std::string& what, std::string& name);
