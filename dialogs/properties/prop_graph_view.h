#pragma once

#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/properties/prop_view_page.h"

#include <array>

// The single-trace graph window's page (190 "Graph view"): buffer size, Y-axis range, line width,
// face, hatching of absent data and seven colours. The background and text pickers both show text
// on background; every other picker shows its colour with the complement as caption colour. A
// colour previewed in an open palette is taken at once; a cancelled palette restores it.
class CPropGraphView : public CPropViewPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 190;

    explicit CPropGraphView(QWidget* parent = nullptr);

    GraphPageValues m_values;

protected:
    bool DoDataExchange(DataExchange exchange) override;

private:
    // The pickers in the order background, text, grid, graph background, data, absent, second data,
    // beside the fields they edit.
    std::array<CColorPicker*, 7> m_pickers{};
    std::array<COLORREF*, 7> Fields();
    void ShowPickers();
    void ReadPickers();
};
