#pragma once

// What the frame's commands need of the scrolling text windows (text, messages and their kinds).
class ITextView
{
public:
    // "Clear buffer": frees every line and resets the vertical scroll range.
    virtual void ResetScroll() = 0;
    // The line-buffer size of the current page; setting it trims the lines.
    virtual int GetBufferSize() const = 0;
    virtual void SetBufferSize(int lines) = 0;

protected:
    ~ITextView() = default;
};
