#pragma once

#include "core/source_address.h"
#include "dialogs/znr_dialog.h"

#include <string>

class CDispatcher;
class CMessageFilter;
class IEventTypes;
class QComboBox;
class QListWidget;
class QSpinBox;
class QTreeWidget;

// The source substitutions of the VDB's message filter: an event source is mounted under another
// main and sub number and event type, and substitutions are unmounted. The filter is changed at
// once; its owner writes it with the VDB's configuration.
class CDlgEstSource : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 256;
    static constexpr int kUnmountId = 1252;
    static constexpr int kSubId = 1248;
    static constexpr int kMainId = 1247;
    static constexpr int kMountId = 1250;
    static constexpr int kListId = 1251;
    static constexpr int kEventId = 1249;
    static constexpr int kTreeId = 1253;
    static constexpr int kLargestNumber = 999999999;

    // Works on the current VDB of the program's root.
    explicit CDlgEstSource(QWidget* parent = nullptr);

    // "%d,%d,%s -> %d,%d,%s": the source's and the target's main, sub and event-type name.
    static std::string SubstitutionLine(const IEventTypes& types, const CSourceAddress& source,
                                        const CSourceAddress& target);

    int m_main = 0;
    int m_sub = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void RefreshMountControls();
    void FillSubstitutions();
    void OnMount();
    void OnUnmount();

    CDispatcher* m_dispatcher = nullptr;
    CMessageFilter* m_filter = nullptr;
    IEventTypes* m_types = nullptr;
    QTreeWidget* m_tree;
    QSpinBox* m_mainEdit;
    QSpinBox* m_subEdit;
    QComboBox* m_events;
    QListWidget* m_list;
};
