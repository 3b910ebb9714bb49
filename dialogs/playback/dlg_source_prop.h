#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

class CESrc;
class QTreeWidget;
class QTreeWidgetItem;

// "Data sources": each event source's own display format, written into the source at once.
class CDlgSourceProp : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 191;
    static constexpr int kTreeId = 1070;
    static constexpr int kNameId = 1296;
    static constexpr int kDescriptionId = 1297;
    static constexpr int kMaxId = 1011;
    static constexpr int kMinId = 1010;
    static constexpr int kFormatId = 1299;
    static constexpr int kDefaultFormatId = 1298;
    static constexpr int kApplyId = 1301;

    // The format shown for a type without a default format text; width and decimals count as absent
    // when negative.
    static std::string DefaultFormat(int valueKind, int width, int decimals);

    explicit CDlgSourceProp(QWidget* parent = nullptr);

    std::string m_name;
    std::string m_description;
    std::string m_max;
    std::string m_min;
    std::string m_format;
    std::string m_defaultFormat;
    bool m_modified = false;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void OnSelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnFormatChanged();
    void OnApply();
    void Commit(CESrc& source);
    void FillBounds(const CESrc& source);
    CESrc* SelectedSource() const;

    QTreeWidget* m_tree;
    QPushButton* m_ok;
    QPushButton* m_apply;
};
