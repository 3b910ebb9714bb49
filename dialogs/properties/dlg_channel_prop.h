#pragma once

#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/znr_dialog.h"

#include <string>

class CChannel;
class CExtListCtrl;
class CPropConningView;
class CPropDigitView;
class CPropGraphView;
class CPropMultyGraphView;
class CPropStringViewEx;
class CPropSwitchView;
class CPropTextView;
class CPropViewPage;
class IChannelPropertyPage;
class QTabWidget;

// "Channel Properties" (187): the channel's name and its sources, and a sheet of the pages that set
// the window of the channel on the current page, chosen from the type's window kinds. Apply (and OK)
// copies the pages back into the window state, renames the channel and refreshes its window; what
// an Apply changed stays when the dialog is cancelled, and m_applied tells the caller.
class CDlgChannelProp : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 187;

    explicit CDlgChannelProp(QWidget* parent = nullptr);
    ~CDlgChannelProp() override;

    // Set by the caller before DoModal.
    CChannel* m_channel = nullptr;
    // An Apply or OK passed its checks.
    bool m_applied = false;
    std::string m_defaultName;
    std::string m_name;

    const ChannelPropPages& GetShownPages() const { return m_shown; }
    QTabWidget* GetSheet() const { return m_sheet; }
    // The page's widget in the sheet; null when it is not shown.
    QWidget* GetPage(ChannelPropPage page) const;
    bool OnApply();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;
    void showEvent(QShowEvent* event) override;

private:
    void ChoosePages();
    void AddPages();
    void ChooseStartPage();
    void FillSources();
    void SizeSourceColumns();
    void StorePages();
    void RefreshWindow(bool renamed);
    void OnRestoreDefaultName();
    void ShowRefusedField(QWidget* page);
    // The pages that exchange with the dialog, in the order graph, text, switch, digit, string.
    std::vector<CPropViewPage*> ExchangedPages() const;

    CPropGraphView* m_graph;
    CPropTextView* m_text;
    CPropSwitchView* m_switch;
    CPropDigitView* m_digit;
    CPropMultyGraphView* m_multiGraph;
    CPropStringViewEx* m_string;
    CPropConningView* m_conning;
    IChannelPropertyPage* m_extra = nullptr;
    QWidget* m_extraWidget = nullptr;
    ChannelPropPages m_shown;
    QTabWidget* m_sheet;
    CExtListCtrl* m_sources;
};
