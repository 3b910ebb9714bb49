#pragma once

#include <string>

// Whether a folder or file the user typed, as DDX_Path took it, is an absolute path. Where it is not,
// says so, naming the text, for the user to choose another while the dialog stays open: a relative
// path would name a place in the program's working folder, which is nobody's choice. A blank text
// names no place; the dialog's own checks see to it.
bool CheckTypedPlace(const std::string& place);
