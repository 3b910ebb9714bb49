/*
 * Sends message boxes through ShowMessageBox, for which the other box functions only fill in a
 * request. The answer comes from the target when one is set, otherwise from the default of the
 * request's buttons. The target is a plain pointer that is not owned here, so it has to be
 * replaced or set to null before its object goes.
 */
#include "platform/message_box.h"

#include "platform/scan_speculation.h"
#include "platform/user_interface.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

IZnrUserInterface* g_target = nullptr;

} // namespace

int ShowMessageBox(const MessageBoxRequest& request)
{
    // A minute decoded ahead shows nothing: it is decoded again in order, and that decode shows it.
    if (CScanSpeculation::Refuses()) {
        return DefaultAnswer(request.buttons);
    }
    if (g_target) {
        return g_target->ShowMessageBox(request);
    }
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return DefaultAnswer(request.buttons);
}

void SetMessageBoxTarget(IZnrUserInterface* target)
{
    g_target = target;
}

IZnrUserInterface* GetMessageBoxTarget()
{
    return g_target;
}

int ErrorBox(const std::string& text, unsigned helpId)
{
    return ShowMessageBox({text, "Zennorith error", MessageIcon::Error, MessageButtons::Ok, helpId});
}

int WarningBox(const std::string& text, unsigned helpId)
{
    return ShowMessageBox({text, "Zennorith warning", MessageIcon::Warning, MessageButtons::Ok, helpId});
}

int InfoBox(const std::string& text, unsigned helpId)
{
    // Despite its name this box asks: it has Yes and No buttons, so its result matters to the
    // caller.
    return ShowMessageBox({text, "Zennorith", MessageIcon::Question, MessageButtons::YesNo, helpId});
}

int AppMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons)
{
    return ShowMessageBox({text, "Zennorith", icon, buttons, 0});
}

int ShowLastErrorBox(const char* what, const char* text)
{
    // Read before the strings are built, since allocating memory may change errno.
    const int code = errno;
    std::string caption = what ? std::string(what) + " error" : "error";
    std::string body;
    if (text) {
        // Long details are broken into lines of 50 characters so the box stays narrow.
        std::string rest = text;
        // The cut falls after 50 bytes, not at a space: 120 bytes give lines of 50, 50 and 20,
        // while exactly 50 stay whole.
        while (rest.size() > 50) {
            body += rest.substr(0, 50) + "\n";
            rest.erase(0, 50);
        }
        body += rest + "\n\n";
    }
    // With errno at 0 there is no system text to show, and the fixed one below takes its place.
    const char* message = code ? std::strerror(code) : nullptr;
    body += message ? message : "<Format message> error";
    return ShowMessageBox({body, caption, MessageIcon::Error, MessageButtons::Ok, 0});
}
