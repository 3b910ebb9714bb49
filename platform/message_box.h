#pragma once

#include <string>

class IZnrUserInterface;

// The program's message boxes go to the user-interface services set here (the main window, or a
// test fake). Without one they are written to standard error and answer OK / No.
void SetMessageBoxTarget(IZnrUserInterface* target);
IZnrUserInterface* GetMessageBoxTarget();

int ErrorBox(const std::string& text, unsigned helpId = 0);
int WarningBox(const std::string& text, unsigned helpId = 0);
int InfoBox(const std::string& text, unsigned helpId = 0);
// Shows the calling thread's last system error (errno) under "<what> error".
int ShowLastErrorBox(const char* what, const char* text);
