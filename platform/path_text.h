#pragma once

#include <QString>
#include <string>

// A file name is the file system's bytes, whatever script it is in: shown, typed and kept in the
// settings through these, never through the code page of the recorded texts.
QString PathText(const std::string& path);
std::string PathBytes(const QString& text);

// A message the program composes (a box, the status line) is Windows-1252 text that may hold file
// names and the system's own texts (strerror, the locale's) in UTF-8: every well-formed UTF-8 sequence
// of two or more bytes is read as UTF-8, so a path shows as PathText shows it, every other byte as
// Windows-1252.
QString FromMessageText(const std::string& bytes);
