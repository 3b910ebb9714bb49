#pragma once

#include <string>

// The layout names its pictures by file name; the program keeps them as paths of the display's
// template folder.

// The file name and extension of a path ('\' counts as a separator too).
std::string BitmapFileName(const std::string& path);
// The picture's path: the template folder joined with the name's file name, so a name can never
// leave the folder; empty for an empty name.
std::string TemplatePath(const std::string& templateFolder, const std::string& name);
