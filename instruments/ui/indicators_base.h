#pragma once

#include <QRect>
#include <string>

class CDC;
class CToolTipCtrl;

// A digital readout: a fixed group of cells that shows one quantity in an instrument window. The
// static cells (label, unit, point, marks) do not change with the value; the value cells do.
class CIndicators_Base
{
public:
    virtual ~CIndicators_Base() = default;

    virtual void DrawStatic(CDC& dc) = 0;
    virtual void DrawValues(CDC& dc) = 0;
    // The area the readout covers; empty for readouts that leave it to their parts.
    virtual QRect GetRect() const { return {}; }
    // Moves the readout into the alignment (AlignRect's codes) with the target.
    virtual void MoveTo(const QRect&, unsigned) {}

    void Draw(CDC& dc)
    {
        DrawStatic(dc);
        DrawValues(dc);
    }
    void Redraw(CDC& dc) { DrawValues(dc); }
    void AddRectToolTip(CToolTipCtrl* tips, const std::string& text, int id) const;
    void DelRectToolTip(CToolTipCtrl* tips, int id) const;
};
