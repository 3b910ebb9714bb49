#pragma once

#include "platform/colorref.h"

#include <string>

class CExtStatusBar;

// A pane's own content, owned by whoever installs the panes and kept alive as long as the bar.
class CExtSBPane
{
public:
    virtual ~CExtSBPane() = default;
};

class CExtSBTextPane : public CExtSBPane
{
public:
    CExtSBTextPane() = default;
    CExtSBTextPane(std::string text, COLORREF background, COLORREF textColour)
        : m_text(std::move(text)), m_background(background), m_textColour(textColour)
    {}

    std::string m_text; // as stored: an "&" that is to show is doubled
    COLORREF m_background = 0;
    COLORREF m_textColour = 0;
};

class CExtSBDigitPane : public CExtSBPane
{
public:
    CExtSBDigitPane() = default;
    CExtSBDigitPane(int value, COLORREF background, COLORREF textColour)
        : m_value(value), m_background(background), m_textColour(textColour)
    {}

    int m_value = 0;
    COLORREF m_background = 0;
    COLORREF m_textColour = 0;
};

enum SbPaneKind : int
{
    SB_PANE_STANDARD = 0,
    SB_PANE_TEXT = 1,
    SB_PANE_DIGIT = 3,
};

enum SbPaneFlags : unsigned
{
    SB_PANE_FIT_TEXT = 0x1, // the width follows the text or value
};

// One pane as the caller describes it.
struct SB_PANE_INFO
{
    unsigned id = 0;             // string number of a standard pane's text; 0 for none
    int kind = SB_PANE_STANDARD; // any other kind is laid out but never painted
    CExtSBPane* pane = nullptr;  // the text or digit pane's content
    const char* tooltip = nullptr;
    unsigned flags = 0;
};

// A mouse message on the bar: 0x200 move, 0x201/0x202/0x203 left down/up/double click,
// 0x204/0x205/0x206 right down/up/double click. Point in the bar's coordinates; pane -1 when the
// point lies in no pane.
struct SB_NOTIFY_DATA
{
    CExtStatusBar* bar = nullptr;
    unsigned message = 0;
    int x = 0;
    int y = 0;
    unsigned keyFlags = 0; // 1 left, 2 right, 4 shift, 8 control, 0x10 middle button
    int pane = -1;
};
