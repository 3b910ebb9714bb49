#pragma once

#include "conning/ui/conning_indicators.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

// The current Float value of one bound event as the angle of a rotor picture turned about a centre
// (kind 16, "ROTATE INDICATOR"), over a static dial of background, picture, circular scale and frame.
// Angles are degrees counter-clockwise from the positive x axis. A rotor may name an owner (another
// rotate indicator or an arc scale): it then takes the owner's rectangle, is never drawn by the display
// itself and paints its rotor into the owner's picture. A value outside the scale is clamped and shown
// as overflow: a red frame round an owner, the red-framed rotor picture for an owned rotor.
class CRotateInd final : public CConningIndicators
{
public:
    // One tick of the scale: its inner and outer end, the number printed (empty for none) and the
    // number's alignment (DT flags).
    struct Tick
    {
        QPoint inner;
        QPoint outer;
        std::string label;
        int alignment = 0;
    };

    CRotateInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record, loads the rotor and dial pictures and builds the static dial. False, after a
    // warning box, when the rotor picture cannot be loaded.
    bool Create(const ROTATE_PROPERTIES& record);
    static void Register();
    // The alignment of a scale number by its tick's angle: above, below, right or left of the tick,
    // centred on the diagonals.
    static int LabelAlignment(double angle);

    int GetKind() const override { return kKindRotate; }
    const char* GetKindTitle() const override { return "ROTATE INDICATOR"; }
    const char* GetKindName() const override { return "Rotate"; }
    IConningIndicator* GetOwner() const override { return m_record.owner; }
    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; the look changes when the indicator is made again.
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    void OnEvent(CEvent* event) override;
    void ShowNoData() override;
    bool ShowProperties(CChannel* channel) override;
    // The saved dial with the owned rotors painted on it again.
    void RebuildBitmaps() override;
    void WriteLayout(std::string& out) const override;

    // Paints this rotor's picture at the origin of an owner's, leaving out its background colour; only
    // while it is attached and not hidden.
    void PaintOnto(QPainter& painter) const;
    // The owner's no-data look: its own picture filled with its background colour and the rotor at the
    // start angle.
    void ShowStartAngle();

    // What the indicator looks like.
    double GetAngle() const { return m_angle; }
    bool IsOverflow() const { return m_overflow; }
    double GetStartAngle() const { return m_startAngle; }
    double GetDegreesPerUnit() const { return m_degreesPerUnit; }
    double GetLastDrawnValue() const { return m_lastDrawn; }
    const std::vector<Tick>& GetTicks() const { return m_ticks; }
    const QImage& GetStaticDial() const { return m_staticDial; }
    // How often the rotor was turned for a value since creation.
    int GetRotorTurns() const { return m_turns; }

private:
    bool LoadRotorBitmaps();
    void BuildStatic();
    void DrawScale(QPainter& painter);
    void DrawRotor(const QImage& rotor, double angle);
    void Update();
    // The angle of a value on the scale.
    double AngleOf(double value) const;
    bool IsShown() const { return IsAttached() && !IsHidden(); }
    void PaintOwned();
    void DrawOverflowFrame();
    CConningIndicators* Owner() const;

    ROTATE_PROPERTIES m_record;
    QFont m_font;
    QImage m_staticDial;
    QImage m_saved;
    QImage m_rotor;
    QImage m_overflowRotor;
    QImage m_background;
    double m_degreesPerUnit = 0;
    double m_startAngle = 0;
    double m_angle = 0;
    double m_lastDrawn = 0;
    bool m_overflow = false;
    int m_turns = 0;
    std::vector<Tick> m_ticks;
};
