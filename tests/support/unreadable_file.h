#pragma once

#include <filesystem>

// Takes every permission from a file for its lifetime, so that opening it for reading fails. Root
// reads a file whatever its mode: meanwhile the calling thread does without the privileges that let
// it (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), and gets them back at the end.
class UnreadableFile
{
public:
    explicit UnreadableFile(std::filesystem::path path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    std::filesystem::path m_path;
    std::filesystem::perms m_perms;
    unsigned m_effective[2] = {};
    bool m_capsChanged = false;
};
