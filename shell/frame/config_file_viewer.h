#pragma once

#include <QPlainTextEdit>
#include <string>

// A window of its own that shows one configuration file of the open VDB, read-only; the program's
// stand-in for an outside text viewer.
class CConfigFileViewer : public QPlainTextEdit
{
    Q_OBJECT

public:
    // A top-level window owned by `owner`, titled with the file's name.
    CConfigFileViewer(const std::string& name, QWidget* owner);

    // False, with the cause shown in place of the text, when the file cannot be read to its end.
    bool Load(const std::string& path);
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};
