#pragma once

#include "dialogs/znr_dialog.h"
#include "events/find_condition.h"

class QComboBox;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Find", modeless: searches the open VDB's recording for the next or previous event of one source
// whose value meets a condition. It lives as long as the VDB is open; Close only hides it, so the
// next search goes on from where playback now stands.
class CDlgFind : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 225;
    static constexpr int kTreeId = 1118;
    static constexpr int kForwardId = 1038;
    static constexpr int kBackwardId = 1134;
    static constexpr int kReverseId = 1272;
    static constexpr int kRealListId = 1254;
    static constexpr int kRealAId = 1255;
    static constexpr int kRealBId = 1037;
    static constexpr int kIntegerListId = 1263;
    static constexpr int kIntegerAId = 1264;
    static constexpr int kIntegerBId = 1039;
    static constexpr int kLogicListId = 1258;
    static constexpr int kALabelId = 1259;
    static constexpr int kBLabelId = 1260;

    explicit CDlgFind(QWidget* parent = nullptr);

    int m_direction = 0; // 0 forward, 1 backward
    int m_reverse = 0;
    CFindCondition m_condition;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    // "Search".
    void OnOK() override;
    // "Close": keeps the settings and hides.
    void OnCancel() override;

private:
    void FillTree();
    void OnSelectionChanged(QTreeWidgetItem* current);
    void OnRelationChanged();
    // The controls of the value kind; none for 0.
    void ShowConditionControls(int valueKind);
    void OnReverse();
    QComboBox* MakeList(int id, std::initializer_list<const char*> texts);

    QTreeWidget* m_tree;
    QRadioButton* m_forward;
    QRadioButton* m_backward;
    QCheckBox* m_reverseBox;
    QComboBox* m_realList;
    QComboBox* m_integerList;
    QComboBox* m_logicList;
    QPushButton* m_search;
    int m_shownKind = 0;
};
