#pragma once

#include "core/source_address.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/indicators_digital.h"
#include "instruments/ui/vert_scroll_bar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CESrc;

// A window that lists fields of its channel without knowing its sentences, one readout per line, 25
// lines at a time with a vertical scroll bar for the rest: the digital data, strings, value and
// extra-fields windows. The readouts are built at the first layout and rebuilt only by the window's
// commands; fields scrolled out of view still take their values. An event redraws only the line it
// changed; painting draws every line shown.
class CFieldView : public CDigitView
{
    Q_OBJECT

public:
    static constexpr int kPageLines = 25;
    // Menu 202.
    static constexpr int kSortNames = 32956;
    static constexpr int kSetupFilter = 32985;

    ~CFieldView() override;

    // The laid-out size, and the scroll bar's width while it shows.
    QSize GetPreferredSize() const override;
    // A separator, then "&Sort names" (checked by the page's sort flag) and "Setup &Filter".
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    bool OnCommand(int id) override;
    void LayoutReadouts(CDC& dc) override;
    // The line an event changed, else every line shown; full after RESET and SHOW.
    void DrawValues(CDC& dc, bool full) override;
    void DrawAll(CDC& dc) override;
    // Hands the event to the readout of its source; the line is redrawn next.
    bool UpdateFromRecord(CEvent* event) override;

    // A scroll code of the bar, with its thumb position.
    void OnVScroll(int code, int thumbPosition);
    // Inverts the page's sort flag and builds the readouts again.
    void OnSortNames();

    int GetReadoutCount() const { return int(m_fields.size()); }
    CIndicatorsDigital* GetReadout(int index) const;
    CBitmapIndicator* GetPicture(int index) const;
    // The source (or address) whose values the readout shows; null for a placeholder without one.
    const CESrc* GetKey(int index) const;
    int GetFirstVisible() const { return m_first; }
    int GetLastVisible() const { return m_last; }
    CVertScrollBar& GetScrollBar() const { return *m_bar; }
    // The page's sort flag; false without a channel.
    bool IsSorted() const;

protected:
    struct Field
    {
        std::unique_ptr<CIndicatorsDigital> readout;
        std::unique_ptr<CBitmapIndicator> picture;
        CESrc* source = nullptr;
        CSourceAddress address;
    };

    explicit CFieldView(QWidget* frame);

    // Fills the fields in the order of their lines.
    virtual void BuildFields(std::vector<Field>& fields) = 0;
    // The tool ids of a line's readout and picture; 0 for none.
    virtual int ReadoutToolId(int index) const { return index + 1; }
    virtual int PictureToolId(int) const { return 0; }
    virtual bool HasSortCommand() const { return true; }
    virtual bool CanFilter() const { return false; }
    virtual void OnSetupFilter() {}

    // Builds the readouts when there are none; the first lines show, the bar follows.
    void BuildIfEmpty();
    void DeleteReadouts() { m_fields.clear(); }
    std::vector<Field>& Fields() { return m_fields; }
    bool IsVisible(int index) const { return index >= m_first && index <= m_last; }
    void SetRedrawIndex(int index) { m_redraw = index; }
    int FindSource(const CESrc* source) const;
    // Lays the window out from the top, as a request for its size does, and paints it at once.
    void RelayoutAndRepaint();

    // The channel's sources that `keep` accepts, sorted by their own names when the page says so.
    std::vector<CESrc*> KeptSources(const std::function<bool(const CESrc&)>& keep) const;
    // One text readout per source: its name with the index element and a value-sized text; without
    // sources one placeholder "No any data fields", keyed by the channel's first source.
    void AppendValueFields(std::vector<Field>& fields, const std::vector<CESrc*>& sources) const;
    // Every readout with a source shows the mask of its values.
    void ShowMasks();
    // The channel's first source, or null.
    CESrc* FirstSource() const;

    static int ValueKindOf(const CESrc& source);
    // The source's own name, without the levels above it.
    static std::string OwnName(const CESrc& source);
    // The source's index element with every level above it.
    static std::string IndexName(const CESrc& source);

private:
    void RedrawField(CDC& dc, int index);
    void DrawField(CDC& dc, int index);
    void PlaceField(CDC& dc, int index);

    std::vector<Field> m_fields;
    int m_first = 0;
    int m_last = -1;
    int m_redraw = -1;
    CVertScrollBar* m_bar;
};
