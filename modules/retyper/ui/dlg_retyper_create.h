#pragma once

#include "dialogs/znr_dialog.h"
#include "modules/retyper/retyper_dialog_data.h"

#include <string>

class CESrc;
class IZennorith;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// "Change message type" (dialog 311): an event source of the open VDB's tree (1070), the description
// of its new type (1036) and the new type's unit (1049). OK is enabled only with all three.
class CDlgRetyperCreate : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kTreeId = 1070;
    static constexpr int kDescriptionId = 1036;
    static constexpr int kUnitListId = 1049;
    // The length the configuration file's reader keeps.
    static constexpr int kDescriptionLength = 63;

    CDlgRetyperCreate(IZennorith* root, QWidget* parent);

    // The user's choices after IDOK.
    const DlgRetyperCreateData& GetChoice() const { return m_choice; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void OnTreeSelectionChanging(const QTreeWidgetItem* item);
    void OnUnitChange();
    void OnTextUpdate(const QString& text);
    bool IsComplete() const;
    void UpdateOkButton();

    IZennorith* m_root;
    QTreeWidget* m_tree;
    QLineEdit* m_description;
    QComboBox* m_units;
    std::string m_descriptionText;
    int m_selection = -1;
    CESrc* m_source = nullptr;
    DlgRetyperCreateData m_choice;
};
