#pragma once

#include <QMargins>

class QWidget;

// What a top-level window's frame adds around it: nothing for a window without a frame (a floating bar
// that draws its own caption). Before the window system has framed it, it gets the room of a caption
// and a sizing border, as a window manager frames it.
QMargins FrameMargins(const QWidget& window);
