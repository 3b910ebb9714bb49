#pragma once

#include "dialogs/windows/dlg_export_base.h"

class CESrc;

// Chooses one event source, a range and the text options for exporting unsupported data as text.
class CDlgExportMessage : public CDlgExportBase
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 258;
    static constexpr int kUnsupportedOnlyId = 1268;

    CDlgExportMessage(const CTimeValue& dataStart, const CTimeValue& dataEnd, const CTimeValue& visibleStart,
                      const CTimeValue& visibleEnd, QWidget* parent = nullptr);

    // The filter text is typed only with "Filter substring:"; commas are replaced only in fields not
    // separated by commas.
    static bool FilterTextEnabled(int filterOn) { return filterOn != 0; }
    static bool ReplaceCommasEnabled(int separator) { return separator != kComma; }

    int m_unsupportedOnly = 1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    // Refills the tree (normal or reversed by the flag) with the source selected.
    void FillTree(CESrc* selected);
    // The event source of the selected item: an event source in the normal tree, a group member's in
    // the reversed one; null for any other item.
    CESrc* SelectedSource() const;
    void ApplyRules();
    void OnUnsupportedOnly();
    void OnReverse();

    QCheckBox* m_unsupportedBox;
    bool m_treeReversed = false;
};
