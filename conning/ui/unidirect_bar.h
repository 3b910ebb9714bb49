#pragma once

#include "conning/ui/base_bar.h"

// A one-way bar: it grows from the start of its area (the scale minimum; the other end when the
// maximum lies below the minimum) towards the value. CHorzBar grows to the right, CVertBar upwards.
class CUnidirectBar : public CBaseBar
{
public:
    using CBaseBar::CBaseBar;

protected:
    bool IsBidirect() const final { return false; }
    void Build() final;
    void PaintValue(double previous, double value) final;
    void PaintEmpty() final;
};

class CHorzBar final : public CUnidirectBar
{
public:
    using CUnidirectBar::CUnidirectBar;

protected:
    bool IsHorizontal() const override { return true; }
};

class CVertBar final : public CUnidirectBar
{
public:
    using CUnidirectBar::CUnidirectBar;

protected:
    bool IsHorizontal() const override { return false; }
};
