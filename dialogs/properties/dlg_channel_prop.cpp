/*
 * Builds a tabbed form for one channel and carries its settings to the pages and back. On opening,
 * the set of pages is chosen first, then the pages are filled and added as tabs, and last a start
 * tab is picked; m_shown, the record of that choice, steers the later steps. Saving runs in two
 * stages: the exchange brings the controls into the members of the dialog and its pages, and only
 * when that succeeds does OnApply write to the channel and refresh its window. The channel must be
 * set before the dialog opens, since the page choice and the source table are read from it.
 */
#include "dialogs/properties/dlg_channel_prop.h"

#include "channels/ch_text_file.h"
#include "channels/channel.h"
#include "channels/channels_file.h"
#include "channels/ichannel_properties.h"
#include "channels/ichild_frame.h"
#include "channels/ui/base_wnd.h"
#include "conning/ui/conning_display.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "dialogs/properties/prop_conning_view.h"
#include "dialogs/properties/prop_digit_view.h"
#include "dialogs/properties/prop_graph_view.h"
#include "dialogs/properties/prop_multy_graph_view.h"
#include "dialogs/properties/prop_string_view_ex.h"
#include "dialogs/properties/prop_switch_view.h"
#include "dialogs/properties/prop_text_view.h"
#include "dialogs/typed_name.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/frame/child_wnd.h"
#include "shell/system_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CDlgChannelProp::CDlgChannelProp(QWidget* parent)
    : CZnrDialog(kDialogId, "Channel Properties", parent), m_graph(new CPropGraphView(this)),
      m_text(new CPropTextView(this)), m_switch(new CPropSwitchView(this)), m_digit(new CPropDigitView(this)),
      m_multiGraph(new CPropMultyGraphView(this)), m_string(new CPropStringViewEx(this)),
      m_conning(new CPropConningView(this)), m_sheet(new QTabWidget(this)), m_sources(new CExtListCtrl(this))
{
    // Qt shows child widgets together with their parent unless they were hidden explicitly.
    // Without this loop a page that is not added to the sheet would appear on top of the dialog's
    // own controls.
    for (QWidget* page : std::initializer_list<QWidget*>{m_graph, m_text, m_switch, m_digit, m_multiGraph,
                                                         m_string, m_conning}) {
        page->hide();
    }
    m_sheet->setObjectName("sheet");
    m_sheet->setFocusPolicy(Qt::TabFocus);
    m_sources->setObjectName("1055");
    m_sources->setRootIsDecorated(false);
    m_sources->header()->setSectionsClickable(false);
    m_sources->setColumnCount(5);
    m_sources->setHeaderLabels({"ch", "main channel", "sub channel", "index", "type"});
    m_sources->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    QLineEdit* defaultName = MakeEdit(1048);
    defaultName->setReadOnly(true);
    QLabel* placeholder = MakeLabel("", 1054);
    placeholder->hide();

    auto* names = new QGridLayout;
    names->addWidget(MakeLabel("Default name"), 0, 0);
    names->addWidget(defaultName, 0, 1);
    names->addWidget(MakeLabel("Name"), 1, 0);
    names->addWidget(MakeEdit(1044, kStoredNameLength), 1, 1);
    names->addWidget(MakeButton(1002, "Restore default name"), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = MakeButton(kIdOk, "OK", true);
    QPushButton* cancel = MakeButton(kIdCancel, "Cancel");
    QPushButton* apply = MakeButton(3, "Apply");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    // No help is shipped: the button is not offered.
    QPushButton* help = MakeButton(4, "Help");
    help->hide();
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(m_sources);
    layout->addWidget(placeholder);
    layout->addWidget(m_sheet, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CDlgChannelProp::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgChannelProp::reject);
    // The result of OnApply is dropped, because the dialog stays open whether or not the values
    // were accepted.
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(Item<QPushButton>(1002), &QPushButton::clicked, this, &CDlgChannelProp::OnRestoreDefaultName);
}

// The channel keeps its page between openings: it goes back without a parent.
CDlgChannelProp::~CDlgChannelProp()
{
    // Removing a tab does not delete its widget, but the widget would still be a descendant of the
    // dialog and be destroyed with it. Clearing the parent prevents that, and it must happen
    // before the base class destructor deletes the children.
    if (m_extraWidget) {
        m_sheet->removeTab(m_sheet->indexOf(m_extraWidget));
        m_extraWidget->hide();
        m_extraWidget->setParent(nullptr);
    }
    // This pairs with GetPropertyPage in ChoosePages. A page that was already given back there has
    // left m_extra null, so it is not released twice.
    if (m_extra && m_channel) {
        m_channel->ReleasePropertyPage();
    }
}

QWidget* CDlgChannelProp::GetPage(ChannelPropPage page) const
{
    // A page that was not chosen still exists as a widget, so the choice is tested before the
    // pointer is handed out. ChooseStartPage relies on the null.
    if (!m_shown.Shows(page)) {
        return nullptr;
    }
    switch (page) {
    case ChannelPropPage::Text:
        return m_text;
    case ChannelPropPage::Graph:
        return m_graph;
    case ChannelPropPage::Switch:
        return m_switch;
    case ChannelPropPage::Digit:
        return m_digit;
    case ChannelPropPage::MultiGraph:
        return m_multiGraph;
    case ChannelPropPage::String:
        return m_string;
    case ChannelPropPage::Conning:
        return m_conning;
    case ChannelPropPage::Extra:
        return m_extraWidget;
    default:
        return nullptr;
    }
}

bool CDlgChannelProp::OnInitDialog()
{
    // Without a channel there is nothing to edit, so the dialog ends as cancelled before a page is
    // touched.
    if (!m_channel) {
        EndDialog(kIdCancel);
        return false;
    }
    // The order matters: ChoosePages fills m_shown, AddPages reads it to build the tabs, and
    // ChooseStartPage can select only a tab that is already in the sheet.
    ChoosePages();
    AddPages();
    ChooseStartPage();
    // The names are edited as copies; the channel keeps its own name until OnApply.
    m_name = m_channel->GetName();
    m_defaultName = m_channel->GetDefaultName();
    IZennorith* root = GetZennorith();
    const IChannelTypes* types = root ? root->GetChannelTypes() : nullptr;
    // A static-graph channel lists no sources.
    const int staticType = types ? types->FindType("STATIC") : 0;
    // A staticType of 0 means that the type table is missing or gave no key for "STATIC". The
    // sources are then listed whatever the channel's type is.
    if (staticType == 0 || staticType != m_channel->GetTypeKey()) {
        FillSources();
    }
    // Comes last, so that the controls are loaded from the names just read.
    UpdateData(false);
    return true;
}

void CDlgChannelProp::ChoosePages()
{
    IZennorith* root = GetZennorith();
    IChannelTypes* types = root ? root->GetChannelTypes() : nullptr;
    const int type = m_channel->GetTypeKey();
    // Without a type table the flags are 0 and no string view is supported; the choice then rests
    // on the conning module and the channel's own page.
    const int flags = types ? types->GetFlags(type) : 0;
    const bool strings = types && types->SupportsView(type, 5);
    const bool conning = root && root->FindModule("CONNING");
    m_extra = m_channel->GetPropertyPage();
    m_extraWidget = dynamic_cast<QWidget*>(m_extra);
    // A property page that is not a widget cannot become a tab. It is given back at once and
    // m_extra is cleared, so the destructor does not release it again.
    if (m_extra && !m_extraWidget) {
        m_channel->ReleasePropertyPage();
        m_extra = nullptr;
    }
    m_shown = ChooseChannelPropPages(flags, strings, conning, m_extraWidget != nullptr);
}

void CDlgChannelProp::AddPages()
{
    // The settings are read once, and each shown value page gets its part as a copy. Typing in a
    // page therefore does not touch the channel's settings until StorePages writes them back.
    const ChannelPropValues values = LoadChannelPropValues(m_channel->GetPageState().settings);
    const auto add = [this](QWidget* page, const QString& title) { m_sheet->addTab(page, title); };
    if (m_shown.text) {
        m_text->m_values = values.text;
        add(m_text, m_text->title());
    }
    if (m_shown.graph) {
        m_graph->m_values = values.graph;
        add(m_graph, m_graph->title());
    }
    if (m_shown.switchView) {
        m_switch->m_values = values.switchView;
        m_switch->m_channel = m_channel;
        add(m_switch, m_switch->title());
    }
    if (m_shown.digit) {
        m_digit->m_values = values.digit;
        add(m_digit, m_digit->title());
    }
    // This page gets the channel itself instead of a part of the loaded values, and StorePages
    // collects nothing from it.
    if (m_shown.multiGraph) {
        m_multiGraph->m_channel = m_channel;
        add(m_multiGraph, m_multiGraph->title());
    }
    if (m_shown.string) {
        m_string->m_values = values.string.digit;
        // The longest string size belongs to the text file channel and not to the page settings,
        // so it is read separately here and written separately in StorePages. For another kind of
        // channel the page keeps its own initial value.
        if (const auto* textFile = dynamic_cast<const CChTextFile*>(m_channel)) {
            m_string->m_maxStringSize = textFile->GetMaxStringSize();
        }
        add(m_string, m_string->title());
    }
    if (m_shown.conning) {
        m_conning->SetChannel(m_channel);
        // The private object is first taken as an IConningDisplay and then narrowed to the
        // concrete display. If it is null or another implementation, the cast gives null and the
        // page is added without indicators.
        if (auto* display = dynamic_cast<CConningDisplay*>(
                static_cast<IConningDisplay*>(m_channel->GetPrivateObject()))) {
            std::vector<CConningIndicators*> indicators;
            for (const auto& indicator : display->Indicators()) {
                // Only plain pointers are passed on; the display goes on owning the indicators.
                indicators.push_back(indicator.get());
            }
            m_conning->AddIndicators(indicators);
        }
        add(m_conning, m_conning->windowTitle());
    }
    if (m_shown.extra) {
        add(m_extraWidget, m_extraWidget->windowTitle());
        // The flag is false here, when the page is put into the sheet, and true in StorePages,
        // when the user applies.
        m_channel->TestPropertyPage(m_extra, false);
    }
}

void CDlgChannelProp::ChooseStartPage()
{
    IZennorith* root = GetZennorith();
    const IViewClasses* views = root ? root->GetViewClasses() : nullptr;
    // Leaving early keeps the first tab current, which is what QTabWidget selects by itself.
    if (!m_channel->HasWindow() || !views) {
        return;
    }
    // The channel's view kind serves as a row number in the table of view classes, so it is
    // checked against the table's size before the lookup.
    const int row = m_channel->GetViewKind();
    if (row < 0 || row >= views->GetCount()) {
        return;
    }
    // GetPage returns null for a page that is not in the sheet, and the current tab then stays.
    if (QWidget* page = GetPage(StartChannelPropPage(views->GetKind(row), m_shown))) {
        m_sheet->setCurrentWidget(page);
    }
}

void CDlgChannelProp::FillSources()
{
    // The table is rebuilt from nothing, because OnApply calls this again after the conning page
    // was applied.
    m_sources->clear();
    IZennorith* root = GetZennorith();
    CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    for (const CESrc* source : m_channel->GetEvents()) {
        if (!source) {
            continue;
        }
        const CSourceAddress a = source->GetAddress();
        const char* typeName = types ? types->GetName(a.eventType) : nullptr;
        // Constructing the item with the tree as parent appends it and makes the tree its owner.
        auto* row = new QTreeWidgetItem(m_sources);
        // The first column joins both source numbers: main source 3 with sub source 1 reads "3,1".
        row->setText(0, QString("%1,%2").arg(a.mainSource).arg(a.subSource));
        row->setTextAlignment(0, Qt::AlignCenter);
        // Without a dispatcher the three name columns stay blank, while the numbers and the type
        // are still filled in.
        if (dispatcher) {
            row->setText(1, FromCp1252(dispatcher->GetMainName(a.mainSource)));
            row->setText(2, FromCp1252(dispatcher->GetSubName(a.mainSource, a.subSource)));
            row->setText(3, FromCp1252(dispatcher->GetIndexName(a.mainSource, a.subSource, a.index)));
        }
        row->setText(4, FromCp1252(typeName ? typeName : ""));
    }
}

void CDlgChannelProp::SizeSourceColumns()
{
    // One caption height is kept free, and the rest is split into thirteenths: one for the first
    // column and three for each of the other four. With 650 pixels left, the columns get 50 and
    // four times 150, which uses up all 650. The integer division can leave a few pixels over.
    const int width = m_sources->viewport()->width() - GetSystemMetrics().captionHeight;
    m_sources->setColumnWidth(0, width / 13);
    for (int column = 1; column < 5; ++column) {
        m_sources->setColumnWidth(column, 3 * width / 13);
    }
}

std::vector<CPropViewPage*> CDlgChannelProp::ExchangedPages() const
{
    std::vector<CPropViewPage*> pages;
    const std::pair<bool, CPropViewPage*> order[] = {{m_shown.graph, m_graph},
                                                     {m_shown.text, m_text},
                                                     {m_shown.switchView, m_switch},
                                                     {m_shown.digit, m_digit},
                                                     {m_shown.string, m_string}};
    for (const auto& [shown, page] : order) {
        // A page that has not started is left out, so the exchange does not alter the values
        // AddPages gave it, and StorePages still has them to write.
        if (shown && page->IsStarted()) {
            pages.push_back(page);
        }
    }
    return pages;
}

bool CDlgChannelProp::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(1048), m_defaultName);
    DDX_Text(exchange, Item<QLineEdit>(1044), m_name);
    // The loop stops at the first page that refuses. Pages before it have already saved into their
    // own members, but the channel is still untouched, since it is written only in OnApply.
    for (CPropViewPage* page : ExchangedPages()) {
        if (!page->UpdateData(exchange == DataExchange::Save)) {
            ShowRefusedField(page);
            return false;
        }
    }
    // The selected source's line width is checked before anything is applied.
    if (exchange == DataExchange::Save && m_shown.multiGraph && !m_multiGraph->CheckSelected()) {
        ShowRefusedField(m_multiGraph);
        return false;
    }
    return true;
}

