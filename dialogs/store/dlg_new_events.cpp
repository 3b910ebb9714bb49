/*
 * Shows newly found event sources as a tree and asks whether to go on with the old configuration.
 * OnInitDialog builds a private CDispatcher from m_sources, takes over names from the program's
 * current dispatcher, and fills the widget from the result.
 */
#include "dialogs/store/dlg_new_events.h"

#include "core/izennorith.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/src_main.h"
#include "events/src_sub.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The names the VDB's own tree gives the main sources and their sub sources.
void TakeKnownNames(CDispatcher& fresh, const CDispatcher* known)
{
    // Without a known dispatcher the sources keep the names they were created with.
    if (!known) {
        return;
    }
    SrcPosition mains = fresh.GetFirstMainPosition();
    while (CMSrc* main = fresh.GetNextMain(mains)) {
        const CMSrc* knownMain = known->FindMain(main->GetNumber());
        // For a main source the VDB does not know, the sub sources are not looked up either.
        if (!knownMain) {
            continue;
        }
        main->SetName(knownMain->GetName());
        SrcPosition subs = fresh.GetFirstChildPosition(main);
        while (CSSrc* sub = fresh.GetNextChild(main, subs)) {
            // Subs are matched by main and sub number together, so equal sub numbers under
            // different mains do not mix.
            if (const CSSrc* knownSub = known->FindSub(main->GetNumber(), sub->GetNumber())) {
                sub->SetName(knownSub->GetName());
            }
        }
    }
}

} // namespace

// Defined here, where CDispatcher is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
CDlgNewEvents::~CDlgNewEvents() = default;

CDlgNewEvents::CDlgNewEvents(QWidget* parent) : CZnrDialog(kDialogId, "New events were found", parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("New events were found while scan:"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(320, 200);
    layout->addWidget(m_tree);
    layout->addWidget(MakeLabel("Do you still want to use old configuration?"));
    layout->addLayout(MakeOkCancel());
}

bool CDlgNewEvents::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    m_newTree = std::make_unique<CDispatcher>(root, root ? root->GetVdb() : nullptr);
    for (const CSourceAddress& address : m_sources) {
        m_newTree->GetOrCreateEventSource(address);
    }
    // Has to run after the sources are created and before FillSourceTree, or the known names would
    // be missing from the shown tree.
    TakeKnownNames(*m_newTree, root ? root->GetDispatcher() : nullptr);
    SrcItemTree tree;
    m_newTree->FillSourceTree(tree, nullptr, 1);
    FillTreeWidget(*m_tree, tree);
    return CZnrDialog::OnInitDialog();
}
