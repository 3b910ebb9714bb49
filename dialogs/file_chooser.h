#pragma once

#include <QStringList>
#include <string>

class QWidget;

// What a file chooser asks for: a file to write (the overwrite prompt included) or an existing one
// to read, where it starts, the name it proposes and the extension added to a name typed without one.
struct FileChoice
{
    bool save = false;
    std::string folder;
    std::string proposedName;
    std::string defaultSuffix = "txt";
};

// A file chooser with these name filters, object name "file"; an empty default suffix adds no
// extension. True with the chosen path (file-system bytes) when the user chose one.
bool ChooseFile(QWidget* owner, const FileChoice& choice, const QStringList& filters, std::string& path);
// The chooser of the text files: "Text files (*.txt)" and "Any files".
bool ChooseTextFile(QWidget* owner, const FileChoice& choice, std::string& path);