// The refused field may lie on a page behind another tab.
void CDlgChannelProp::ShowRefusedField(QWidget* page)
{
    // The tab is changed first so that the field is visible when it takes the focus.
    m_sheet->setCurrentWidget(page);
    // QWidget::focusWidget gives the child that last asked for the focus within this page, even
    // while the focus is elsewhere. It may be null, and then only the tab changes.
    if (QWidget* field = page->focusWidget()) {
        field->setFocus();
    }
}

bool CDlgChannelProp::OnApply()
{
    // The name is checked here, not in the exchange, so that "Restore default name" mends a blank one.
    if (!m_channel || !UpdateData(true)) {
        return false;
    }
    auto* name = Item<QLineEdit>(1044);
    if (!TakeTypedName(name->text(), "channel name", m_name)) {
        name->setFocus();
        return false;
    }
    // Set once the checks have passed and before the first change, and not reset afterwards, so a
    // later Cancel still reports the earlier Apply.
    m_applied = true;
    // These pages run their own apply step on top of the shared storing. The switch page takes
    // part in both, as StorePages also copies its values.
    if (m_shown.multiGraph) {
        m_multiGraph->OnApply();
    }
    if (m_shown.switchView) {
        m_switch->OnApply();
    }
    if (m_shown.conning) {
        m_conning->Apply();
        // The source table is filled again so that it shows the channel's events as they are after
        // the conning page's step.
        FillSources();
    }
    // Must be worked out before SetName, because afterwards the two names no longer differ.
    // RefreshWindow needs the answer to decide about the frame's title.
    const bool renamed = m_name != m_channel->GetName();
    if (renamed) {
        m_channel->SetName(m_name);
    }
    StorePages();
    RefreshWindow(renamed);
    return true;
}

