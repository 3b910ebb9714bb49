#pragma once

class CTextLineBuffer;
class QWidget;

// The line buffer of a data window, for the channels that keep their window's lines while it is
// closed. The user-interface layer sets the lookup; without one, or for a window without lines, the
// answer is null.
using WindowLinesLookup = CTextLineBuffer* (*)(QWidget* window);
void SetWindowLinesLookup(WindowLinesLookup lookup);
CTextLineBuffer* GetWindowLines(QWidget* window);
