#pragma once

#include "instruments/ui/indicator.h"

// A cell showing one character, measured on the font's widest character.
class CCharIndicator : public CIndicator
{
public:
    using CIndicator::CIndicator;

    int GetKind() const override { return 5; }
    QSize Measure(CDC& dc, int index) override;
    void DrawContent(CDC& dc, int index) override;

    void SetChar(char c);
    void SetCharHidden(char c);

protected:
    std::string ContentText() const override { return m_char != 0 ? std::string(1, m_char) : std::string(); }

private:
    char m_char = 0;
};

// A character cell measured on the characters it may show ("+- " unless set): a sign or a
// hemisphere letter.
class CCharIndicatorRestricted : public CCharIndicator
{
public:
    using CCharIndicator::CCharIndicator;

    QSize Measure(CDC& dc, int index) override;
    void SetCharSet(const std::string& characters) { m_allowed = characters; }

private:
    std::string m_allowed = "+- ";
};
