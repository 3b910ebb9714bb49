#pragma once

#include "dialogs/znr_dialog.h"
#include "modules/retyper/retyper_dialog_data.h"

#include <string>

class CModuleRetyper;
class IZennorith;
class QComboBox;

// "Undo change message type" (dialog 312): one of the open VDB's retyping rules (1049), shown by the
// description of its new type, with the source it retypes: main (1303), sub (1037) and index (1038)
// source and the description of the type the source had (1304). OK is enabled with a rule.
class CDlgRetyperDelete : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kRuleListId = 1049;
    static constexpr int kMainId = 1303;
    static constexpr int kSubId = 1037;
    static constexpr int kIndexId = 1038;
    static constexpr int kOriginalId = 1304;

    CDlgRetyperDelete(CModuleRetyper* module, IZennorith* root, QWidget* parent);

    // The chosen rule after IDOK.
    const DlgRetyperDeleteData& GetChoice() const { return m_choice; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void OnRuleChange();
    // The rule of the selected item; false when none is selected.
    bool SelectedRule(DlgRetyperDeleteData& rule) const;
    // The texts of the rule's source element; all empty when the tree no longer has it.
    void DescribeSource(const CSourceAddress& source);

    CModuleRetyper* m_module;
    IZennorith* m_root;
    QComboBox* m_rules;
    std::string m_main;
    std::string m_sub;
    std::string m_index;
    std::string m_original;
    int m_selection = -1;
    DlgRetyperDeleteData m_choice;
};
