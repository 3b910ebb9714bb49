/*
 * Shows a live legend beside a multi-trace graph, one row per series, and lets the user hide a
 * trace or move it to another layer. Each row looks up its series and source through the channel
 * when needed and stores no pointer to them. Showing the dialog decides which rows are visible,
 * and UpdateValues refreshes the readings at the cursor. The click handlers write straight into
 * the source's graph settings and then have the window redraw, so there is no OK step.
 */
#include "dialogs/properties/dlg_legend_ex.h"

#include "channels/ch_static.h"
#include "channels/static_data.h"
#include "core/format_typed_value.h"
#include "events/src_event.h"
#include "instruments/ui/multy_graph_view.h"
#include "shell/colors.h"
#include "shell/drawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cstdint>
#include <functional>

namespace {

const QStringList& LayerNames()
{
    // The position in this list is the layer number kept in the graph settings, so the order must
    // not change: "layer A" is 0 and "layer 1" is 2.
    static const QStringList names{"layer A", "layer B", "layer 1", "layer 2", "layer 3", "layer 4",
                                   "layer 5", "layer 6", "layer 7", "layer 8", "layer 9"};
    return names;
}

// A disabled button showing a line in the pen of its row's source.
class LineSample : public QPushButton
{
public:
    // The pen is passed as a function and asked for at each painting, so the sample follows later
    // changes to the settings or to the row's source.
    LineSample(std::function<const CGraphSettings*()> pen, QWidget* parent)
        : QPushButton(parent), m_pen(std::move(pen))
    {
        setEnabled(false);
        setFixedSize(40, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The button's own painting is not called, so no frame is drawn, and a row without
        // settings stays empty.
        const CGraphSettings* settings = m_pen();
        if (!settings) {
            return;
        }
        QPainter painter(this);
        // A stored width below 1 is raised to 1.
        QPen pen(ToQColor(COLORREF(settings->colour)), std::max(1, settings->penWidth));
        pen.setStyle(PenStyleOf(settings->penStyle));
        painter.setPen(pen);
        const int y = height() / 2;
        painter.drawLine(1, y, width() - 2, y);
    }

private:
    std::function<const CGraphSettings*()> m_pen;
};

// The value laid out in the width of its series' value kind, as the type formats it.
std::string ValueText(const CStaticData& series, const CESrc& source, double value)
{
    // The formatter receives the address of the value, so the variable behind it must have the
    // type that the value kind stands for. The generic lambda keeps that type for each call below.
    const auto text = [&source](const auto& typed) {
        return FormatTypedValue(source.GetEventType(), &typed, false, source.GetFormat());
    };
    switch (series.GetValueKind()) {
    case 1:
        // The cast drops the fraction: 7.9 is shown as 7.
        return text(static_cast<std::int32_t>(value));
    case 3:
        return text(static_cast<std::uint8_t>(value));
    case 4:
        return text(static_cast<std::int8_t>(value));
    default:
        return text(value);
    }
}

} // namespace

CDlgLegendEx::CDlgLegendEx(CChannel* channel, CMultyGraphView* window)
    : CZnrDialog(kDialogId, "", window), m_channel(channel), m_window(window)
{
    auto* layout = new QGridLayout(this);
    for (int row = 0; row < kRowCount; ++row) {
        auto* line = new LineSample(
            [this, row]() -> const CGraphSettings* {
                const CESrc* source = RowSource(row);
                return source ? source->GetGraphSettings() : nullptr;
            },
            this);
        line->setObjectName(QString::number(kFirstLineId + row));
        layout->addWidget(line, row, 0);
        QCheckBox* shown = MakeCheck(kFirstCheckId + row, "");
        // Here clicked, and activated for the combo boxes below, are sent only on user action.
        // Loading the controls from code therefore does not run the handlers and write the
        // settings back.
        connect(shown, &QCheckBox::clicked, this, [this, row] { OnShown(row); });
        layout->addWidget(shown, row, 1);
        QLabel* name = MakeLabel("", kFirstNameId + row);
        name->hide();
        layout->addWidget(name, row, 2);
        QLineEdit* value = MakeEdit(kFirstValueId + row);
        value->setReadOnly(true);
        value->setAlignment(Qt::AlignRight);
        layout->addWidget(value, row, 3);
        auto* layer = new QComboBox(this);
        layer->setObjectName(QString::number(kFirstLayerId + row));
        layer->addItems(LayerNames());
        connect(layer, &QComboBox::activated, this, [this, row] { OnLayer(row); });
        layout->addWidget(layer, row, 4);
    }
    layout->addWidget(MakeLabel("Active layer"), kRowCount, 2, Qt::AlignRight);
    auto* active = new QComboBox(this);
    active->setObjectName(QString::number(kActiveLayerId));
    active->addItems(LayerNames());
    connect(active, &QComboBox::activated, this, [this] { OnActiveLayer(); });
    layout->addWidget(active, kRowCount, 4);
}

const CStaticData* CDlgLegendEx::RowSeries(int row) const
{
    const auto* channel = dynamic_cast<const CChStatic*>(m_channel);
    // Rows beyond the series give null: with three series, rows 0 to 2 are found and row 3 is not.
    // A channel of another class gives null for each row, and the callers treat that as an unused
    // row.
    if (!channel || row < 0 || row >= int(channel->GetSeries().size())) {
        return nullptr;
    }
    return channel->GetSeries()[std::size_t(row)].get();
}

CESrc* CDlgLegendEx::RowSource(int row) const
{
    const CStaticData* series = RowSeries(row);
    return series ? series->GetEventSource() : nullptr;
}

bool CDlgLegendEx::DoDataExchange(DataExchange exchange)
{
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = std::size_t(row);
        DDX_Check(exchange, Item<QCheckBox>(kFirstCheckId + row), m_shown[i]);
        DDX_Text(exchange, Item<QLabel>(kFirstNameId + row), m_names[i]);
    }
    return true;
}

