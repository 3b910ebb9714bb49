#pragma once

#include <filesystem>
#include <string>

// The user's application-data directory (e.g. ~/.local/share/Velmorant/Zennorith), from which the
// default configuration and database-store directories are built.
std::string AppDataDirectory();

// The directory of the running program, where its own libraries lie; empty when it cannot be told.
std::filesystem::path ProgramDirectory();
