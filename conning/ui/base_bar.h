#pragma once

#include "conning/ui/conning_indicators.h"
#include "platform/rect.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

// The bar indicators (kind 4, "BAR INDICATOR"): the current Float value of one bound event as the length
// of a bar beside a scale with ticks and numbers. CBaseBar holds the settings, pictures and colours, the
// background, the layout of bar and scale, the scales and the layout block; its subclasses fix the
// direction and paint the bar (CHorzBar, CVertBar, CBidirectHorzBar, CBidirectVertBar). The layout's
// style chooses the class. Geometry is kept as the layout's rectangles (right and bottom outside).
class CBaseBar : public CConningIndicators
{
public:
    // One tick of the scale: its pixel column (horizontal) or row (vertical) and the number printed.
    struct Tick
    {
        int position = 0;
        std::string label; // empty without numbers

        friend bool operator==(const Tick&, const Tick&) = default;
    };

    CBaseBar(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record, loads the bar pictures, draws the background and builds bar and scale. Never
    // fails.
    bool Create(const BAR_PROPERTIES& record);
    // Registers the creator that makes the class the style names.
    static void Register();

    int GetKind() const override { return kKindBar; }
    const char* GetKindTitle() const override { return "BAR INDICATOR"; }
    const char* GetKindName() const override { return "Bar"; }
    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; with rebuild the background, bar and scale are drawn again (the colours and
    // pictures stay those of the creation, and the bar shows again at the next new value).
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    // A Float value is clamped into the scale, kept and drawn; other values are ignored.
    void OnEvent(CEvent* event) override;
    // Shows the bar empty, then the labels.
    void ShowNoData() override;
    bool ShowProperties(CChannel* channel) override;
    void WriteLayout(std::string& out) const override;

    // What the bar looks like. Rectangles are in the indicator's own pixels.
    QRect GetBarRect() const;
    QRect GetScaleRect() const;
    const std::vector<Tick>& GetTicks() const { return m_ticks; }
    // The pixel column or row of the centre of a two-way bar; -1 for none.
    int GetCentrePosition() const { return m_centre; }
    double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    double GetLastDrawnValue() const { return m_lastDrawn; }
    // True when the bar is painted from its pictures rather than in its colours.
    bool UsesBitmaps() const;
    // How often the bar was painted and its area redrawn since creation.
    int GetBarPaints() const { return m_barPaints; }

    // The pixels the scale leaves for numbers at each end: half the widest number (horizontal) or half
    // a number's height (vertical), measured in the window's own font, the application's.
    static int NumberMargin(const BAR_PROPERTIES& record, bool horizontal);

protected:
    virtual bool IsHorizontal() const = 0;
    virtual bool IsBidirect() const = 0;
    // Draws the bar area and the scale after the layout.
    virtual void Build() = 0;
    // Paints the bar for the value, which differs from the previous one drawn.
    virtual void PaintValue(double previous, double value) = 0;
    // Paints the bar area empty.
    virtual void PaintEmpty() = 0;

    // Lays out the bar rectangle A and the scale rectangle C and the pixels per unit.
    void Layout();
    void DrawScale(QPainter& painter);
    // The background bar picture over the bar area.
    void DrawBarBackground(QPainter& painter) const;
    // Redraws the bar's area of the display.
    void InvalidateBar();

    const BAR_PROPERTIES& Record() const { return m_record; }
    const RECT& BarArea() const { return m_bar; }
    void SetCentrePosition(int centre) { m_centre = centre; }
    double PixelsPerUnit() const { return m_pixelsPerUnit; }
    const QImage& PlusPicture() const { return m_plus; }
    const QImage& MinusPicture() const { return m_minus; }
    const QColor& PlusColour() const { return m_plusColour; }
    const QColor& MinusColour() const { return m_minusColour; }
    const QColor& EmptyColour() const { return m_emptyColour; }
    QColor BorderColour() const;
    const QImage& EmptyPicture() const { return m_emptyBar; }

private:
    void LoadBarBitmaps();
    void BuildBackground();
    bool LoadBarPicture(const std::string& path, QImage& picture) const;
    void DrawHorzScale(QPainter& painter);
    void DrawVertScale(QPainter& painter);

    BAR_PROPERTIES m_record;
    QFont m_font;
    RECT m_bar;
    RECT m_scale;
    QImage m_plus;
    QImage m_minus;
    QImage m_emptyBar;
    QColor m_backgroundColour;
    QColor m_plusColour;
    QColor m_minusColour;
    QColor m_emptyColour;
    double m_pixelsPerUnit = 0;
    double m_lastDrawn = 0;
    int m_centre = -1;
    int m_barPaints = 0;
    std::vector<Tick> m_ticks;
};
