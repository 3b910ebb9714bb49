#pragma once

#include <filesystem>

class IClock;

// Quendel, the message-text library, is loaded from the program's own directory only: never from
// the current directory or a search path. It stays loaded for the life of the process.

// True when libquendel.so was loaded and both ConvertNmeaTxtToMsg and GetText were found.
bool BindMessageTextLibrary();

// Start-up's binding: without the library it shows "Failed to load requeried DLL" and answers false.
bool BindMessageTextLibraryOrReport();

// Tests load the library from a directory of their own; an empty path restores the program's.
void SetMessageTextLibraryDirectory(const std::filesystem::path& directory);

// The clock whose "now" the texts are built at; null restores the system clock.
void SetMessageTextClock(const IClock* clock);

// The text of a PXOVQ alarm central's hex-coded message, in the user's language: 1 when the library
// built one into out (at most outSize bytes with the terminator), else 0 with out empty.
int NmeaMessageText(const char* hex, char* out, int outSize);
