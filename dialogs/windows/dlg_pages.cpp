/*
 * Lists the pages in use and adds or deletes them directly in the channel list, so closing the
 * dialog takes nothing back. Each line carries its page number as user data, and selecting and
 * deleting go by that number, not by the row. After each change the buttons are set again from the
 * list's current line and its length.
 */
#include "dialogs/windows/dlg_pages.h"

#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "dialogs/windows/dlg_page_new.h"
#include "platform/codepage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgPages::CDlgPages(QWidget* parent) : CZnrDialog(kDialogId, "Pages", parent)
{
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    layout->addWidget(m_list);
    auto* buttons = new QVBoxLayout;
    QPushButton* add = MakeButton(kAddId, "Add");
    QPushButton* remove = MakeButton(kDeleteId, "Delete");
    QPushButton* close = MakeButton(kIdCancel, "Close");
    remove->setEnabled(false);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(close, &QPushButton::clicked, this, &CZnrDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelect(); });
}

bool CDlgPages::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    m_channels = root ? root->GetChannelsList() : nullptr;
    // Without a channel list the loop does not run, and EnableAdd then keeps Add disabled.
    for (int page = 0; m_channels && page < PAGE_VIEW_DATA::kPageCount; ++page) {
        if (m_channels->IsPageUsed(page)) {
            AddLine(m_channels->GetPageCaption(page), page);
        }
    }
    EnableAdd();
    return CZnrDialog::OnInitDialog();
}

void CDlgPages::AddLine(const std::string& caption, int page)
{
    auto* line = new QListWidgetItem(FromCp1252(caption), m_list);
    // Row and page can differ when page numbers have gaps: with pages 0, 1, 2, 3 and 5 in use, row
    // 4 is page 5.
    line->setData(Qt::UserRole, page);
}

void CDlgPages::EnableAdd()
{
    EnableItem(kAddId, m_channels && m_list->count() < PAGE_VIEW_DATA::kPageCount);
}

void CDlgPages::OnSelect()
{
    const QListWidgetItem* line = m_list->currentItem();
    // Page 3 keeps Delete disabled and page 4 enables it; with no current line it is disabled too.
    EnableItem(kDeleteId, line && line->data(Qt::UserRole).toInt() >= kFirstDeletable);
}

void CDlgPages::OnAdd()
{
    CDlgPageNew ask(this);
    if (!m_channels || ask.DoModal() != kIdOk) {
        return;
    }
    const int page = m_channels->AddPage(ask.m_title);
    // A negative number means no page was added, so no line appears.
    if (page >= 0) {
        AddLine(ask.m_title, page);
    }
    EnableAdd();
}

void CDlgPages::OnDelete()
{
    QListWidgetItem* line = m_list->currentItem();
    if (!m_channels || !line) {
        return;
    }
    const int page = line->data(Qt::UserRole).toInt();
    if (page < kFirstDeletable) {
        return;
    }
    // Called while the page still exists in the channel list; the callback is optional.
    if (m_resetPanes) {
        m_resetPanes(page);
    }
    m_channels->RemovePage(page);
    // Deleting a QListWidgetItem also takes it out of its list, so EnableAdd below already counts
    // one line less.
    delete line;
    OnSelect();
    EnableAdd();
}
