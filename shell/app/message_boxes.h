#pragma once

#include "platform/user_interface.h"

#include <memory>

class QMessageBox;
class QWidget;

// The Qt box of a request: its caption, icon and buttons, over `owner` (none when null). A help
// id adds nothing, since no help is shipped.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* owner);
// The answer as the engine counts it (IDOK, IDYES, IDNO, IDCANCEL); a box closed without a button
// gives the request's default answer.
int AnswerOf(const QMessageBox& box, MessageButtons buttons);
// Shows the box modally and returns the answer.
int ExecMessageBox(const MessageBoxRequest& request, QWidget* owner);
