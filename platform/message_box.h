#pragma once

#include "platform/user_interface.h"

#include <string>

// The program's message boxes go to the user-interface services set here (the main window, or a
// test fake). Without one they are written to standard error and get the default answer.
void SetMessageBoxTarget(IZnrUserInterface* target);
IZnrUserInterface* GetMessageBoxTarget();

// Any box the program describes itself.
int ShowMessageBox(const MessageBoxRequest& request);
int ErrorBox(const std::string& text, unsigned helpId = 0);
int WarningBox(const std::string& text, unsigned helpId = 0);
int InfoBox(const std::string& text, unsigned helpId = 0);
// The framework's own box: captioned with the program's title.
int AppMessageBox(const std::string& text, MessageIcon icon = MessageIcon::Error,
                  MessageButtons buttons = MessageButtons::Ok);
// Shows the calling thread's last system error (errno) under "<what> error".
int ShowLastErrorBox(const char* what, const char* text);
