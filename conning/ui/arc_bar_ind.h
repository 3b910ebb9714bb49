#pragma once

#include "conning/ui/record_indicator.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

class QPainterPath;

// The current Float value of one bound event as a bar along a circular arc, from a centre value towards
// the value, in one colour above the centre and another below it, beside a fixed arc scale (kind 64,
// "ARC BAR INDICATOR"): a curved two-way gauge. Only the part of the circle that spans the window's
// width is used; a positive radius bends the arc upwards, a negative one downwards. Angles are degrees
// counter-clockwise from the positive x axis; the range minimum lies at the left end. A scale without a
// range or steps draws no ticks and no bar.
class CArcBarInd final : public CRecordIndicator<ARCBAR_PROPERTIES>
{
public:
    // One tick of the scale: its point on the scale arc, its outer end and the number printed.
    struct Tick
    {
        QPoint base;
        QPoint end;
        std::string label; // empty without numbers
    };

    CArcBarInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record and builds the look; a background picture that cannot be read is reported and
    // left out. Never fails.
    bool Create(const ARCBAR_PROPERTIES& record);
    static void Register();

    int GetKind() const override { return kKindArcBar; }
    const char* GetKindTitle() const override { return "ARC BAR INDICATOR"; }
    const char* GetKindName() const override { return "ArcBar"; }
    void OnEvent(CEvent* event) override;
    // The empty track, then the labels.
    void ShowNoData() override;

    // What the indicator looks like, in its own pixels.
    double GetHalfAngle() const { return m_halfAngle; }
    double GetLeftAngle() const { return m_leftAngle; }
    double GetRightAngle() const { return m_rightAngle; }
    double GetCentreAngle() const { return m_centreAngle; }
    // The angle of a value on the scale.
    double AngleOf(double value) const;
    QPoint GetCircleCentre() const { return m_centre; }
    // The bar's outer radius; the bar reaches the bar thickness inwards from it.
    int GetBarRadius() const { return m_barRadius; }
    int GetScaleRadius() const { return m_scaleRadius; }
    bool IsScaleOutside() const { return m_scaleOutside; }
    // The pixel at the angle and distance from the circle's centre.
    QPoint PointAt(double angle, double radius) const;
    const std::vector<Tick>& GetTicks() const { return m_ticks; }
    double GetShownValue() const { return m_shown; }
    bool IsOutOfRange() const { return m_outOfRange; }
    const QImage& GetBackground() const { return m_background; }
    // How often the bar was painted since creation.
    int GetBarPaints() const { return m_barPaints; }

private:
    bool HasScale() const;
    void Layout();
    void BuildBackground();
    void DrawTrack(QPainter& painter) const;
    void DrawScale(QPainter& painter);
    // The ring of the bar between the two angles.
    QPainterPath BarSector(double from, double to) const;
    void PaintBar();
    // A tick, centre or value line point: one pixel nearer the centre below a downward arc.
    QPoint LinePoint(double angle, double radius) const;
    int BarThick() const;

    QFont m_font;
    QImage m_background;
    double m_halfAngle = 0;
    double m_leftAngle = 0;
    double m_rightAngle = 0;
    double m_degreesPerUnit = 0;
    double m_centreAngle = 0;
    QPoint m_centre;
    int m_barRadius = 0;
    int m_scaleRadius = 0;
    bool m_scaleOutside = false;
    double m_shown = 0;
    bool m_outOfRange = false;
    int m_barPaints = 0;
    std::vector<Tick> m_ticks;
};
