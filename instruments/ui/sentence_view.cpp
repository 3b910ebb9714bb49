/*
 * Lays out, draws and feeds a window's sentence-bound readouts through plain pointers that it
 * never deletes. Lines, alignments and tool groups have to be registered before LayoutReadouts,
 * which turns them into positions and tooltips. Drawing, clearing and decoded events then walk one
 * flat list in the order the readouts were added.
 */
#include "instruments/ui/sentence_view.h"

#include "instruments/ui/indicator.h"
#include "instruments/ui/sentence_readouts.h"
#include "shell/geometry.h"

#include <algorithm>

CSentenceView::CSentenceView(QWidget* frame) : CDigitView(frame) {}

void CSentenceView::AddLine(std::vector<ISentenceReadout*> readouts)
{
    m_readouts.insert(m_readouts.end(), readouts.begin(), readouts.end());
    m_lines.push_back(std::move(readouts));
}

void CSentenceView::AddAlignment(ISentenceReadout* moved, ISentenceReadout* target, unsigned code)
{
    m_alignments.push_back({moved, target, code});
}

void CSentenceView::RemoveOldTools(std::vector<std::vector<ISentenceReadout*>> groups)
{
    m_toolGroups = std::move(groups);
}

void CSentenceView::PlaceLines(CDC& dc)
{
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        if (line > 0) {
            CIndicator::NewLine();
        }
        for (ISentenceReadout* readout : m_lines[line]) {
            readout->PlaceCells(dc);
        }
    }
}

// Once any group is registered, only grouped readouts get tooltips here. A whole group is deleted
// before any of it is added back, so a delete cannot hit a tool its own group has just added.
void CSentenceView::RegisterToolTips()
{
    CToolTipCtrl& tips = GetToolTips();
    const std::string channel = GetChannelName();
    if (m_toolGroups.empty()) {
        for (ISentenceReadout* readout : m_readouts) {
            readout->AddToolTip(&tips, channel);
        }
        return;
    }
    for (const std::vector<ISentenceReadout*>& group : m_toolGroups) {
        for (ISentenceReadout* readout : group) {
            readout->DelToolTip(&tips);
        }
        for (ISentenceReadout* readout : group) {
            readout->AddToolTip(&tips, channel);
        }
    }
}

void CSentenceView::LayoutReadouts(CDC& dc)
{
    PlaceLines(dc);
    // Runs in the order added, so a target that an earlier alignment moved is used at its new
    // place.
    for (const Alignment& alignment : m_alignments) {
        alignment.moved->Readout().MoveTo(alignment.target->Readout().GetRect(), alignment.code);
    }
    KeepInside();
    RegisterToolTips();
}

// A wider readout right-aligned with a narrower one would start left of the window and lose its
// label: the readouts move right together until the leftmost starts at the margin.
void CSentenceView::KeepInside()
{
    int left = CIndicator::kFlowMargin;
    for (ISentenceReadout* readout : m_readouts) {
        const QRect rect = readout->Readout().GetRect();
        // A null rectangle is skipped, or its left of 0 could pass for the leftmost edge.
        left = rect.isNull() ? left : std::min(left, rect.left());
    }
    if (left >= CIndicator::kFlowMargin) {
        return;
    }
    for (ISentenceReadout* readout : m_readouts) {
        const QRect rect = readout->Readout().GetRect();
        // With a margin of 4 and a leftmost edge at -6, every readout shifts right by 10, which
        // keeps their alignment.
        readout->Readout().MoveTo(rect.translated(CIndicator::kFlowMargin - left, 0), kAlignLeft);
    }
}

void CSentenceView::DrawValues(CDC& dc, bool)
{
    for (ISentenceReadout* readout : m_readouts) {
        readout->Readout().Redraw(dc);
    }
}

void CSentenceView::ClearValues()
{
    for (ISentenceReadout* readout : m_readouts) {
        readout->Clear();
    }
}

void CSentenceView::DrawAll(CDC& dc)
{
    for (ISentenceReadout* readout : m_readouts) {
        readout->Readout().Draw(dc);
    }
}

bool CSentenceView::UpdateFromRecord(CEvent* event)
{
    bool taken = false;
    for (ISentenceReadout* readout : m_readouts) {
        // The call stands left of || so that a readout already taking the event does not stop
        // later ones from updating or clearing.
        taken = readout->UpdateFromSentence(*event) || taken;
    }
    return taken;
}
