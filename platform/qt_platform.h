#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Qt platform the program asks for (QT_QPA_PLATFORM), from the variables of its environment (null
// when unset). The program places its own windows, which a Wayland compositor keeps to itself: on a
// Wayland desktop it runs through the desktop's X server (XWayland), and on Wayland only where no X
// server answers. Nothing when the user chose a platform himself, or the desktop is not Wayland.
std::optional<std::string> ChosenQtPlatform(const char* userPlatform, const char* waylandDisplay,
                                            const char* sessionType);

// Whether windows on the Qt platform named (QGuiApplication::platformName) go where the program puts
// them: a Wayland compositor places every window itself.
bool PlacesOwnWindows(std::string_view platformName);
