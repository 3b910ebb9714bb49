#pragma once

#include <QMargins>

class QWidget;

// What a top-level window's frame adds around it. Before the window system has framed it, it gets
// the room of a caption and a sizing border, as a window manager frames it.
QMargins FrameMargins(const QWidget& window);
