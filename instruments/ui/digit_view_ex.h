#pragma once

#include "instruments/ui/field_view.h"

// The digital data window ("DIGITEX", also the transducer keys "XDRA" to "XDRV"): a numeric readout
// for each integer or real source of the channel, its digits sized from the source's value bounds,
// with the unit of its event type.
class CDigitViewEx : public CFieldView
{
    Q_OBJECT

public:
    // At most this many digits in all, so that every value fits a 64-bit count.
    static constexpr int kMostDigits = 15;

    explicit CDigitViewEx(QWidget* frame);

    void ClearValues() override;

    // The digits before the point for values between the bounds, with `fractionDigits` after it.
    static int IntegerDigits(double low, double high, int fractionDigits);

protected:
    void BuildFields(std::vector<Field>& fields) override;
};
