#pragma once

#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/string_indicator.h"
#include "instruments/ui/vert_scroll_bar.h"

#include <memory>
#include <string>
#include <vector>

class CESrc;
class CSwitchStates;

// The switch window ("SWITCH"): one row for each logic source of its channel, a picture of the state
// its last value selects and the source's title. With the titles shown, 25 rows at a time and a
// scroll bar for the rest; with them hidden, every picture in a square grid. The rows are built once,
// at the first layout or the first event. An event redraws only its row's picture.
class CSwitchView : public CDigitView
{
    Q_OBJECT

public:
    static constexpr int kPageRows = 25;
    // Menu 183.
    static constexpr int kSubChannelTitles = 32858;

    explicit CSwitchView(QWidget* frame);
    ~CSwitchView() override;

    // The laid-out size, and the scroll bar's width while it shows.
    QSize GetPreferredSize() const override;
    // A separator and "Sub channel &titles", checked while the titles show.
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    bool OnCommand(int id) override;
    void LayoutReadouts(CDC& dc) override;
    // The pending row's picture alone when there is one, else every picture shown; full forgets
    // the pending row.
    void DrawValues(CDC& dc, bool full) override;
    // Every picture and title shown.
    void DrawAll(CDC& dc) override;
    // Every row shows its source's no-data picture.
    void ClearValues() override;
    // A logic value of a row's source selects the row's picture; anything else is refused.
    bool UpdateFromRecord(CEvent* event) override;

    void BuildSources();
    // The row of the source; -1 when it is not a row.
    int FindSource(const CESrc* source) const;
    // The rows shown and the scroll bar after a change of the rows or of the titles; the window is
    // painted again.
    void UpdateScrollRange();
    void FreeSources();
    void OnVScroll(int code, int thumbPosition);
    // Shows or hides the titles on the page, then the frame fits the window again.
    void OnSubChannelTitles();

    // The table of the switch windows.
    static CSwitchStates& States();

    int GetRowCount() const { return int(m_rows.size()); }
    const CBitmapIndicator& GetStateCell(int row) const { return *m_rows.at(std::size_t(row)).state; }
    const CStringIndicator& GetTitleCell(int row) const { return *m_rows.at(std::size_t(row)).title; }
    int GetFirstVisible() const { return m_first; }
    int GetLastVisible() const { return m_last; }
    int GetPendingRow() const { return m_pending; }
    int GetScrollMaximum() const { return m_scrollMaximum; }
    CVertScrollBar& GetScrollBar() const { return *m_bar; }
    bool TitlesShown() const;

private:
    struct Row
    {
        std::unique_ptr<CBitmapIndicator> state;
        std::unique_ptr<CStringIndicator> title;
        CESrc* source = nullptr;
        std::string name;
    };

    void SetVisibleRows();
    // Lays the window out from the top, as a request for its size does; the frame fits it.
    void Refit();

    std::vector<Row> m_rows;
    bool m_built = false;
    int m_pending = -1;
    int m_first = 0;
    int m_last = -1;
    int m_scrollMaximum = 0;
    CVertScrollBar* m_bar;
};
