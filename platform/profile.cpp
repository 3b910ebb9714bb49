/*
 * Reads and writes settings through a QSettings object that each call opens for itself and drops
 * when done. Open picks the store from g_file, the one state the calls share, and Key joins
 * section and key into one name. The getters and setters differ in how they convert: strings pass
 * through Windows-1252, paths through PathText and PathBytes, and the rest go to QSettings as they
 * are.
 */
#include "platform/profile.h"

#include "platform/codepage.h"
#include "platform/path_text.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace {

std::string g_file;

std::unique_ptr<QSettings> Open()
{
    if (!g_file.empty()) {
        return std::make_unique<QSettings>(PathText(g_file), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Velmorant", "Zennorith");
}

QString Key(const std::string& section, const std::string& key)
{
    QString group = FromCp1252(section);
    // Only the section is converted: "KOLT\Global" with the key "Left" gives "KOLT/Global/Left",
    // while a backslash in the key stays.
    group.replace('\\', '/');
    return group + '/' + FromCp1252(key);
}

} // namespace

void CProfile::UseFile(const std::string& path)
{
    g_file = path;
}

std::string CProfile::GetString(const std::string& section, const std::string& key,
                                const std::string& fallback)
{
    const QVariant value = Open()->value(Key(section, key));
    // Only a missing key gives the fallback; a stored empty string comes back as empty.
    if (!value.isValid()) {
        return fallback;
    }
    return ToCp1252(value.toString());
}

void CProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // The temporary QSettings writes its change out when it is destroyed at the end of this
    // statement.
    Open()->setValue(Key(section, key), FromCp1252(value));
}

std::string CProfile::GetPath(const std::string& section, const std::string& key, const std::string& fallback)
{
    const QVariant value = Open()->value(Key(section, key));
    return value.isValid() ? PathBytes(value.toString()) : fallback;
}

void CProfile::WritePath(const std::string& section, const std::string& key, const std::string& path)
{
    WriteText(section, key, PathText(path));
}

QString CProfile::GetText(const std::string& section, const std::string& key)
{
    // A missing key reads as empty text, so a caller cannot tell it from a stored empty one.
    return Open()->value(Key(section, key)).toString();
}

void CProfile::WriteText(const std::string& section, const std::string& key, const QString& value)
{
    Open()->setValue(Key(section, key), value);
}

int CProfile::GetInt(const std::string& section, const std::string& key, int fallback)
{
    bool ok = false;
    // The conversion fails for a missing key as well as for text that is no number, and both give
    // the fallback.
    const int value = Open()->value(Key(section, key)).toInt(&ok);
    return ok ? value : fallback;
}

void CProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    Open()->setValue(Key(section, key), value);
}

QByteArray CProfile::GetBinary(const std::string& section, const std::string& key)
{
    return Open()->value(Key(section, key)).toByteArray();
}

void CProfile::WriteBinary(const std::string& section, const std::string& key, const QByteArray& value)
{
    Open()->setValue(Key(section, key), value);
}

void CProfile::RemoveSection(const std::string& section)
{
    QString group = FromCp1252(section);
    // Subgroups go with the group, and an empty name stands for every key of the store.
    Open()->remove(group.replace('\\', '/'));
}

void CProfile::Sync()
{
    Open()->sync();
}
