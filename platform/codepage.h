#pragma once

#include <QString>
#include <string>

// Stored and recorded texts are Windows-1252 bytes; these are the one place they meet QString.
QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);
