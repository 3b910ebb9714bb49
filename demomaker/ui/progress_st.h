#pragma once

#include <QPixmap>
#include <QProgressBar>

// A progress bar that tiles its bar picture over its background picture; without a bar picture it
// draws as a plain progress bar.
class CProgressST : public QProgressBar
{
    Q_OBJECT

public:
    explicit CProgressST(QWidget* parent = nullptr);

    // The picture of that resource number (none for 0); false when it cannot be loaded.
    bool SetBitmap(int resourceId, bool redraw = true);
    // As SetBitmap; the control then takes the picture's size plus a one-pixel frame.
    bool SetBkBitmap(int resourceId, bool redraw = true);
    void SetRange(int lower, int upper);
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    void SetStep(int step) { m_step = step; }
    // Clamped to the range.
    void SetPos(int position);
    // Past the upper bound the position wraps round to the lower one.
    void StepIt();

    int GetPos() const { return m_position; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    int GetStep() const { return m_step; }
    // The width of the filled part in pixels, measured from the client's left edge.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_span = 100;
    int m_step = 10;
    int m_position = 0;
    QPixmap m_bar;
    QPixmap m_background;
};
