/*
 * Lets the user pick entries in two lists, where a selected line means that the entry is shown.
 * exec fills the lists from the channel and the filter through OnInitDialog, and accept reads both
 * back and hands them to ApplyFilterLists. Until then only the selection changes, so Cancel leaves
 * the filter as it was.
 */
#include "channels/ui/dlg_filter_messages.h"

#include "core/izennorith.h"
#include "platform/codepage.h"
#include "shell/dialog_units.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kKeyRole = Qt::UserRole;

template <typename Widget> Widget* Place(Widget* widget, int id, QRect units, QSize base)
{
    // The id becomes the object name by which OnInitDialog finds the widget; 0 is for widgets that
    // nobody looks up.
    if (id != 0) {
        widget->setObjectName(QString::number(id));
    }
    widget->setGeometry(MapDialogRect(units, base));
    return widget;
}

void Fill(QListWidget* list, const std::vector<FilterEntry>& entries)
{
    list->clear();
    for (const FilterEntry& entry : entries) {
        auto* item = new QListWidgetItem(FromCp1252(entry.text), list);
        // The key travels with the line, so that Read can return it together with the text and the
        // selection.
        item->setData(kKeyRole, entry.key);
        item->setSelected(entry.selected);
    }
}

std::vector<FilterEntry> Read(const QListWidget* list)
{
    std::vector<FilterEntry> entries;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        entries.push_back({ToCp1252(item->text()), item->data(kKeyRole).toInt(), item->isSelected()});
    }
    return entries;
}

} // namespace

CDlgFilterMessages::CDlgFilterMessages(QWidget* parent) : QDialog(parent)
{
    setObjectName("354");
    setWindowTitle("Filter Messages");
    setFont(DialogFont("MS Sans Serif", 8));
    // The base units come from the font, so the font has to be set before anything is measured or
    // placed.
    const QSize base = DialogBaseUnits(font());
    setFixedSize(MapDialogRect(QRect(0, 0, 258, 231), base).size());

    auto* ok = Place(new QPushButton("OK", this), 1, {7, 210, 50, 14}, base);
    ok->setDefault(true);
    auto* cancel = Place(new QPushButton("Cancel", this), 2, {65, 210, 50, 14}, base);
    Place(new QLabel("AIS message types", this), 1392, {7, 11, 61, 8}, base);
    m_typeList = Place(new QListWidget(this), 1382, {7, 25, 119, 152}, base);
    auto* showTypes = Place(new QPushButton("Show All", this), 1384, {7, 182, 50, 14}, base);
    auto* ignoreTypes = Place(new QPushButton("Ignore All", this), 1385, {63, 182, 50, 14}, base);
    Place(new QLabel("Ships' names/MMSI", this), 0, {132, 11, 64, 8}, base);
    m_indexList = Place(new QListWidget(this), 1383, {132, 25, 119, 152}, base);
    auto* showIndexes = Place(new QPushButton("Show All", this), 1386, {132, 182, 50, 14}, base);
    auto* ignoreIndexes = Place(new QPushButton("Ignore All", this), 1387, {188, 182, 50, 14}, base);
    for (QListWidget* list : {m_typeList, m_indexList}) {
        // Fill selects the lines one by one; in Qt's default single selection each selected line
        // would clear the one before.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(showTypes, &QPushButton::clicked, m_typeList, &QListWidget::selectAll);
    connect(ignoreTypes, &QPushButton::clicked, m_typeList, &QListWidget::clearSelection);
    connect(showIndexes, &QPushButton::clicked, m_indexList, &QListWidget::selectAll);
    connect(ignoreIndexes, &QPushButton::clicked, m_indexList, &QListWidget::clearSelection);
}

void CDlgFilterMessages::OnInitDialog()
{
    // Without a channel or a filter both lists stay empty. Running this again adds no duplicates,
    // as Fill clears each list first.
    if (channel && filter) {
        IZennorith* root = GetZennorith();
        const FilterLists lists = BuildFilterLists(*channel, *filter, root ? root->GetEventTypes() : nullptr);
        Fill(m_typeList, lists.types);
        Fill(m_indexList, lists.indexes);
    }
    // Each id here must be one that the constructor gave to Place, as findChild returns null for
    // an unknown name. With a mask of 2 the right list and its buttons are greyed and the left
    // ones stay usable; a greyed list is still filled, and read back on OK.
    for (const char* id : {"1383", "1386", "1387"}) {
        findChild<QWidget*>(id)->setEnabled((listMask & 1) != 0);
    }
    for (const char* id : {"1382", "1384", "1385"}) {
        findChild<QWidget*>(id)->setEnabled((listMask & 2) != 0);
    }
    if (valuesMode) {
        setWindowTitle("Filter values");
        findChild<QLabel*>("1392")->setText("AIS values");
    }
}

int CDlgFilterMessages::exec()
{
    // Only exec fills the lists, so a dialog opened with show or open needs OnInitDialog called
    // first.
    OnInitDialog();
    return QDialog::exec();
}

void CDlgFilterMessages::accept()
{
    if (filter) {
        ApplyFilterLists({Read(m_typeList), Read(m_indexList)}, *filter);
    }
    QDialog::accept();
}