void CDlgLegendEx::showEvent(QShowEvent* event)
{
    CZnrDialog::showEvent(event);
    for (int row = 0; row < kRowCount; ++row) {
        const auto i = std::size_t(row);
        // Cleared first, so that a row whose source has gone since the last showing counts as
        // unused and is hidden.
        m_names[i].clear();
        if (const CESrc* source = RowSource(row)) {
            const CGraphSettings* settings = source->GetGraphSettings();
            // A source without graph settings is shown as ticked.
            m_shown[i] = settings && settings->hiddenInGraph ? 0 : 1;
            m_names[i] = source->GetFullName(true, true, true, true, true, true);
        }
        // The name doubles as the mark of a used row, and all five controls of the row follow it.
        const bool used = !m_names[i].empty();
        for (const int first : {kFirstLineId, kFirstNameId, kFirstCheckId, kFirstValueId, kFirstLayerId}) {
            GetDlgItem(first + row)->setVisible(used);
        }
    }
    UpdateData(false);
}

void CDlgLegendEx::UpdateValues(bool layers)
{
    // With layers false only the readings change and the combo boxes are left alone.
    if (layers && m_window) {
        Item<QComboBox>(kActiveLayerId)->setCurrentIndex(m_window->GetCurrentTraceKey());
    }
    for (int row = 0; row < kRowCount; ++row) {
        const CStaticData* series = RowSeries(row);
        const CESrc* source = series ? series->GetEventSource() : nullptr;
        const CGraphSettings* settings = source ? source->GetGraphSettings() : nullptr;
        if (!settings) {
            continue;
        }
        // Without a value at the cursor the field is emptied, so an old reading does not remain.
        std::string value = settings->hasValue ? ValueText(*series, *source, settings->cursorValue) : "";
        // Loads this one field directly; UpdateData would rewrite the check boxes and names as
        // well.
        DDX_Text(DataExchange::Load, Item<QLineEdit>(kFirstValueId + row), value);
        if (layers) {
            Item<QComboBox>(kFirstLayerId + row)->setCurrentIndex(settings->layer);
        }
    }
}

void CDlgLegendEx::OnShown(int row)
{
    // Brings the new state of the check box into m_shown, which is read below.
    UpdateData(true);
    CESrc* source = RowSource(row);
    CGraphSettings* settings = source ? source->GetGraphSettings() : nullptr;
    if (!settings) {
        return;
    }
    // The box says shown while the setting says hidden, hence the comparison with 0.
    settings->hiddenInGraph = m_shown[std::size_t(row)] == 0;
    if (m_window) {
        m_window->RecalcLayout();
        m_window->update();
    }
}

void CDlgLegendEx::OnLayer(int row)
{
    UpdateData(true);
    CESrc* source = RowSource(row);
    CGraphSettings* settings = source ? source->GetGraphSettings() : nullptr;
    if (!settings) {
        return;
    }
    // The combo box index is the layer number itself.
    settings->layer = Item<QComboBox>(kFirstLayerId + row)->currentIndex();
    if (m_window) {
        // The ranges are worked out before the layout that follows, since the trace now counts
        // towards another layer.
        m_window->AutoRange();
        m_window->RecalcLayout();
        m_window->update();
    }
}

void CDlgLegendEx::OnActiveLayer()
{
    UpdateData(true);
    if (m_window) {
        // The counterpart of UpdateValues, which loads this box from the window's current trace
        // key.
        m_window->SetCurrentTraceKey(Item<QComboBox>(kActiveLayerId)->currentIndex());
    }
}
