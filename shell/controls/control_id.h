#pragma once

#include <QObject>

// A dialog's control carries its resource identifier as its object name ("1020"); 0 when it has
// none. The custom controls report it with their notifications.
inline int ControlId(const QObject& control)
{
    return control.objectName().toInt();
}
