#pragma once

#include "demomaker/ui/demo_maker_page.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct CDiskSession;

// "Demo disk maker" (dialog 318), the wizard's first page: a new session (1037), a stored one opened
// (1119) or a new one copied from a stored one (1120). The stored sessions are listed (1316) by date
// and label; "Delete" (1318) removes the selected one; the name (1317) is that of a new session.
class CPrpDemoMakerStart : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 318;
    enum Choice : int
    {
        kNone = -1,
        kNew = 0,
        kOpen = 1,
        kCopy = 2
    };

    CPrpDemoMakerStart(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void UpdateControls();
    void OnDelete();
    const CDiskSession* Selected() const;
    // Opening or copying a stored session: whether its ranges are all there, or the user goes on.
    bool AcceptMissingRanges();

    QButtonGroup* m_choices;
    QTreeWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_delete;
};
