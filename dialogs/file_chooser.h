#pragma once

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

// The file chooser of the text files: "Text files (*.txt)" and "Any files", object name "file".
// True with the chosen path (file-system bytes) when the user chose one.
bool ChooseTextFile(QWidget* owner, const FileChoice& choice, std::string& path);
