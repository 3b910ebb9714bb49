#pragma once

#include "dialogs/idialogs.h"
#include "dialogs/znr_dialog.h"

#include <array>
#include <string>

class CChannel;
class CESrc;
class CMultyGraphView;
class CStaticData;

// The modeless legend of a multi-trace graph window: a row for each of the first ten sources of the
// window's static-graph channel, with a line in the source's pen, its name, its value at the cursor,
// whether its trace shows and the layer it is drawn on; and the window's active layer. Closing it
// only hides it.
class CDlgLegendEx : public CZnrDialog, public ILegendDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 250;
    static constexpr int kRowCount = 10;
    static constexpr int kLayerCount = 11;
    static constexpr int kFirstLineId = 1188;
    static constexpr int kFirstNameId = 1198;
    static constexpr int kFirstCheckId = 1220;
    static constexpr int kFirstValueId = 1230;
    static constexpr int kFirstLayerId = 1240;
    static constexpr int kActiveLayerId = 1250;

    // The window keeps the legend; the channel and the window outlive it. Owned by the window, it
    // stays above the window's frame.
    CDlgLegendEx(CChannel* channel, CMultyGraphView* window);

    // ILegendDialog
    bool IsShown() const override { return isVisible(); }
    void Show(bool show) override { setVisible(show); }
    void UpdateValues(bool layers) override;

    // The source of row i, or null when the channel has no record there.
    CESrc* RowSource(int row) const;
    const CStaticData* RowSeries(int row) const;

    std::array<std::string, kRowCount> m_names;
    std::array<int, kRowCount> m_shown{};

protected:
    bool DoDataExchange(DataExchange exchange) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnShown(int row);
    void OnLayer(int row);
    void OnActiveLayer();

    CChannel* m_channel;
    CMultyGraphView* m_window;
};
