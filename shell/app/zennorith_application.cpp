/*
 * Wraps the delivery of Qt events so that an exception leaving a handler ends in a message box and
 * does not travel on into Qt; false is then returned, as for an event nobody handled.
 */
#include "shell/app/zennorith_application.h"

#include "platform/message_box.h"
#include "shell/app_exception.h"
#include "shell/string_table.h"

#include <exception>

bool CZennorithApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool CZennorithApplication::DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& exception) {
        if (!ReportException(exception)) {
            AppMessageBox(LoadAppString(5004), MessageIcon::Error);
        }
    } catch (...) {
        AppMessageBox(LoadAppString(5004), MessageIcon::Error);
    }
    return false;
}
