#pragma once

#include "conning/ind_event.h"
#include "dialogs/znr_dialog.h"

class CChannel;
class CConningIndicators;
class CPropConningView;
class QTabWidget;

// The indicator properties dialog (266, "Indicator source parameters"): the name and event types of
// the indicator shown, the composite-view page embedded with its tab hidden for choosing the
// sources, and for a bar the scale range.
class CConningIndProp : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 266;
    static constexpr int kApplyId = 3;
    static constexpr int kScaleCenterId = 1304;
    static constexpr int kScaleStepsId = 1305;
    static constexpr int kScaleMinimumId = 1303;
    static constexpr int kScaleMaximumId = 1037;
    static constexpr int kEventTypesId = 1012;
    static constexpr int kEventTypesButtonId = 1016;
    static constexpr int kPlaceholderId = 1054;
    static constexpr int kNameId = 1013;

    // The indicator and the composite channel whose display holds it; the dialog takes them only
    // when both are given. Neither is owned.
    CConningIndProp(CConningIndicators* indicator, CChannel* channel, QWidget* parent = nullptr);
    ~CConningIndProp() override;

    // The indicator whose settings the fields show; the page calls it when its selection moves.
    void SetIndicator(CConningIndicators* indicator);
    CConningIndicators* GetIndicator() const { return m_current; }
    CPropConningView* GetPage() const { return m_page; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RefreshFields();
    void OnEventTypes();
    void OnApply();
    // False, after its message, when a field does not hold a valid scale.
    bool ApplyScale();

    CConningIndicators* m_indicator = nullptr;
    CChannel* m_channel = nullptr;
    CConningIndicators* m_current = nullptr;
    IndEventList m_events;
    QTabWidget* m_sheet;
    CPropConningView* m_page;
};
