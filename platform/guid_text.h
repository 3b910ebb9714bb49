#pragma once

#include <string>

// A new GUID as the 36-character text of the VDB list's identifiers; the third group is written
// in small letters, as the stored lists have it.
std::string MakeGuidText();
