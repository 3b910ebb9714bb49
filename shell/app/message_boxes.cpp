/*
 * Turns a toolkit-neutral message-box request into a modal Qt box, and the button clicked back
 * into an ID code. ExecMessageBox builds the box, runs it and reads the answer while the box still
 * exists. The request's button set is needed a second time for the answer, because a box closed
 * without a button falls back to that set's default.
 */
#include "shell/app/message_boxes.h"

#include "platform/path_text.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    default:
        return QMessageBox::Information;
    }
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    // Ok alone ends here, as does a value outside the cases above, so the box has at least one
    // button.
    default:
        return QMessageBox::Ok;
    }
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request, QWidget* owner)
{
    auto box =
        std::make_unique<QMessageBox>(IconOf(request.icon), FromMessageText(request.caption),
                                      FromMessageText(request.text), ButtonsOf(request.buttons), owner);
    // Keeps Qt from detecting rich text, so a message with < or & in it shows as written.
    box->setTextFormat(Qt::PlainText);
    if (request.buttons == MessageButtons::OkCancel) {
        box->setDefaultButton(QMessageBox::Ok);
    } else if (request.buttons == MessageButtons::AbortRetryIgnore) {
        box->setDefaultButton(QMessageBox::Abort);
    } else if (request.buttons == MessageButtons::RetryCancel) {
        box->setDefaultButton(QMessageBox::Retry);
    } else if (request.buttons != MessageButtons::Ok) {
        // Of the sets named in ButtonsOf only YesNo and YesNoCancel get here, and both have a Yes
        // button.
        box->setDefaultButton(QMessageBox::Yes);
    }
    return box;
}

int AnswerOf(const QMessageBox& box, MessageButtons buttons)
{
    // With no clicked button the lookup gives NoButton, which ends in the default case.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    default:
        return DefaultAnswer(buttons);
    }
}

int ExecMessageBox(const MessageBoxRequest& request, QWidget* owner)
{
    const auto box = MakeMessageBox(request, owner);
    box->exec();
    return AnswerOf(*box, request.buttons);
}
