#pragma once

#include <filesystem>
#include <string>

// The version a library reports through its DllGetVersion, for the about box: "DLL, ver 1.05,
// (build 12)\n" after its platform's name, or what went wrong. A name without a folder is looked up
// beside the program, never in the current directory or a search path; the library stays loaded.
std::string GetDllVersionText(const std::filesystem::path& library);

// The operating system: its name, "ver" major.minor of its kernel, the build, and the kernel's kind.
std::string GetSystemVersionText();
