#pragma once

#include "core/time_value.h"
#include "dialogs/znr_dialog.h"

#include <vector>

class CCheckedSourceTree;
class CESrc;
class CExtDateTimeCtrl;
class QGridLayout;

// The base of the set-up dialogs that take a range within the data's bounds and the sources ticked
// in a tree, which "Reverse source tree" turns and "Clear all selections" unticks. OK and the clear
// button act only while a source is ticked; OK with none cancels.
class CRangeSourcesDialog : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kTreeId = 1070;
    static constexpr int kBoundsStartId = 1079;
    static constexpr int kBoundsEndId = 1078;
    static constexpr int kRangeStartId = 1077;
    static constexpr int kRangeEndId = 1080;
    static constexpr int kReverseId = 1272;
    static constexpr int kClearId = 1275;
    static constexpr int kHelpId = 4;

    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleStart;
    CTimeValue m_visibleEnd;
    // The sources ticked when it opens; after OK the ones ticked, in tree order.
    std::vector<CESrc*> m_events;
    int m_reverse;

protected:
    CRangeSourcesDialog(int dialogId, const char* caption, CTimeValue dataStart, CTimeValue dataEnd,
                        CTimeValue visibleStart, CTimeValue visibleEnd, bool reversed, QWidget* parent);

    // Each dialog makes its controls in its own tab order: "Bounds:" (shown only) and "Range:", each
    // with its two ends side by side (Qt::Horizontal) or one above the other, in a grid;
    QGridLayout* MakeRangeFields(Qt::Orientation ends);
    // and the tree with its two buttons.
    void MakeSourceChoice();

    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;
    // Takes the state of "Reverse source tree" before the tree turns.
    virtual void TakeReverse();

    CCheckedSourceTree* m_tree = nullptr;
    QCheckBox* m_reverseBox = nullptr;
    QPushButton* m_clear = nullptr;

private:
    CExtDateTimeCtrl* m_boundsStartField = nullptr;
    CExtDateTimeCtrl* m_boundsEndField = nullptr;
    CExtDateTimeCtrl* m_rangeStartField = nullptr;
    CExtDateTimeCtrl* m_rangeEndField = nullptr;
};
