#pragma once

#include "dialogs/znr_wizard.h"

#include <string>

class IZennorith;

// The options wizard's first page: the configuration, databases and temporary folders.
class CPrpConfigMain : public CZnrPropertyPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 324;

    // The folders start as the root's.
    explicit CPrpConfigMain(IZennorith* root = nullptr);

    void OnSetActive() override;
    // Each folder must be a full path, and neither the configuration nor the temporary folder may lie in
    // the database store; only the configuration folder must exist, a missing one is made after asking.
    int OnWizardNext() override;

    bool UpdateData(bool save = true);

    std::string m_configFolder;   // 1347
    std::string m_databaseFolder; // 1037
    std::string m_tempFolder;     // 1305

private:
    // Says what is wrong with the first folder that is refused.
    bool CheckFolders() const;
    void Select(std::string& folder, const char* title);

    IZennorith* m_root;
};
