#pragma once

#include "instruments/ui/indicator.h"

// A cell showing an integer, written as "%d": one decimal digit in the readouts.
class CNumericIndicator : public CIndicator
{
public:
    using CIndicator::CIndicator;

    int GetKind() const override { return 1; }
    QSize Measure(CDC& dc, int index) override;
    void DrawContent(CDC& dc, int index) override;

    void SetValue(int value);
    // Stores the value and puts the no-value mark on.
    void SetValueHidden(int value);

protected:
    std::string ContentText() const override { return m_text; }

private:
    std::string m_text;
};
