#pragma once

#include "instruments/ui/digit_view.h"

#include <vector>

class ISentenceReadout;

// An instrument window of sentence-bound readouts on one to three lines: every decoded event goes
// to every readout, and the window places, labels, feeds and draws them. A subclass holds the
// readouts, enters them line by line with their alignments and tooltip handling in its
// constructor, and gives their labels.
class CSentenceView : public CDigitView
{
    Q_OBJECT

public:
    // Places the lines, applies the alignments in order, then registers the tooltips.
    void LayoutReadouts(CDC& dc) override;
    void DrawValues(CDC& dc, bool full) override;
    void ClearValues() override;
    void DrawAll(CDC& dc) override;
    // Every readout gets the event, also after one has taken it.
    bool UpdateFromRecord(CEvent* event) override;

protected:
    explicit CSentenceView(QWidget* frame);

    // The next line, readouts left to right.
    void AddLine(std::vector<ISentenceReadout*> readouts);
    // After placing, the readout moves into the alignment (AlignRect's horizontal codes) with the
    // target readout; its vertical position stays.
    void AddAlignment(ISentenceReadout* moved, ISentenceReadout* target, unsigned code);
    // From now on every layout first takes each group's tools away and then adds them again, group
    // by group; without this, each layout adds the tools once more.
    void RemoveOldTools(std::vector<std::vector<ISentenceReadout*>> groups);
    // The same with all readouts entered so far as one group.
    void RemoveOldTools() { RemoveOldTools({m_readouts}); }
    // Every readout of the lines, in line order.
    const std::vector<ISentenceReadout*>& GetReadouts() const { return m_readouts; }
    // The lines only, without alignments or tooltips.
    void PlaceLines(CDC& dc);
    void RegisterToolTips();

private:
    void KeepInside();

    struct Alignment
    {
        ISentenceReadout* moved;
        ISentenceReadout* target;
        unsigned code;
    };

    std::vector<std::vector<ISentenceReadout*>> m_lines;
    std::vector<ISentenceReadout*> m_readouts;
    std::vector<Alignment> m_alignments;
    std::vector<std::vector<ISentenceReadout*>> m_toolGroups;
};
