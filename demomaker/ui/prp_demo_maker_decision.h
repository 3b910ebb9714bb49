#pragma once

#include "demomaker/ui/demo_maker_page.h"

#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct CRangeInfo;

// "Select Range" (dialog 316): every range of the session (1020, several rows), "Delete" (1312) for
// the selected ones, and what comes next: another range of the selected VDB (1119), another VDB
// (1120) or the configurations (1038).
class CPrpDemoMakerDecision : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 316;
    enum Choice : int
    {
        kNone = -1,
        kAddRange = 0,
        kAddDatabase = 1,
        kCopyData = 2
    };

    CPrpDemoMakerDecision(IZennorith* root, CModuleDemoMaker* module);

    // A range's size in megabytes to one decimal, "???" when unknown (-1).
    static std::string SizeText(const CRangeInfo& range);

    void OnSetActive() override;
    int OnWizardNext() override;

private:
    void FillList();
    void OnDelete();

    QTreeWidget* m_list;
    QLineEdit* m_database;
    QButtonGroup* m_choices;
    QPushButton* m_delete;
};