void CDlgChannelProp::StorePages()
{
    ChannelPropValues values;
    values.text = m_text->m_values;
    values.graph = m_graph->m_values;
    values.switchView = m_switch->m_values;
    values.digit = m_digit->m_values;
    values.string.digit = m_string->m_values;
    // The values are collected from hidden pages too, but those were never loaded from this
    // channel. That is why m_shown goes along with them.
    StoreChannelPropValues(values, m_shown, m_channel->GetPageState().settings);
    if (auto* textFile = dynamic_cast<CChTextFile*>(m_channel); textFile && m_shown.string) {
        textFile->SetMaxStringSize(m_string->m_maxStringSize);
    }
    if (m_shown.extra) {
        m_channel->TestPropertyPage(m_extra, true);
    }
}

void CDlgChannelProp::RefreshWindow(bool renamed)
{
    IChildFrame* frame = m_channel->GetFrame();
    // A channel without a window has nothing to refresh; its stored settings stay as written.
    if (!frame) {
        return;
    }
    if (renamed) {
        frame->SetTitle(m_channel->GetName());
    }
    frame->FitToView();
    if (auto* child = dynamic_cast<CChildWnd*>(frame); child && child->GetView()) {
        CBaseWnd* view = child->GetView();
        // The layout is recalculated before repaint, which draws at once, so the new settings are
        // already in effect when the view is drawn.
        view->RecalcLayout();
        view->repaint();
    }
}

void CDlgChannelProp::showEvent(QShowEvent* event)
{
    CZnrDialog::showEvent(event);
    // The widths are taken from the viewport, which has its laid-out size only when the dialog is
    // shown; in OnInitDialog it would be too early. KeepColumnProportions follows, when the
    // columns have their intended widths.
    SizeSourceColumns();
    m_sources->KeepColumnProportions();
}

void CDlgChannelProp::OnOK()
{
    // A refused field or channel name leaves the dialog open with the typed text still in place.
    if (UpdateData(true) && OnApply()) {
        EndDialog(kIdOk);
    }
}

void CDlgChannelProp::OnRestoreDefaultName()
{
    // The fields are saved first because the load two lines below rewrites them all, and unsaved
    // typing would be lost. If a field is refused, the name is not restored. The channel itself is
    // renamed only by a later Apply or OK.
    if (UpdateData(true)) {
        m_name = m_defaultName;
        UpdateData(false);
    }
}
