#pragma once

#include "core/time_value.h"
#include "demomaker/ui/demo_maker_page.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CExtDateTimeCtrl;
class QCheckBox;
class QLineEdit;
class QTreeWidget;
struct CRangeInfo;

// "Select Range" (dialog 315): a time range of the selected VDB ("Database:" 1310) between its data
// bounds (1040, 1311), from the "Range" fields (1041, 1312) or the time ruler ("use current" 1342),
// merged with the session's ranges of that VDB (1035). Next measures the range, copies recorder data
// that lies on a removable drive into the session's work folder and only then puts the range, merged,
// into the session.
class CPrpDemoMakerSelectRange : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 315;

    // The new range merged with the session's ranges of its VDB: the merged bounds and the ranges it
    // replaces; nothing when one of them already covers it.
    struct Merge
    {
        CTimeValue from;
        CTimeValue to;
        std::vector<const CRangeInfo*> replaced;
    };
    static std::optional<Merge> PlanMerge(const std::vector<const CRangeInfo*>& ranges, CTimeValue from,
                                          CTimeValue to);

    CPrpDemoMakerSelectRange(IZennorith* root, CModuleDemoMaker* module);

    // The page Back returns to once; none (-1) leaves Back to the sheet's own step.
    void SetReturnPage(int index) { m_returnPage = index; }

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void OnModuleChange(CModuleDemoMaker::Change change) override;
    // A VDB was opened or closed: "use current" is offered only for the selected VDB while it is open.
    void UpdateUseCurrent();

private:
    struct Measure
    {
        std::string path;
        std::int64_t size = 0;
        std::int32_t count = 0;
    };
    void FillList();
    void EnableRange();
    // Where the range's data will be read and how much was copied; nothing when the user gave up.
    std::optional<Measure> CopyRangeData(CTimeValue from, CTimeValue to);
    void AddToSession(const Merge& merge, const Measure& measure);

    int m_returnPage = -1;
    QTreeWidget* m_list;
    CExtDateTimeCtrl* m_boundFrom;
    CExtDateTimeCtrl* m_boundTo;
    CExtDateTimeCtrl* m_from;
    CExtDateTimeCtrl* m_to;
    QLineEdit* m_database;
    QCheckBox* m_useCurrent;
};
