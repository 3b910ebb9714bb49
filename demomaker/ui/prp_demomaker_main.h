#pragma once

#include "demomaker/ui/demo_maker_page.h"

#include <cstdint>
#include <string>

class CProgressST;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Create demo" (dialog 323), the wizard's hub: the session as a tree (1337) of VDBs with their
// "Ranges" and "Configs", buttons that add and remove VDBs (1333, 1334), ranges (1335, 1336) and
// configurations (1351, 1352) and open a VDB (1338), and how much of the medium the copy fills: the
// gauge (1314) in image blocks for a burner or tenths of a megabyte for a folder, and its text (1356).
class CPrpDemomakerMain : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 323;
    // Scales of the burner gauge, in 2048-byte blocks, and the free room that tells a DVD.
    static constexpr int kCdBlocks = 460800;
    static constexpr int kDvdBlocks = 2560000;
    static constexpr std::uint32_t kDvdFreeBlocks = 400000;
    // What a tree node stands for.
    enum NodeType : int
    {
        kNoRecord = 0,
        kDbNode = 1,
        kRangeNode = 2,
        kConfigNode = 3
    };

    CPrpDemomakerMain(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    // Empties the estimate, fills the tree anew, recomputes the size and sets the buttons.
    void Refresh();
    // Sets the buttons from the selection, the session and the open VDB.
    void UpdateButtons();

private:
    void FillTree();
    void PrepareBurnerGauge();
    void ComputeBurnerSize();
    void PrepareFolderGauge();
    void ComputeFolderSize();
    std::uint64_t FreeBytesOfPath() const;
    QTreeWidgetItem* Selected() const;
    std::string SelectedDb() const;
    bool IsOpenVdb(const std::string& db) const;
    void OnAddDatabase();
    void OnRemoveDatabase();
    void OnOpenDatabase();
    void OnRemoveRange();
    void OnAddConfiguration();
    void OnRemoveConfiguration();

    QTreeWidget* m_tree;
    QLineEdit* m_size;
    CProgressST* m_gauge;
};
