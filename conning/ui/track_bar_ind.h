#pragma once

#include "conning/ui/record_indicator.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

// The current Float value of one bound event as the place of a slider picture on a straight scale,
// horizontal or vertical (kind 8, "TRACKBAR INDICATOR"): the range minimum at the track's bottom or left
// end, the maximum at its top or right end. The slider picture leaves out its key colour. A scale without
// a range or steps keeps the slider at its start position.
class CTrackBarInd final : public CRecordIndicator<TRACKBAR_PROPERTIES>
{
public:
    // One tick of the scale: its pixel column (horizontal) or row (vertical) and the number printed.
    struct Tick
    {
        int position = 0;
        std::string label; // empty without numbers

        friend bool operator==(const Tick&, const Tick&) = default;
    };

    CTrackBarInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record, loads the pictures and builds the look. False, after a warning box, when the
    // slider picture cannot be loaded.
    bool Create(const TRACKBAR_PROPERTIES& record);
    static void Register();

    int GetKind() const override { return kKindTrackBar; }
    const char* GetKindTitle() const override { return "TRACKBAR INDICATOR"; }
    const char* GetKindName() const override { return "Trackbar"; }
    void OnEvent(CEvent* event) override;
    // The slider at the start value, then the labels.
    void ShowNoData() override;

    // What the indicator looks like, in its own pixels.
    const QRect& GetTrackRect() const { return m_track; }
    const std::vector<Tick>& GetTicks() const { return m_ticks; }
    double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    double GetStartPosition() const { return m_startPosition; }
    double GetShownValue() const { return m_shown; }
    // Where the slider picture's top left corner was last drawn.
    QPoint GetSliderPosition() const { return m_slider; }
    QSize GetSliderSize() const { return m_sliderPicture.size(); }
    const QImage& GetBackground() const { return m_background; }
    // How often the slider was drawn since creation.
    int GetSliderPaints() const { return m_sliderPaints; }

private:
    bool IsVertical() const { return m_record.orientation != 0; }
    bool LoadPictures();
    void Layout();
    void BuildBackground();
    void DrawScale(QPainter& painter);
    void DrawHorzScale(QPainter& painter, int steps, double valueStep);
    void DrawVertScale(QPainter& painter, int steps, double valueStep);
    void PaintSlider(double coordinate);

    QFont m_font;
    QImage m_sliderPicture;
    QImage m_backgroundPicture;
    QImage m_background;
    QRect m_track;
    QPoint m_slider;
    double m_pixelsPerUnit = 0;
    double m_startPosition = 0;
    double m_shown = 0;
    int m_sliderPaints = 0;
    std::vector<Tick> m_ticks;
};
