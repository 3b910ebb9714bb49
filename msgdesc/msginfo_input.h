#pragma once

#include "platform/flex_input.h"

// The input of the message-description scanner: the shared line-end-aware input, and whether a token
// with its look-ahead outgrew the scanner's buffer.
class CMsgInfoInput : public CFlexInput
{
public:
    using CFlexInput::CFlexInput;

    void SetOverflow() { m_overflow = true; }
    bool HasOverflowed() const { return m_overflow; }

private:
    bool m_overflow = false;
};
