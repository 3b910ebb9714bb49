#pragma once

#include "dialogs/znr_dialog.h"

class CDispatcher;
class CDispEl;
class QTreeWidget;

// Asks which sub source carries the Norcontrol data: the main and sub sources of the tree are shown,
// and only a sub source can be chosen.
class CDlgNorcontrolChannel : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 257;
    static constexpr int kTreeId = 1070;

    explicit CDlgNorcontrolChannel(QWidget* parent = nullptr);

    // The tree offered; the opener sets it.
    const CDispatcher* m_dispatcher = nullptr;
    // The sub source (a CSSrc) chosen; none until OK with a sub source selected.
    CDispEl* m_chosen = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QTreeWidget* m_tree;
};
