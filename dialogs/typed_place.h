#pragma once

#include <string>

// Whether a folder or file the user typed, as DDX_Path took it, names a place: an absolute path. Where
// it does not, says so for the user to choose another while the dialog stays open: a text that is empty
// or only blanks names no place (trimmed, it would become the file system's root), and a relative path
// would name a place in the program's working folder, which is nobody's choice.
bool CheckTypedPlace(const std::string& place);
