/*
 * Puts the program's message boxes and options wizard over the main frame; the stored frame may be
 * null, and the wizard is not run without a root.
 */
#include "shell/app/app_user_interface.h"

#include "core/izennorith.h"
#include "dialogs/store/config_wizard.h"
#include "shell/app/message_boxes.h"
#include "shell/frame/main_frame.h"

void CAppUserInterface::SetMainFrame(CMainFrame* frame)
{
    m_frame = frame;
    SetMainWindow(frame);
}

int CAppUserInterface::ShowMessageBox(const MessageBoxRequest& request)
{
    return ExecMessageBox(request, m_frame);
}

bool CAppUserInterface::RunConfigWizard()
{
    IZennorith* root = GetZennorith();
    return root && ::RunConfigWizard(*root, m_frame);
}
