#pragma once

#include "root/znr_user_interface.h"

class CMainFrame;

// The program's user-interface services: the root's services over the main frame, and Qt message
// boxes over it (without an owner while there is no main frame).
class CAppUserInterface final : public CZnrUserInterfaceEx
{
public:
    void SetMainFrame(CMainFrame* frame);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    // The options wizard over the main frame, with the root's pages.
    bool RunConfigWizard() override;

private:
    CMainFrame* m_frame = nullptr;
};
