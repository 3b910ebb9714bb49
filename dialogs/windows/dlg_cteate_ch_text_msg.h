#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

// "Add channel from text file": makes a TEXTFILE channel that replays a user's text file.
class CDlgCteateChTextMsg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 260;
    static constexpr int kFileId = 1204;
    static constexpr int kSeparatorId = 1264;
    static constexpr int kOtherId = 1266;
    static constexpr int kBrowseId = 1216;
    static constexpr int kOtherChoice = 3;

    // "File '" and the path's last part (the whole path when it has no separator) and "'".
    static std::string ChannelName(const std::string& path);

    explicit CDlgCteateChTextMsg(QWidget* parent = nullptr);

    std::string m_fileName;
    int m_separator = 0; // "tab", "semicolon", "comma", "other"
    std::string m_other;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void EnableOther();
    void OnBrowse();
};
