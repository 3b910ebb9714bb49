/*
 * Edits an indicator's event types and, for a bar, its scale, beside a page that is given the
 * indicator and its dependants. m_indicator is the one the dialog was opened for, while m_current
 * is the one the fields show and the edits here change. SetIndicator switches m_current and has
 * RefreshFields reload the fields from it. Event types reach the indicator as soon as their own
 * dialog is confirmed, whereas scale values wait for Apply or OK.
 */
#include "dialogs/properties/conning_ind_prop.h"

#include "conning/conning_layout_reader.h"
#include "conning/ui/conning_indicators.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "dialogs/control_exchange.h"
#include "dialogs/properties/event_type_dlg.h"
#include "dialogs/properties/prop_conning_view.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// RefreshFields pairs these ids by index with its values array, so both have to keep the order
// maximum, minimum, center, steps.
constexpr int kScaleFields[] = {CConningIndProp::kScaleMaximumId, CConningIndProp::kScaleMinimumId,
                                CConningIndProp::kScaleCenterId, CConningIndProp::kScaleStepsId};

// Null without a root object; RefreshFields then shows no type names and OnEventTypes does
// nothing.
IEventTypes* EventTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

} // namespace

CConningIndProp::CConningIndProp(CConningIndicators* indicator, CChannel* channel, QWidget* parent)
    : CZnrDialog(kDialogId, "Indicator source parameters", parent), m_sheet(new QTabWidget(this)),
      m_page(new CPropConningView)
{
    // The two are taken together or not at all, so OnInitDialog can test m_indicator alone and
    // still hand the page a channel.
    if (indicator && channel) {
        m_indicator = indicator;
        m_channel = channel;
    }
    auto* sources = new QGroupBox(QStringLiteral("Data sources"), this);
    auto* name = MakeEdit(kNameId);
    name->setReadOnly(true);
    auto* types = MakeEdit(kEventTypesId);
    types->setReadOnly(true);
    QPushButton* choose = MakeButton(kEventTypesButtonId, "...");
    auto* placeholder = MakeLabel("", kPlaceholderId);
    // The label is in no layout, so if shown it would lie over the dialog's top left corner.
    placeholder->hide();
    auto* sourceGrid = new QGridLayout(sources);
    sourceGrid->addWidget(MakeLabel("Ind. Name:"), 0, 0);
    sourceGrid->addWidget(name, 0, 1, 1, 2);
    sourceGrid->addWidget(MakeLabel("Event Type:"), 1, 0);
    sourceGrid->addWidget(types, 1, 1);
    sourceGrid->addWidget(choose, 1, 2);
    sourceGrid->addWidget(m_sheet, 2, 0, 1, 3);

    auto* parameters = new QGroupBox(QStringLiteral("Indicator parameters"), this);
    auto* parameterGrid = new QGridLayout(parameters);
    const std::pair<int, const char*> fields[] = {{kScaleMinimumId, "Minimum Value:"},
                                                  {kScaleMaximumId, "Maximum Value:"},
                                                  {kScaleCenterId, "Scale center:"},
                                                  {kScaleStepsId, "Scale steps:"}};
    int row = 0;
    for (const auto& [id, label] : fields) {
        parameterGrid->addWidget(MakeLabel(label), row, 0);
        parameterGrid->addWidget(MakeEdit(id), row++, 1);
        // The scale fields start disabled; RefreshFields enables them once the current indicator
        // has bar properties.
        EnableItem(id, false);
    }
    parameterGrid->setRowStretch(row, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(sources, 1);
    body->addWidget(parameters);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = MakeButton(kIdOk, "OK", true);
    QPushButton* cancel = MakeButton(kIdCancel, "Cancel");
    QPushButton* apply = MakeButton(kApplyId, "Apply");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CConningIndProp::accept);
    connect(cancel, &QPushButton::clicked, this, &CConningIndProp::reject);
    connect(apply, &QPushButton::clicked, this, &CConningIndProp::OnApply);
    connect(choose, &QPushButton::clicked, this, &CConningIndProp::OnEventTypes);
}

CConningIndProp::~CConningIndProp() = default;

// The list given to the page begins with the indicator itself, followed by its dependants. The
// page has its owner, channel and indicators before Start runs, and the tab widget becomes its
// parent in addTab. Without an indicator the page starts with none and the fields are cleared.
bool CConningIndProp::OnInitDialog()
{
    if (m_indicator) {
        std::vector<CConningIndicators*> shown{m_indicator};
        shown.insert(shown.end(), m_indicator->GetDependants().begin(), m_indicator->GetDependants().end());
        setWindowTitle(FromCp1252(m_indicator->GetKindTitle()));
        m_page->SetOwner(this);
        m_page->SetChannel(m_channel);
        m_page->AddIndicators(shown);
    }
    m_sheet->addTab(m_page, m_page->windowTitle());
    // There is a single tab, so its bar would offer no choice.
    m_sheet->tabBar()->hide();
    m_page->Start();
    // The fields show the indicator the dialog was opened for until the page's selection moves.
    SetIndicator(m_indicator);
    return true;
}

void CConningIndProp::SetIndicator(CConningIndicators* indicator)
{
    m_current = indicator;
    Item<QLineEdit>(kNameId)->setText(indicator ? FromCp1252(indicator->GetName()) : QString());
    RefreshFields();
}

