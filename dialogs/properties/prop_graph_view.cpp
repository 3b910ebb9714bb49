/*
 * Edits GraphPageValues through number fields, a check box, a font picker and seven colour
 * pickers. kPickers, m_pickers and Fields share one order, so an index means the same colour in
 * all three. Any picker signal reads all pickers into the values and then redraws them all,
 * because the background and text colours each appear on two pickers. DoDataExchange moves the
 * whole set and stops at the first number that fails.
 */
#include "dialogs/properties/prop_graph_view.h"

#include "dialogs/control_exchange.h"
#include "dialogs/properties/dlg_buff_size.h"
#include "dialogs/znr_dialog.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/font_picker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kBackground = 0;
constexpr int kText = 1;

struct PickerRow
{
    int id;
    const char* text;
};
// The order must match Fields: row 2, the grid colour, edits v.grid. Reordering one without the
// other would swap colours silently.
constexpr PickerRow kPickers[7] = {{1062, "Bg color"},       {1063, "Text color"}, {1066, "Grid color"},
                                   {1070, "Graph bg color"}, {1065, "Data color"}, {1068, "Absent color"},
                                   {1069, "Data color 2"}};

} // namespace

CPropGraphView::CPropGraphView(QWidget* parent) : CPropViewPage(kPageId, "Graph view", parent)
{
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("Buffer size"), 0, 0);
    fields->addWidget(MakeEdit(1057), 0, 1);
    fields->addWidget(MakeLabel("val."), 0, 2);
    fields->addWidget(MakeLabel("Y-axis range"), 1, 0);
    fields->addWidget(MakeEdit(1059), 1, 1);
    fields->addWidget(MakeEdit(1058), 1, 2);
    fields->addWidget(MakeLabel("Line width"), 2, 0);
    fields->addWidget(MakeEdit(1105), 2, 1);
    fields->addWidget(MakeCheck(1104, "Hatch absent"), 3, 0, 1, 2);
    auto* colours = new QGridLayout;
    for (std::size_t i = 0; i < m_pickers.size(); ++i) {
        CColorPicker* picker = MakeColorPicker(kPickers[i].id, kPickers[i].text);
        // The text picker's palette sets its caption colour, the others' their face colour;
        // ReadPickers reads back the matching one.
        picker->SetSelectionTarget(i == kText ? CColorPicker::kTextColor : CColorPicker::kColor);
        picker->SetTrackSelection(true);
        for (auto signal : {&CColorPicker::SelChange, &CColorPicker::SelEndOk, &CColorPicker::SelEndCancel}) {
            connect(picker, signal, this, [this] {
                ReadPickers();
                ShowPickers();
            });
        }
        m_pickers[i] = picker;
        // Two pickers to a row: index 5 lands in row 2, column 1, and index 6 in row 3, which
        // leaves row 4 for the font.
        colours->addWidget(picker, int(i / 2), int(i % 2));
    }
    colours->addWidget(MakeFontPicker(1067, "Font"), 4, 0, 1, 2);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(colours);
    page->addLayout(MakeDefaultButtons());
    page->addStretch();
}

// The pointers lead into m_values, so writing through them changes the page's values directly.
std::array<COLORREF*, 7> CPropGraphView::Fields()
{
    GraphPageValues& v = m_values;
    return {&v.background, &v.text, &v.grid, &v.graphBackground, &v.data, &v.absent, &v.secondData};
}

bool CPropGraphView::DoDataExchange(DataExchange exchange)
{
    GraphPageValues& v = m_values;
    if (!DDX_Int(exchange, Item<QLineEdit>(1057), v.bufferSize, CDlgBuffSize::kLowest, CDlgBuffSize::kHighest,
                 "Buffer size")) {
        return false;
    }
    DDX_Check(exchange, Item<QCheckBox>(1104), v.hatchAbsent);
    // Both limits are exchanged before their order is checked. A failure here returns with the
    // buffer size and hatching already exchanged, but the font and colours untouched.
    if (!DDX_Double(exchange, Item<QLineEdit>(1058), v.high, -100000.0, 100000.0) ||
        !DDX_Double(exchange, Item<QLineEdit>(1059), v.low) ||
        !DDV_NumberOrder(exchange, Item<QLineEdit>(1059), v.low, v.high) ||
        !DDX_Int(exchange, Item<QLineEdit>(1105), v.lineWidth, 1, 10)) {
        return false;
    }
    DDX_FontPicker(exchange, *Item<CFontPicker>(1067), v.fontIndex);
    const std::array<COLORREF*, 7> fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        DDX_ColorPicker(exchange, *m_pickers[i], *fields[i]);
    }
    ShowPickers();
    return true;
}

void CPropGraphView::ShowPickers()
{
    const std::array<COLORREF*, 7> fields = Fields();
    // Both pickers get the same pair, so each previews the text on its background.
    ShowColors(*m_pickers[kBackground], m_values.background, m_values.text);
    ShowColors(*m_pickers[kText], m_values.background, m_values.text);
    for (std::size_t i = 2; i < fields.size(); ++i) {
        ShowColors(*m_pickers[i], *fields[i], Complement(*fields[i]));
    }
}

// Must run before ShowPickers, which overwrites the pickers from the values. If the text picker
// turns red, red is stored here first and then also becomes the background picker's caption
// colour.
void CPropGraphView::ReadPickers()
{
    const std::array<COLORREF*, 7> fields = Fields();
    m_values.background = m_pickers[kBackground]->GetColor();
    m_values.text = m_pickers[kText]->GetTextColor();
    for (std::size_t i = 2; i < fields.size(); ++i) {
        *fields[i] = m_pickers[i]->GetColor();
    }
}
