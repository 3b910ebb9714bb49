#pragma once

#include <QByteArray>
#include <QString>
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
    // A path keeps its file system's bytes and is stored as the text those bytes spell.
    static std::string GetPath(const std::string& section, const std::string& key,
                               const std::string& fallback = {});
    static void WritePath(const std::string& section, const std::string& key, const std::string& path);
    // A text as the user reads it, for values that are neither a path nor Windows-1252 alone.
    static QString GetText(const std::string& section, const std::string& key);
    static void WriteText(const std::string& section, const std::string& key, const QString& value);
    static int GetInt(const std::string& section, const std::string& key, int fallback);
    static void WriteInt(const std::string& section, const std::string& key, int value);
    static QByteArray GetBinary(const std::string& section, const std::string& key);
    static void WriteBinary(const std::string& section, const std::string& key, const QByteArray& value);
    // Removes every value of the section.
    static void RemoveSection(const std::string& section);
    static void Sync();
};
