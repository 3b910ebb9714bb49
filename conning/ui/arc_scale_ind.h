#pragma once

#include "conning/ui/record_indicator.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>
#include <utility>
#include <vector>

// The current Float value of one bound event on a circular scale seen through the window like a
// heading tape (kind 32, "ARC SCALE INDICATOR"): the range is laid once round the circle, the scale
// turns with the value, and a fixed pointer line at the top centre (the bottom centre for a negative
// radius) marks the tick of the shown value. Rotate indicators that name it as their owner are painted
// over the scale. Angles are degrees counter-clockwise from the positive x axis. A scale without a range
// or steps draws no ticks and leaves the value unshown.
class CArcScaleInd final : public CRecordIndicator<ARCSCALE_PROPERTIES>
{
public:
    enum class TickKind
    {
        Major,
        Half,
        Dot
    };
    // One tick drawn for the value shown: its value, angle, inner and outer point, kind and number.
    struct Tick
    {
        double value = 0;
        double angle = 0;
        QPoint inner;
        QPoint outer;
        TickKind kind = TickKind::Major;
        std::string label; // empty for none
    };

    CArcScaleInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record and builds the look; a background picture that cannot be read is reported and
    // left out. Never fails.
    bool Create(const ARCSCALE_PROPERTIES& record);
    static void Register();

    int GetKind() const override { return kKindArcScale; }
    const char* GetKindTitle() const override { return "ARC SCALE INDICATOR"; }
    const char* GetKindName() const override { return "ArcScale"; }
    // Drawn while it or one of its dependants is shown.
    void Draw(QPainter& painter, const QRect& clip) override;
    void OnEvent(CEvent* event) override;
    // The scale at the range minimum with the dependants at their start, then the labels.
    void ShowNoData() override;
    // The scale as shown with the dependants painted over it again.
    void RebuildBitmaps() override;

    // What the indicator looks like, in its own pixels.
    double GetHalfAngle() const { return m_halfAngle; }
    double GetBaseAngle() const { return m_baseAngle; }
    QPoint GetCircleCentre() const { return m_centre; }
    int GetTickRadius() const { return m_tickRadius; }
    int GetHalfTickIndex() const { return m_halfTickIndex; }
    // The visible window of angles, its ends left out.
    double GetVisibleFrom() const { return m_baseAngle - m_halfAngle + 2; }
    double GetVisibleTo() const { return m_baseAngle + m_halfAngle - 2; }
    // The pointer line's ends; the second is left out.
    QPoint GetPointerFrom() const { return m_pointerFrom; }
    QPoint GetPointerTo() const { return m_pointerTo; }
    // The pixel at the angle and distance from the circle's centre.
    QPoint PointAt(double angle, double radius) const;
    const std::vector<Tick>& GetTicks() const { return m_ticks; }
    double GetShownValue() const { return m_shown; }
    bool IsOutOfRange() const { return m_outOfRange; }
    const QImage& GetBackground() const { return m_background; }
    // How often the scale was turned for a value since creation.
    int GetTurns() const { return m_turns; }

private:
    bool HasScale() const;
    bool IsShown() const { return IsAttached() && !IsHidden(); }
    void Layout();
    void BuildBackground();
    void DrawBand(QPainter& painter) const;
    void DrawScale(double offset);
    // The runs of tick numbers (first, last) that may come in sight when tick 0 stands at the angle.
    std::vector<std::pair<int, int>> VisibleTicks(int steps, double firstAngle) const;
    void DrawTick(QPainter& painter, const Tick& tick) const;
    void PaintDependants(bool noData);
    void DrawOutOfRangeFrame();

    QFont m_font;
    QImage m_background;
    QImage m_saved;
    double m_halfAngle = 0;
    double m_baseAngle = 90;
    double m_degreesPerUnit = 0;
    QPoint m_centre;
    int m_tickRadius = 0;
    int m_halfTickIndex = 0;
    QPoint m_pointerFrom;
    QPoint m_pointerTo;
    double m_shown = 0;
    bool m_outOfRange = false;
    int m_turns = 0;
    std::vector<Tick> m_ticks;
};
