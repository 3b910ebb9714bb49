#pragma once

#include "core/sources.h"
#include "dialogs/znr_dialog.h"

#include <memory>

class CDispatcher;
class QTreeWidget;

// Tells which event sources a scan found that the stored configuration does not know, and asks
// whether to keep that configuration (OK) all the same.
class CDlgNewEvents : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 340;
    static constexpr int kTreeId = 1070;

    explicit CDlgNewEvents(QWidget* parent = nullptr);
    ~CDlgNewEvents() override;

    // The new sources; the caller fills it before DoModal.
    SOURCES m_sources;

protected:
    // Shows the new sources named as the current VDB names their main and sub sources.
    bool OnInitDialog() override;

private:
    QTreeWidget* m_tree;
    // The tree of the new sources, which the shown items stand for.
    std::unique_ptr<CDispatcher> m_newTree;
};
