/*
 * Chooses the Qt platform to ask for from environment values, and tells from a platform's name
 * whether window positions are the program's to set.
 */
#include "platform/qt_platform.h"

std::optional<std::string> ChosenQtPlatform(const char* userPlatform, const char* waylandDisplay,
                                            const char* sessionType)
{
    // A variable set to empty text counts as unset.
    const auto isSet = [](const char* value) { return value && *value; };
    if (isSet(userPlatform)) {
        return std::nullopt;
    }
    if (isSet(waylandDisplay) || (sessionType && std::string_view(sessionType) == "wayland")) {
        return "xcb;wayland";
    }
    return std::nullopt;
}

bool PlacesOwnWindows(std::string_view platformName)
{
    return !platformName.starts_with("wayland");
}
