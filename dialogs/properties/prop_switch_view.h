#pragma once

#include "dialogs/list_selection.h"
#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/properties/prop_color_pair_page.h"

#include <QPixmap>
#include <array>
#include <vector>

class CBitmapPickerCombo;
class CChannel;
class CESrc;
struct CSwitchSettings;

// The switch window's page (194 "Switch view"): the digit windows' colours, face and boldness
// (1048), and for each switch source of the channel (1186, after "All items") the pictures for no
// data (1277), state 1 (1278) and state 0 (1279), written straight into the sources when an entry
// is unselected and by the sheet's Apply.
class CPropSwitchView : public CPropColorPairPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 194;
    // The picture lists, in the order of a source's three numbers.
    static constexpr std::array<int, 3> kPictureLists = {1277, 1278, 1279};
    using Pictures = std::array<int, 3>;

    explicit CPropSwitchView(QWidget* parent = nullptr);
    ~CPropSwitchView() override;

    // Per position, the number every source shares; -1 when they differ or there is no source.
    static Pictures MergePictures(const std::vector<const CSwitchSettings*>& sources);
    // Sets each chosen number (not -1) on every source; an unchosen position changes nothing.
    static void SetAllPictures(const Pictures& chosen, const std::vector<CSwitchSettings*>& sources);

    bool OnApply() override;

    SwitchPageValues m_values;
    CChannel* m_channel = nullptr;

protected:
    void OnInitPage() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    // The channel's sources with switch settings, in order.
    std::vector<CESrc*> SwitchSources() const;
    void FillList();
    void EnablePictureLists(bool enable);
    void Load(quintptr entry);
    void Commit(quintptr entry);
    Pictures Chosen() const;
    void Choose(const Pictures& pictures);

    std::array<CBitmapPickerCombo*, 3> m_pictureLists{};
    CExtListCtrl* m_list;
    CListSelection m_selection;
    bool m_statesTaken = false;
    std::vector<QPixmap> m_pictures;
};
