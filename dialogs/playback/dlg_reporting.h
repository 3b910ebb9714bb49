/*
 * Declares the dialog for the automatic report's settings, whose public members carry the values
 * in and out.
 */
#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

// "Reporting": the settings of an automatic report.
class CDlgReporting : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 241;
    static constexpr int kAutomaticId = 1208;
    static constexpr int kEnabledId = 1205;
    static constexpr int kFileId = 1204;
    static constexpr int kIntervalId = 1206;
    static constexpr int kBrowseId = 1207;
    // In seconds; checked on saving only while the interval field is enabled.
    static constexpr int kMinInterval = 10;
    static constexpr int kMaxInterval = 600;

    explicit CDlgReporting(QWidget* parent = nullptr);

    // This and m_enabled follow their boxes at every click, not just at OK.
    int m_automatic = 0;
    int m_enabled = 0;
    std::string m_fileName;
    int m_interval = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void EnableControls();
    void OnBrowse();
};
