#pragma once

#include "channels/events.h"
#include "core/time_value.h"
#include "dialogs/range_fields.h"
#include "dialogs/znr_dialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QTreeWidget;
class QVBoxLayout;

// What the two text-export dialogs share: the source tree, the range within the data, the export
// file and the text options. The derived dialog fills the tree and adds its own options.
class CDlgExportBase : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kTreeId = 1070;
    static constexpr int kFileNameId = 1204;
    static constexpr int kBrowseId = 1216;
    static constexpr int kFilterOnId = 1262;
    static constexpr int kFilterTextId = 1205;
    static constexpr int kLocaleId = 1217;
    static constexpr int kChannelColumnsId = 1263;
    static constexpr int kSeparatorId = 1264;
    static constexpr int kReplaceCommasId = 1265;
    static constexpr int kReverseId = 1272;
    static constexpr int kHelpId = 4;
    static constexpr int kComma = 2;

    // The dialog takes the tree the derived dialog made.
    CDlgExportBase(int dialogId, const char* caption, QTreeWidget* tree, const CTimeValue& dataStart,
                   const CTimeValue& dataEnd, const CTimeValue& visibleStart, const CTimeValue& visibleEnd,
                   QWidget* parent);

    std::string m_fileName;
    int m_filterOn = 0;
    std::string m_filterText;
    int m_useLocale = 0;
    int m_channelColumns = 0;
    int m_separator = -1; // "tab", "semicolon", "comma"
    int m_replaceCommas = 1;
    int m_reverse = 0;
    CTimeValue m_dataStart;
    CTimeValue m_dataEnd;
    CTimeValue m_visibleStart;
    CTimeValue m_visibleEnd;
    EVENTS m_events;

protected:
    bool OnInitDialog() override;
    // The options; the range fields are read back only on OK.
    bool DoDataExchange(DataExchange exchange) override;
    // OK once a source is chosen: the options and the range are read back, the file checked to be an
    // absolute path (dialogs/typed_place.h) and against the store (dialogs/store_writes.h), the range
    // against the data, and the dialog ends with OK.
    void EndWithRange();
    // Asks for the export file; "#DEFAULT#" is proposed.
    void OnBrowse();

    QTreeWidget* m_tree;
    QCheckBox* m_filterOnBox;
    QLineEdit* m_filterTextEdit;
    QCheckBox* m_localeBox;
    QCheckBox* m_channelColumnsBox;
    QComboBox* m_separatorList;
    QCheckBox* m_replaceCommasBox;
    QCheckBox* m_reverseBox;
    // Where the derived dialog adds its check boxes, below the tree and above the options.
    QVBoxLayout* m_treeOptions;
    QVBoxLayout* m_options;
    QLayout* m_buttons;

private:
    CRangeFields m_range;
    QLineEdit* m_fileNameEdit;
};
