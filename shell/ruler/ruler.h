#pragma once

#include "core/itime_ruler.h"
#include "shell/ruler/ruler_model.h"
#include "shell/ruler/ruler_settings.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <utility>
#include <vector>

class CColorEdit;

// The time ruler: paints its model, turns the mouse into the model's drags, fills the time field
// beside it and reports every change through Notify, synchronously. The root's time controller
// drives it as its ITimeRuler.
class CRuler : public QWidget, public ITimeRuler
{
    Q_OBJECT

public:
    explicit CRuler(QWidget* parent = nullptr);

    CRulerModel& Model() { return m_model; }
    const CRulerModel& Model() const { return m_model; }

    void SetTimeEdit(CColorEdit* edit) { m_timeEdit = edit; }
    CColorEdit* GetTimeEdit() const { return m_timeEdit; }
    // Date and time ("YYYY.MM.DD - HH:MM:SS") of the time as the model shows it, or nothing for an
    // invalid time.
    void ShowTimeText(CTimeValue time) override;
    void SetTimeFieldErrorLook(bool error) override;

    void ResetRanges() override { m_model.ResetRanges(); }
    void SetDataRange(CTimeValue start, CTimeValue end, int flags) override
    {
        m_model.SetDataRange(start, end, flags);
    }
    void SetVisibleRange(CTimeValue start, CTimeValue end, int flags) override
    {
        m_model.SetVisibleRange(start, end, flags);
    }
    void SetPosition(CTimeValue time, int flags) override { m_model.SetPosition(time, flags); }
    void AddZone(CTimeValue begin, CTimeValue end) override { m_model.AddZone(begin, end); }
    CTimeValue GetPosition() const override { return m_model.GetPosition(); }
    CTimeValue GetVisibleStart() const override { return m_model.GetVisibleStart(); }
    CTimeValue GetVisibleEnd() const override { return m_model.GetVisibleEnd(); }
    CTimeValue GetSelectionStart() const override { return m_model.GetSelectionStart(); }
    CTimeValue GetSelectionEnd() const override { return m_model.GetSelectionEnd(); }
    const QFont& GetLabelFont() const { return m_labelFont; }

    // The settings every ruler draws with, and its cursors.
    static void LoadSettings(const std::string& section);
    static void SaveSettings(const std::string& section);
    static bool LoadCursors();
    static bool DestroyCursors();

    // The marker: an upward triangle, kMarkerWidth by kMarkerHeight, transparent around it.
    static const QImage& MarkerImage();

    QSize sizeHint() const override;
    // Where the labels of a paint are drawn: the rectangle of each text, moved inside the ruler and
    // off the bands outside the data so that none is cut or hidden; a tick off them has none.
    std::vector<std::pair<QRect, QString>> PlaceLabels(const RULER_PAINT& paint) const;

signals:
    void Notify(const CRulerStruct& data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CreateLabelFont();
    void SetCursorOf(RulerCursor which);

    CRulerModel m_model;
    CColorEdit* m_timeEdit = nullptr;
    QFont m_labelFont;
};
