/*
 * Lets the user choose among VDB rows that share a file identifier, a vessel identifier and a
 * number. m_current is both input and result: it names the first row when the dialog opens,
 * FindNext supplies the others, and each change of selection then overwrites it. Every list item
 * carries the address of its row, so the rows must stay where they are while the dialog is open.
 */
#include "dialogs/dlg_select_stored_db_config.h"

#include "core/ivdb_list.h"
#include "platform/codepage.h"

#include <QDateTime>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>

// The time is the last write of configuration.znr in the row's directory. When it cannot be read,
// the brackets stay empty, as in "() name".
std::string CDlgSelectStoredDbConfig::RowText(const CVdbInfo& row)
{
    std::string when;
    std::error_code ec;
    const auto written =
        std::filesystem::last_write_time(std::filesystem::path(row.directory) / "configuration.znr", ec);
    if (!ec) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::file_clock::to_sys(written).time_since_epoch());
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(since.count());
        const QLocale locale = QLocale::system();
        // The locale's time with seconds, without its time zone.
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // Removes a run of "t" standing as its own word, with the blanks before it: "HH:mm:ss t"
        // becomes "HH:mm:ss".
        timeFormat.remove(QRegularExpression("\\s*\\bt+\\b"));
        when = ToCp1252(locale.toString(local.date(), QLocale::ShortFormat) + " " +
                        locale.toString(local.time(), timeFormat.trimmed()));
    }
    return "(" + when + ") " + row.name;
}

CDlgSelectStoredDbConfig::CDlgSelectStoredDbConfig(QWidget* parent)
    : CZnrDialog(kDialogId, "Select stored database configuration", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    // Items are ordered by their text, not in FindNext order, so a row is found through its item
    // data, never through its position.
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
        auto* item = new QListWidgetItem(FromCp1252(RowText(*row)));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row)));
        m_list->addItem(item);
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    // Called directly because no signal comes when nothing was selected. It sets m_current to null
    // and disables OK until the user picks a row.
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
    if (m_current) {
        EndDialog(kIdOk);
    }
}
