#pragma once

#include "instruments/ui/indicator.h"

// A cell showing a text (Windows-1252 bytes): labels, units, marks, row titles.
class CStringIndicator : public CIndicator
{
public:
    using CIndicator::CIndicator;

    int GetKind() const override { return 2; }
    QSize Measure(CDC& dc, int index) override;
    // A text longer than the one measured widens the erased area until the next measuring.
    void DrawContent(CDC& dc, int index) override;

    void SetText(const std::string& text);
    void SetTextHidden(const std::string& text);

protected:
    std::string ContentText() const override { return m_text; }

private:
    std::string m_text;
};

// A text cell measured on a template text, in the context's font, whatever it shows.
class CDynamicStringIndicator : public CStringIndicator
{
public:
    using CStringIndicator::CStringIndicator;

    QSize Measure(CDC& dc, int index) override;
    void SetTemplate(const std::string& text) { m_template = text; }

private:
    std::string m_template;
};
