/*
 * Shows the event sources in a tree and edits the display format of the selected one. Changing the
 * selection first commits the format field to the source being left, then loads the new source's
 * type texts, bounds and formats into the members, which UpdateData copies to the fields. Apply
 * commits and stays open, OnOK commits and closes. The fields belong to the selected source, so a
 * commit has to come before anything new is loaded.
 */
#include "dialogs/playback/dlg_source_prop.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/format_typed_value.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/src_event.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Integer bounds are kept as reals; one beyond an integer's range is shown at the range's end.
std::int32_t IntegerBound(double value)
{
    // std::clamp passes NaN through, and casting NaN to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping before the cast keeps it defined: 3e9 gives 2147483647. A fraction is cut towards
    // zero, so -2.9 gives -2.
    return std::int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

IEventTypes* RootTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

} // namespace

// Builds a printf format in which each doubled percent sign leaves one: for a real, width 8 and
// decimals 3 give "%8.3f", decimals 2 alone "%.2f", width 6 alone "%6f". Integers and strings use
// only the width, characters and logic values neither. An unknown kind gives an empty text.
std::string CDlgSourceProp::DefaultFormat(int valueKind, int width, int decimals)
{
    const bool hasWidth = width >= 0;
    const bool hasDecimals = decimals >= 0;
    switch (valueKind) {
    case VALUE_DBL:
        if (hasWidth && hasDecimals) {
            return StringFormat("%%%d.%df", width, decimals);
        }
        if (hasDecimals) {
            return StringFormat("%%.%df", decimals);
        }
        return hasWidth ? StringFormat("%%%df", width) : "%f";
    case VALUE_INT:
        return hasWidth ? StringFormat("%%%dd", width) : "%d";
    case VALUE_CHR:
        return "%c";
    case VALUE_STR:
        return hasWidth ? StringFormat("%%%ds", width) : "%s";
    case VALUE_LOG:
        return "%s";
    default:
        return {};
    }
}

CDlgSourceProp::CDlgSourceProp(QWidget* parent)
    : CZnrDialog(kDialogId, "Data sources", parent), m_tree(new QTreeWidget(this)),
      m_ok(MakeButton(kIdOk, "Ok", true)), m_apply(MakeButton(kApplyId, "Apply"))
{
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    auto* fields = new QGridLayout;
    const struct
    {
        const char* label;
        int id;
    } rows[] = {{"Type", kNameId}, {"Description", kDescriptionId}, {"Max", kMaxId},
                {"Min", kMinId},   {"Format", kFormatId},           {"Default format", kDefaultFormatId}};
    int row = 0;
    for (const auto& [label, id] : rows) {
        QLineEdit* edit = MakeEdit(id);
        // Only the format can be typed; the other fields merely show what belongs to the source or
        // its type.
        edit->setReadOnly(id != kFormatId);
        fields->addWidget(MakeLabel(label), row, 0);
        fields->addWidget(edit, row++, 1);
    }
    QPushButton* close = MakeButton(kIdCancel, "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_apply);
    buttons->addWidget(close);
    auto* sides = new QHBoxLayout;
    sides->addWidget(m_tree, 1);
    sides->addLayout(fields, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CZnrDialog::accept);
    connect(close, &QPushButton::clicked, this, &CZnrDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    // textEdited reports typing but not setText, so loading the fields does not come through here;
    // OnSelectionChanging calls OnFormatChanged itself.
    connect(Item<QLineEdit>(kFormatId), &QLineEdit::textEdited, this, [this] { OnFormatChanged(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                OnSelectionChanging(current, previous);
            });
}

bool CDlgSourceProp::OnInitDialog()
{
    if (IZennorith* root = GetZennorith(); root && root->GetDispatcher()) {
        SrcItemTree tree;
        root->GetDispatcher()->FillSourceTree(tree, nullptr, 0);
        // Keeps OnSelectionChanging from running while the tree is filled and its selection
        // cleared.
        const QSignalBlocker quiet(m_tree);
        FillTreeWidget(*m_tree, tree);
        // Starting without a selection means the first choice has no earlier source to commit to.
        m_tree->setCurrentItem(nullptr);
    }
    m_ok->setEnabled(false);
    m_apply->setEnabled(false);
    return CZnrDialog::OnInitDialog();
}

bool CDlgSourceProp::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kNameId), m_name);
    DDX_Text(exchange, Item<QLineEdit>(kDescriptionId), m_description);
    DDX_Text(exchange, Item<QLineEdit>(kMaxId), m_max);
    DDX_Text(exchange, Item<QLineEdit>(kMinId), m_min);
    DDX_Text(exchange, Item<QLineEdit>(kFormatId), m_format);
    DDX_Text(exchange, Item<QLineEdit>(kDefaultFormatId), m_defaultFormat);
    return true;
}

