#pragma once

#include "conning/ui/base_bar.h"

// A two-way bar: its area is split at the scale centre into a low and a high part, and the bar grows
// from the centre into the part of the value, in the plus colour (picture) above the centre and the
// minus colour below it. A centre at either end of the scale leaves one part and no centre line.
// CBidirectHorzBar grows left and right, CBidirectVertBar up and down.
class CBidirectBar : public CBaseBar
{
public:
    using CBaseBar::CBaseBar;

    // The parts of the bar area in the indicator's pixels; an empty rectangle for a missing part.
    QRect GetLowPart() const;
    QRect GetHighPart() const;

protected:
    bool IsBidirect() const final { return true; }
    void Build() final;
    void PaintValue(double previous, double value) final;
    void PaintEmpty() final;

private:
    // True when the value lies in the high part: above the centre, or below it on a reversed scale.
    bool IsHighSide(double value) const;
    void ClearSide(QPainter& painter, bool high) const;
    void PaintSide(QPainter& painter, bool high, double value) const;
    void DrawCentreLine(QPainter& painter) const;

    RECT m_low;
    RECT m_high;
};

class CBidirectHorzBar final : public CBidirectBar
{
public:
    using CBidirectBar::CBidirectBar;

protected:
    bool IsHorizontal() const override { return true; }
};

class CBidirectVertBar final : public CBidirectBar
{
public:
    using CBidirectBar::CBidirectBar;

protected:
    bool IsHorizontal() const override { return false; }
};
