#pragma once

#include <string>

// The program's string table: its title and its fatal-error texts.
constexpr int kAppTitleString = 57344;

// The text of a string number; empty for a number the table does not hold.
std::string LoadAppString(int stringId);
