#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>

class CESrc;
class CDispEl;
class QComboBox;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Step mode": steps of a number of seconds, or from event to event of one source.
class CDlgStepModeStart : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 197;
    static constexpr int kTimeBasedId = 1037;
    static constexpr int kSourceBasedId = 1038;
    static constexpr int kSecondsId = 1395;
    static constexpr int kTreeId = 1070;
    static constexpr int kReverseId = 1272;
    static constexpr int kHelpId = 4;

    // The entry of the seconds list whose text begins with the seconds; -1 when none does.
    static int SecondsItemOf(int seconds);

    explicit CDlgStepModeStart(QWidget* parent = nullptr);

    void SetInitialSource(CESrc* source) { m_source = source; }
    CESrc* GetSelectedSource() const { return m_source; }

    int m_mode = -1; // 0 time-based, 1 source-based
    int m_stepSeconds = 1;
    int m_reverse = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void EnableForMode();
    void FillTree(std::uint32_t flags);
    void OnSelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnReverse();
    // The event source an item of the tree shown stands for; null for any other item.
    bool IsAudio(const CESrc* source) const;

    CESrc* m_source = nullptr;
    int m_audioType = 0;
    QRadioButton* m_timeBased;
    QRadioButton* m_sourceBased;
    QComboBox* m_seconds;
    QTreeWidget* m_tree;
    QCheckBox* m_reverseBox;
};