// Rebuilds both the event type text and m_events, a separate copy of the current indicator's
// events. With no indicator or a group, both end up empty and the event type controls are
// disabled. A type without a name still takes its place between the commas: "A", no name and "B"
// give "A, , B".
void CConningIndProp::RefreshFields()
{
    const bool typed = m_current && m_current->GetKind() != kKindGroup;
    EnableItem(kEventTypesId, typed);
    EnableItem(kEventTypesButtonId, typed);
    std::string text;
    m_events.RemoveAll();
    if (typed) {
        const IEventTypes* types = EventTypes();
        for (const IndEvent& event : m_current->GetEvents()) {
            const char* name = types ? types->GetName(event.GetEventType()) : nullptr;
            text += (text.empty() ? "" : ", ") + std::string(name ? name : "");
            m_events.AddCopy(event);
        }
    }
    Item<QLineEdit>(kEventTypesId)->setText(FromCp1252(text));

    const bool bar = m_current && m_current->GetKind() == kKindBar;
    const ConningRecord record = bar ? m_current->GetProperties() : ConningRecord{};
    // properties points into record, so record has to live until the loop below is done. It is
    // null when record holds no BAR_PROPERTIES; the fields are then blank and disabled and do not
    // show 0.
    const auto* properties = std::get_if<BAR_PROPERTIES>(&record);
    const std::int32_t values[] = {
        properties ? properties->scaleRangeMax : 0, properties ? properties->scaleRangeMin : 0,
        properties ? properties->scaleCenter : 0, properties ? properties->scaleSteps : 0};
    for (std::size_t i = 0; i < std::size(kScaleFields); ++i) {
        Item<QLineEdit>(kScaleFields[i])->setText(properties ? QString::number(values[i]) : QString());
        EnableItem(kScaleFields[i], properties != nullptr);
    }
}

// The type dialog works on a copy, so cancelling it leaves the indicator alone. On OK the copy
// replaces the indicator's list, and only then are the fields and the page's tree rebuilt, as both
// show the new events.
void CConningIndProp::OnEventTypes()
{
    IEventTypes* types = EventTypes();
    if (!m_current || !types) {
        return;
    }
    IndEventList edited;
    edited.CopyFrom(m_current->GetEvents());
    CEventTypeDlg dialog(this, &edited, *types);
    if (dialog.DoModal() != kIdOk) {
        return;
    }
    m_current->GetEventList().CopyFrom(edited);
    RefreshFields();
    m_page->RebuildTree();
}

// Checks the four scale fields and writes them together, so a refused value leaves the bar's
// properties unchanged. The first bad field gets a message and the focus, and the result is false.
// An indicator that is not a bar has no scale to write and counts as success.
bool CConningIndProp::ApplyScale()
{
    if (!m_current || m_current->GetKind() != kKindBar) {
        return true;
    }
    const auto refuse = [&](int field, const char* message) {
        AppMessageBox(message, MessageIcon::Error);
        GetDlgItem(field)->setFocus();
        return false;
    };
    const std::optional<int> maximum = FieldInt(*Item<QLineEdit>(kScaleMaximumId));
    if (!maximum) {
        return refuse(kScaleMaximumId, "Incorrect 'Scale Maximum' value.");
    }
    const std::optional<int> minimum = FieldInt(*Item<QLineEdit>(kScaleMinimumId));
    if (!minimum) {
        return refuse(kScaleMinimumId, "Incorrect 'Scale Minimum' value.");
    }
    // A bar whose range is empty would divide by zero.
    if (*maximum == *minimum) {
        return refuse(kScaleMaximumId, "Incorrect 'Scale Maximum' value.");
    }
    // The scale may run upside down, with the maximum below the minimum. For a maximum of 0, a
    // minimum of 100 and a center of 50 the first test fails, as 100 <= 50 is false, but the
    // second holds, as 0 < 50 < 100.
    const std::optional<int> center = FieldInt(*Item<QLineEdit>(kScaleCenterId));
    const bool inside = center && ((*minimum <= *center && *center <= *maximum) ||
                                   (*maximum < *center && *center < *minimum));
    if (!inside) {
        return refuse(kScaleCenterId, "Incorrect 'Scale Center' value.");
    }
    const std::optional<int> steps = FieldInt(*Item<QLineEdit>(kScaleStepsId));
    // More steps than the largest bar has pixels could never be told apart.
    if (!steps || *steps < 1 || *steps > kMaxLayoutPixels) {
        return refuse(kScaleStepsId, "Incorrect 'Scale Steps' value.");
    }
    // The record is read whole, changed in its four scale fields and set again, so the other bar
    // properties keep their values.
    ConningRecord record = m_current->GetProperties();
    if (auto* properties = std::get_if<BAR_PROPERTIES>(&record)) {
        properties->scaleRangeMax = *maximum;
        properties->scaleRangeMin = *minimum;
        properties->scaleCenter = *center;
        properties->scaleSteps = *steps;
        m_current->SetProperties(record, true);
    }
    return true;
}

void CConningIndProp::OnApply()
{
    ApplyScale();
    m_page->Apply();
}

void CConningIndProp::OnOK()
{
    OnApply();
    EndDialog(kIdOk);
}
