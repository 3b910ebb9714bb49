/*
 * Lists recording sessions and lets the user narrow one of them to a range of minutes. A row
 * change points m_current at the session and resets the slider to its full span; a moved thumb
 * recomputes the labels from the slider's distance to its minimum. OK hands back whole minutes in
 * the numbering of firstMinute and lastMinute. m_current points into the caller's vector, which
 * therefore must not change while the dialog is open.
 */
#include "dialogs/store/dlg_import_range_selection.h"

#include "core/text_utils.h"
#include "platform/codepage.h"
#include "shell/controls/range_slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <cinttypes>
#include <cmath>

namespace {

constexpr int kDateTime = CTimeValue::kDate | CTimeValue::kHms;
constexpr int kDateMinutes = CTimeValue::kDate | CTimeValue::kHm;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMsPerHour = 3600000;

// Rounds a slider position down to a whole minute; zero and below give 0, because converting a
// negative double to an unsigned type is undefined.
std::uint32_t Floor(double value)
{
    return value <= 0 ? 0 : std::uint32_t(std::floor(value));
}

} // namespace

CDlgImportRangeSelection::CDlgImportRangeSelection(QWidget* parent)
    : CZnrDialog(kDialogId, "Select time range", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("1. Select VDR data session"), 0, 0, 1, 5);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setMinimumSize(420, 120);
    layout->addWidget(m_list, 1, 0, 1, 5);
    layout->addWidget(
        MakeLabel("2. Select time range to import (drag range's start/end buttons to adjust the time) "), 2,
        0, 1, 5);
    m_slider = new CRangeSlider(this);
    m_slider->setObjectName(QString::number(kSliderId));
    m_slider->setMinimumHeight(24);
    layout->addWidget(m_slider, 3, 0, 1, 5);
    int column = 0;
    // A 0 stands for an arrow between two value labels: column 1 gets the arrow to the right,
    // column 3 the one to the left.
    for (const int id : {kStartId, 0, kDurationId, 0, kEndId}) {
        QLabel* label = id ? MakeLabel("", id) : MakeLabel(column == 1 ? "--------->|" : "|<---------");
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 4, column++);
    }
    layout->addLayout(MakeOkCancel(), 5, 0, 1, 5);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
    connect(m_slider, &CRangeSlider::RangeChanged, this, [this] { OnRangeChanged(); });
}

std::string CDlgImportRangeSelection::DurationText(CTimeValue duration)
{
    const std::int64_t d = duration.Milliseconds();
    // For example, 18,420,000 ms are 307 minutes; 307 % 60 leaves 7, and with 5 full hours the
    // text is "5h:07m".
    const std::int64_t minutes = d / kMsPerMinute % 60;
    if (d < CTimeValue::kMsPerDay) {
        return StringFormat("%" PRId64 "h:%02" PRId64 "m", d / kMsPerHour, minutes);
    }
    const std::int64_t days = d / CTimeValue::kMsPerDay;
    return StringFormat("%" PRId64 " day%s %" PRId64 "h:%02" PRId64 "m", days, days == 1 ? "" : "s",
                        d / kMsPerHour % 24, minutes);
}

std::string CDlgImportRangeSelection::SessionText(const VdrSessionData& session)
{
    std::string text = session.start.Format(kDateTime) + "  ...  ";
    // The end's date is left out when both GetDay values agree.
    text += session.end.Format(session.start.GetDay() == session.end.GetDay() ? CTimeValue::kHms : kDateTime);
    text += " (" + DurationText(session.end - session.start) + ")";
    if (session.zippedMinutes > 0) {
        text += StringFormat("    Zipped minutes: %d", session.zippedMinutes);
    }
    return text;
}

bool CDlgImportRangeSelection::OnInitDialog()
{
    // Without a session vector there is nothing to choose from, so the dialog ends as cancelled.
    if (!m_sessions) {
        EndDialog(kIdCancel);
        return false;
    }
    for (const VdrSessionData& session : *m_sessions) {
        m_list->addItem(FromCp1252(SessionText(session)));
    }
    m_list->setCurrentRow(0);
    // Called directly as well, because currentRowChanged is emitted only when the row really
    // changes, and the labels must be filled in either case.
    OnSelectionChanged();
    return true;
}

void CDlgImportRangeSelection::OnSelectionChanged()
{
    const int row = m_list->currentRow();
    // An empty list has row -1; m_current and the labels then stay as they are.
    if (!m_sessions || row < 0 || row >= int(m_sessions->size())) {
        return;
    }
    m_current = &(*m_sessions)[size_t(row)];
    m_slider->SetMinMax(m_current->firstMinute, m_current->lastMinute);
    m_slider->SetRange(m_current->firstMinute, m_current->lastMinute);
    // Comes after the slider calls, so the session's own start and end replace whatever labels a
    // RangeChanged signal may have set meanwhile.
    ShowRange(m_current->start, m_current->end);
}

void CDlgImportRangeSelection::OnRangeChanged()
{
    if (!m_current) {
        return;
    }
    const std::uint32_t left = Floor(m_slider->GetLeft() - m_slider->GetMin());
    const std::uint32_t right = Floor(m_slider->GetRight() - m_slider->GetMin());
    // The right minute counts as included, hence the + 1: with a start of 10:00 and offsets 5 and
    // 9, the labels show 10:05 to 10:10 and a duration of 0h:05m.
    ShowRange(m_current->start + CTimeValue::FromMilliseconds(std::int64_t(left) * kMsPerMinute),
              m_current->start + CTimeValue::FromMilliseconds((std::int64_t(right) + 1) * kMsPerMinute));
}

void CDlgImportRangeSelection::ShowRange(CTimeValue start, CTimeValue end)
{
    Item<QLabel>(kStartId)->setText(FromCp1252(start.Format(kDateMinutes)));
    Item<QLabel>(kEndId)->setText(FromCp1252(end.Format(kDateMinutes)));
    Item<QLabel>(kDurationId)->setText(FromCp1252(DurationText(end - start)));
}

void CDlgImportRangeSelection::OnOK()
{
    // Both results are positions on the slider's own scale, not offsets from the session's start
    // as in OnRangeChanged.
    m_first = Floor(m_slider->GetLeft());
    m_last = Floor(m_slider->GetRight());
    EndDialog(kIdOk);
}
