/*
 * Shows names, units and colour samples that the caller has put into the members, and takes no
 * input but the click that dismisses it. The constructor lays out the controls, the exchange fills
 * the texts and three of the four swatches, and OnInitDialog sets up the fourth, whose look
 * depends on a flag. A click outside and a close from elsewhere both end it with the same result,
 * kIdOk.
 */
#include "dialogs/properties/dlg_graph_legend.h"

#include "shell/controls/color_static.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

QLineEdit* ReadOnlyEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    // Disabled as well as read-only, so the field cannot take the focus or have its text selected.
    edit->setEnabled(false);
    return edit;
}

CColorStatic* Swatch(QWidget* parent, int id)
{
    auto* swatch = new CColorStatic(parent);
    // The id turned into text, such as "1111" for kDataId, names the swatch; the dialog asks for
    // it by that id later.
    swatch->setObjectName(QString::number(id));
    swatch->setFixedSize(24, 14);
    return swatch;
}

} // namespace

CDlgGraphLegend::CDlgGraphLegend(QWidget* parent) : CZnrDialog(kDialogId, "", parent)
{
    // A pop-up: no caption, and the window system hands it the clicks outside it.
    setWindowFlags(Qt::Popup);
    auto* layout = new QGridLayout(this);
    layout->addWidget(ReadOnlyEdit(this, kTitleId), 0, 0, 1, 3);
    layout->addWidget(MakeLabel("X axis:"), 1, 0);
    layout->addWidget(ReadOnlyEdit(this, kXNameId), 1, 1);
    layout->addWidget(ReadOnlyEdit(this, kXUnitId), 1, 2);
    layout->addWidget(MakeLabel("Y axis:"), 2, 0);
    layout->addWidget(ReadOnlyEdit(this, kYNameId), 2, 1);
    layout->addWidget(ReadOnlyEdit(this, kYUnitId), 2, 2);
    // A text id is given only to the area row, whose label must be found again to be hidden; the
    // other labels keep 0.
    const struct
    {
        int swatch;
        const char* text;
        int textId;
    } rows[] = {{kDataId, "  - data", 0},
                {kAbsentId, "  - data absent or stale (size of buffer exceed)", 0},
                {kAreaId, "  - area above (below) data", kAreaTextId},
                {kEmptyId, "  - empty graph area (future data)", 0}};
    // Rows 0 to 2 hold the title and the axes. The counter moves on with the label, so a swatch
    // and its text share a row: data lands in row 3 and the empty area in row 6.
    int row = 3;
    for (const auto& r : rows) {
        layout->addWidget(Swatch(this, r.swatch), row, 0, Qt::AlignRight);
        layout->addWidget(MakeLabel(r.text, r.textId), row++, 1, 1, 2);
    }
}

bool CDlgGraphLegend::OnInitDialog()
{
    CZnrDialog::OnInitDialog();
    auto* absent = Item<CColorStatic>(kAbsentId);
    absent->SetHatched(m_hatchAbsent);
    // With hatching, the absent colour draws the lines and the empty-area colour lies behind them.
    // Without it, the absent colour fills the whole swatch.
    if (m_hatchAbsent) {
        absent->SetHatchColor(m_absentColor);
        absent->SetBkColor(m_emptyColor);
    } else {
        absent->SetBkColor(m_absentColor);
    }
    // The label and its swatch are separate widgets, so both must be switched together.
    GetDlgItem(kAreaTextId)->setVisible(m_showAreaRow);
    GetDlgItem(kAreaId)->setVisible(m_showAreaRow);
    return true;
}

bool CDlgGraphLegend::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLineEdit>(kTitleId), m_title);
    DDX_Text(exchange, Item<QLineEdit>(kXNameId), m_xName);
    DDX_Text(exchange, Item<QLineEdit>(kXUnitId), m_xUnit);
    DDX_Text(exchange, Item<QLineEdit>(kYNameId), m_yName);
    DDX_Text(exchange, Item<QLineEdit>(kYUnitId), m_yUnit);
    // The swatch for absent data is not exchanged here, because its colours depend on
    // m_hatchAbsent and are set in OnInitDialog.
    DDX_ColorStatic(exchange, *Item<CColorStatic>(kDataId), m_dataColor);
    DDX_ColorStatic(exchange, *Item<CColorStatic>(kAreaId), m_areaColor);
    DDX_ColorStatic(exchange, *Item<CColorStatic>(kEmptyId), m_emptyColor);
    return true;
}

void CDlgGraphLegend::mousePressEvent(QMouseEvent* event)
{
    CloseOutside(event);
}

void CDlgGraphLegend::mouseReleaseEvent(QMouseEvent* event)
{
    CloseOutside(event);
}

void CDlgGraphLegend::CloseOutside(const QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // The position is relative to the dialog, so a click 5 pixels to the left of it has x = -5 and
    // lies outside rect(). Buttons other than left and right are ignored.
    if (button && !rect().contains(event->position().toPoint())) {
        EndDialog(kIdOk);
    }
}

// Closed from outside (the pop-up lost the mouse): the legend has shown what it had to show.
void CDlgGraphLegend::closeEvent(QCloseEvent* event)
{
    event->accept();
    EndDialog(kIdOk);
}
