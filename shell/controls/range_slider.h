#pragma once

#include "shell/controls/range_slider_model.h"

#include <QWidget>

// A horizontal slider with two thumbs that select a part of a range. The owner sets the limits
// and the range and reads them back on every RangeChanged.
class CRangeSlider : public QWidget
{
    Q_OBJECT

public:
    explicit CRangeSlider(QWidget* parent = nullptr);

    void SetMinMax(double a, double b);
    void SetRange(double left, double right);
    double GetMin() const { return m_model.GetMin(); }
    double GetLeft() const { return m_model.GetLeft(); }
    double GetRight() const { return m_model.GetRight(); }
    const CRangeSliderModel& Model() const { return m_model; }

signals:
    // Sent at once: code 0 the left end moved, 1 the right end, 2 both; the slider's control id.
    void RangeChanged(int code, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawThumb(QPainter& painter, int left, bool raised, bool pointsRight);

    CRangeSliderModel m_model;
};
