#pragma once

// The system commands of a data window's frame, carried by its system menu. The low four bits of a
// command are ignored.
enum SysCommand : int
{
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_NEXTWINDOW = 0xF040,
    SC_PREVWINDOW = 0xF050,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
    // The frame's own.
    kScZoomUp = 0x1000,
    kScZoomDown = 0x1010,
    kScZoomMax = 0x1020,
    kScZoomMin = 0x1030,
    kScFullScreen = 0x1070,
    kScCaption = 0x1080,
    kScSecondScreen = 0x1090,
    // Window kind k is kScViewClass + 16 x k.
    kScViewClass = 0x2000,
    // The id of the separators the frame puts into its system menu.
    kScSeparator = 0xF00F,
};

inline int ViewClassCommand(int kind)
{
    return kScViewClass + 16 * kind;
}
