#pragma once

#include <QByteArray>
#include <string>

// The user's settings profile: company "Velmorant", program "Zennorith", INI format. Sections are
// written as the program names them ("KOLT\\Global"); the backslash becomes the INI group separator.
class CProfile
{
public:
    // Tests point the profile at a file of their own; an empty path restores the user's profile.
    static void UseFile(const std::string& path);

    static std::string GetString(const std::string& section, const std::string& key,
                                 const std::string& fallback = {});
    static void WriteString(const std::string& section, const std::string& key, const std::string& value);
    static int GetInt(const std::string& section, const std::string& key, int fallback);
    static void WriteInt(const std::string& section, const std::string& key, int value);
    static QByteArray GetBinary(const std::string& section, const std::string& key);
    static void WriteBinary(const std::string& section, const std::string& key, const QByteArray& value);
    // Removes every value of the section.
    static void RemoveSection(const std::string& section);
    static void Sync();
};
