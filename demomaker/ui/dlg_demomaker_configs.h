#pragma once

#include "demomaker/config_info.h"
#include "dialogs/znr_dialog.h"

#include <QString>
#include <string>

class CModuleDemoMaker;
class IZennorith;
class QTreeWidget;

// "Configurations" (dialog 338): the demo maker's stored configurations in a tree (1362), one node per
// VDB with its configurations as children, in the order they were stored. "Delete" (1331) deletes
// the selected configuration; "Close" (1) ends the dialog.
class CDlgDemomakerConfigs : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kTreeId = 1362;
    static constexpr int kDeleteId = 1331;

    CDlgDemomakerConfigs(IZennorith* root, CModuleDemoMaker* module, QWidget* parent);

    // The configuration's time as the locale's date and time, a blank, and its name or "Unnamed".
    static QString ItemText(const CConfigInfo& configuration);

protected:
    bool OnInitDialog() override;

private:
    void FillTree();
    void OnSelChanged();
    void OnDelete();

    IZennorith* m_root;
    CModuleDemoMaker* m_module;
    QTreeWidget* m_tree;
    const CConfigInfo* m_selected = nullptr;
};
