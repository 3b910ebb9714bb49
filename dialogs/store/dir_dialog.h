#pragma once

#include <string>

class QWidget;

// The folder chooser of the program's dialogs: a modal dialog over the owner that lists folders
// only. With a root folder the choice stays inside that folder's tree.
class CDirDialog
{
public:
    static constexpr const char* kObjectName = "folderChooser";

    // A second folder must exist, or browsing fails; it has no other effect.
    explicit CDirDialog(QWidget* owner, const std::string& rootFolder = {},
                        const std::string& secondFolder = {});
    virtual ~CDirDialog() = default;

    // 1 when a folder was chosen (then in m_path), 0 otherwise.
    int DoBrowse();

    std::string m_rootFolder;
    std::string m_secondFolder;
    std::string m_path;
    // The folder open at first; a missing one leaves the chooser where it would be without it.
    std::string m_initialSelection;
    // "Open" when empty.
    std::string m_title;
    QWidget* m_owner;
};
