#pragma once

#include "dialogs/list_selection.h"
#include "dialogs/properties/prop_view_page.h"

class CChannel;
class CESrc;

// The multi-trace graph window's page (249 "Multy graph view"): lists the sources of a static-graph
// channel (1186) and sets the selected one's trace colour (1065) and line width (1201 with its spin
// 1203, 1 to 5) straight in the source's graph settings. An entry is committed when it is
// unselected and by the sheet's Apply; the item controls are enabled only while an entry is selected.
class CPropMultyGraphView : public CPropViewPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 249;

    explicit CPropMultyGraphView(QWidget* parent = nullptr);

    // Commits the selected entry; false, storing nothing, when its line width fails its check.
    bool OnApply() override;
    // The selected entry's fields pass their checks (true without one).
    bool CheckSelected();
    // The source of the selected entry; null without one.
    CESrc* GetSelectedSource() const;

    int m_alignAtZero = 0;
    int m_lineWidth = 0;
    COLORREF m_dataColor = 0;
    CChannel* m_channel = nullptr;

protected:
    void OnInitPage() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void FillList();
    void EnableItemControls(bool enable);
    void Load(CESrc* source);
    bool Commit(CESrc* source);
    void ShowPicker();

    CColorPicker* m_picker;
    CExtListCtrl* m_list;
    CListSelection m_selection;
};
