/*
 * Lists candidate VDB rows and returns the chosen one through m_current. That member has two
 * roles: at the start it is the head of the FindNext chain that fills the list, and afterwards it
 * follows the selection, null when nothing is selected. The items carry raw row pointers, so the
 * VDB list must keep those rows in place while the dialog is open.
 */
#include "dialogs/store/dlg_select_stored_db_config.h"

#include "core/ivdb_list.h"
#include "platform/codepage.h"

#include <QDateTime>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

QString CDlgSelectStoredDbConfig::RowText(const std::string& name, std::int64_t changed)
{
    QString when;
    if (changed != 0) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(changed);
        const QLocale locale = QLocale::system();
        // The locale's time with seconds, without its time zone.
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // Removes the zone specifier with the blanks before it: "HH:mm:ss t" becomes "HH:mm:ss".
        timeFormat.remove(QRegularExpression("\\s*\\bt+\\b"));
        when = locale.toString(local.date(), QLocale::ShortFormat) + ' ' +
               locale.toString(local.time(), timeFormat.trimmed());
    }
    // A time of 0 leaves the brackets empty, as in "() name".
    return '(' + when + ") " + FromCp1252(name);
}

CDlgSelectStoredDbConfig::CDlgSelectStoredDbConfig(QWidget* parent)
    : CZnrDialog(kDialogId, "Select stored database configuration", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    // Items sort by their text, which begins with the bracketed date, so a position in the list
    // says nothing about the FindNext order; the row has to be read from the item.
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(360, 160);
    layout->addWidget(m_list);
    layout->addLayout(MakeOkCancel());
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
}

bool CDlgSelectStoredDbConfig::OnInitDialog()
{
    for (const CVdbInfo* row = m_current; row && m_vdbList;
         row = m_vdbList->FindNext(m_fileIdentifier, m_vesselIdentifier, m_number, row)) {
        auto* item = new QListWidgetItem(RowText(row->name, m_vdbList->IsVdbDirectory(row)));
        // OnSelectionChanged turns this number back into the row pointer, so both places have to
        // use quintptr.
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row)));
        m_list->addItem(item);
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    // Needed because m_current still holds the first candidate and clearing an empty selection
    // emits no signal; the call sets it to null and disables OK.
    OnSelectionChanged();
    return CZnrDialog::OnInitDialog();
}

void CDlgSelectStoredDbConfig::OnSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    m_current =
        selected.isEmpty()
            ? nullptr
            : reinterpret_cast<const CVdbInfo*>(selected.front()->data(Qt::UserRole).value<quintptr>());
    EnableItem(kIdOk, m_current != nullptr);
}

void CDlgSelectStoredDbConfig::OnOK()
{
    // An OK without a selection is ignored, even if it does not come from the disabled button.
    if (m_current) {
        EndDialog(kIdOk);
    }
}
