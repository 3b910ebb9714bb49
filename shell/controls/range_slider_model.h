#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

// A sub-range [left, right] of a range [min, max], chosen with two thumbs on a horizontal track:
// dragged by a thumb or by the bar between them, or moved with the arrow keys. Every change is
// reported with a code: which ends moved.
class CRangeSliderModel
{
public:
    enum ChangeCode : int
    {
        kLeftEnd = 0,
        kRightEnd = 1,
        kBothEnds = 2
    };
    enum TrackMode : int
    {
        kTrackLeft,
        kTrackRight,
        kTrackBar
    };
    // Called at once, so the receiver can read the values.
    using Notify = std::function<void(int code)>;

    explicit CRangeSliderModel(Notify notify);

    // Limits in the wrong order are swapped.
    void SetMinMax(double a, double b);
    // Not swapped: the owner passes left <= right.
    void SetRange(double left, double right);
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }

    // The thumbs' size and places in a client area of `client`, as the slider paints them.
    void Layout(QSize client);
    int ThumbWidth() const { return m_thumbWidth; }
    int TrackLength() const { return m_trackLength; }
    // A value's offset from the client area's left edge; 0 while min equals max.
    int ValueToPixel(double value) const;
    // Where the thumbs take a press: their drawn rectangles without the outline and the shadow.
    QRect LeftThumbRect() const { return m_leftThumb; }
    QRect RightThumbRect() const { return m_rightThumb; }

    bool IsTracking() const { return m_tracking; }
    int GetTrackMode() const { return m_trackMode; }
    // A press on a thumb or on the bar between them starts a drag.
    void Press(QPoint point);
    void Move(QPoint point);
    void Release();
    // Left or Right: both ends move one pixel, with Shift only the right end.
    void Key(int key, bool shift);

private:
    void Normalize();
    // Value units per pixel of the track; 0 when there is no track.
    double Scale() const;

    Notify m_notify;
    double m_min = 0.0;
    double m_max = 1.0;
    double m_left = 0.0;
    double m_right = 1.0;
    int m_thumbWidth = 10;
    bool m_tracking = false;
    int m_trackMode = kTrackLeft;
    QRect m_leftThumb;
    QRect m_rightThumb;
    int m_clientHeight = 0;
    int m_trackLength = 0;
    QPoint m_clickOffset;
};