CESrc* CDlgSourceProp::SelectedSource() const
{
    return TreeItemSource(m_tree->currentItem());
}

// The format is stored as typed; values are only ever written with a format that fits them.
void CDlgSourceProp::Commit(CESrc& source)
{
    // UpdateData copies the fields into the members, so the format field must still show this
    // source's format when Commit is called.
    UpdateData(true);
    source.SetFormat(m_format);
}

void CDlgSourceProp::OnSelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The fields still hold the texts of the source being left. Loading the new one first would
    // store the new format in the old source.
    if (CESrc* left = TreeItemSource(previous)) {
        Commit(*left);
        m_apply->setEnabled(false);
        m_ok->setEnabled(false);
        m_modified = false;
    }
    CESrc* source = TreeItemSource(current);
    // An item without a source cannot be selected. The earlier item is restored with signals
    // blocked, or this handler would run again; the fields still match it, as nothing has been
    // loaded yet.
    if (!source) {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(previous);
        return;
    }
    const IEventTypes* types = RootTypes();
    const int type = source->GetEventType();
    const char* name = types ? types->GetName(type) : nullptr;
    const char* description = types ? types->GetDescription(type) : nullptr;
    const char* defaultFormat = types ? types->GetFirstText(type) : nullptr;
    m_name = name ? name : "";
    m_description = description ? description : "";
    FillBounds(*source);
    m_format = source->GetFormat();
    m_defaultFormat = defaultFormat ? defaultFormat : "";
    // A type without a format text gets one built from its record numbers: B is the value kind, C
    // the width and D the decimals.
    if (m_defaultFormat.empty() && types) {
        m_defaultFormat =
            DefaultFormat(types->GetRecordIntB(type), types->GetRecordIntC(type), types->GetRecordIntD(type));
    }
    UpdateData(false);
    OnFormatChanged(); // writing the field counts as a change
}

// Writes the bounds in the source's own format. A source without bounds shows "no data"; one with
// bounds whose kind is neither real nor integer leaves both texts empty.
void CDlgSourceProp::FillBounds(const CESrc& source)
{
    if (!source.HasBounds()) {
        m_min = m_max = "no data";
        return;
    }
    m_min.clear();
    m_max.clear();
    const IEventTypes* types = RootTypes();
    if (!types) {
        return;
    }
    const TypedValueFormat type = TypedValueFormat::Of(*types, source.GetEventType());
    // The value is passed by address, so the variable's type has to match the kind: double here, a
    // 32-bit integer below.
    if (type.valueKind == VALUE_DBL) {
        const double low = source.GetMin();
        const double high = source.GetMax();
        m_min = FormatTypedValue(type, &low, false, source.GetFormat());
        m_max = FormatTypedValue(type, &high, false, source.GetFormat());
    } else if (type.valueKind == VALUE_INT) {
        const std::int32_t low = IntegerBound(source.GetMin());
        const std::int32_t high = IntegerBound(source.GetMax());
        m_min = FormatTypedValue(type, &low, false, source.GetFormat());
        m_max = FormatTypedValue(type, &high, false, source.GetFormat());
    }
}

void CDlgSourceProp::OnFormatChanged()
{
    m_apply->setEnabled(true);
    m_ok->setEnabled(true);
    m_modified = true;
}

void CDlgSourceProp::OnApply()
{
    CESrc* source = SelectedSource();
    if (!source) {
        return;
    }
    Commit(*source);
    m_apply->setEnabled(false);
    m_ok->setEnabled(false);
    m_modified = false;
    // The bounds are written with the source's format, so they are rebuilt after the commit to
    // show the new one.
    FillBounds(*source);
    UpdateData(false);
}

void CDlgSourceProp::OnOK()
{
    // Only the selected source is left to commit; the others got their format when the selection
    // moved off them.
    if (CESrc* source = SelectedSource()) {
        Commit(*source);
    }
    EndDialog(kIdOk);
}
