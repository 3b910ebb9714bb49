#pragma once

#include "dialogs/znr_dialog.h"
#include "events/session_scan.h"

#include <cstdint>
#include <vector>

class CRangeSlider;
class QListWidget;

// Lets the user pick one recording session and a range of its minutes to import.
class CDlgImportRangeSelection : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 356;
    static constexpr int kListId = 1396;
    static constexpr int kSliderId = 1006;
    static constexpr int kStartId = 1397;
    static constexpr int kDurationId = 1399;
    static constexpr int kEndId = 1398;

    explicit CDlgImportRangeSelection(QWidget* parent);

    // A session's line: its start, its end, its length, and its zipped minutes when it has any.
    static std::string SessionText(const VdrSessionData& session);
    // "5h:07m", or "2 days 3h:07m" from a day on.
    static std::string DurationText(CTimeValue duration);

    // Set by the caller; not owned.
    const std::vector<VdrSessionData>* m_sessions = nullptr;
    // The chosen minutes after OK.
    std::uint32_t m_first = 0;
    std::uint32_t m_last = 0;

    // The slider's thumbs moved.
    void OnRangeChanged();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectionChanged();
    void ShowRange(CTimeValue start, CTimeValue end);

    QListWidget* m_list;
    CRangeSlider* m_slider;
    const VdrSessionData* m_current = nullptr;
};
