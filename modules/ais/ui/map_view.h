#pragma once

#include "channels/ui/imap_view.h"
#include "channels/ui/scaled_view.h"
#include "modules/ais/ais_message_types.h"
#include "modules/ais/ais_plan.h"
#include "modules/ais/ais_target_table.h"
#include "platform/colorref.h"

#include <QFont>
#include <QRect>
#include <string>
#include <vector>

// The AIS map window: the targets of its channel drawn as a plan around the own vessel, with course
// vectors, labels and range rings out to the range the page keeps. It paints every pixel of its
// plan itself and has no scroll bars.
class CMapView : public CScaledView, public IMapView
{
    Q_OBJECT

public:
    // Where a text of the plan was drawn, for the layout it shows.
    struct DrawnText
    {
        std::string text;
        QRect rect;
    };

    explicit CMapView(QWidget* frame);

    // The data window's creation; the range is the page's.
    void Create() override;
    void OnEvent(CEvent* event) override;
    // Appends "&Range" after a separator.
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    // Asks for the range (dialog 1379); on OK the page keeps it and the plan is drawn again.
    void OnRange() override;

    double GetRange() const { return m_range; }
    const CAisTargetTable& GetTargets() const { return m_targets; }
    const QFont& GetPlanFont() const { return m_planFont; }
    const QFont& GetTableFont() const { return m_tableFont; }
    // The plan last drawn, its texts, and how many plans were drawn.
    const AisPlan& GetPlan() const { return m_plan; }
    const std::vector<DrawnText>& GetDrawnTexts() const { return m_drawnTexts; }
    int GetPlansDrawn() const { return m_plansDrawn; }

protected:
    CMapView(QWidget* frame, bool table);

    void paintEvent(QPaintEvent* event) override;

private:
    // The page's range index; the window's own without a channel.
    int& GetRangeIndexRef();
    void DrawPlan(QPainter& painter);
    void DrawTable(QPainter& painter);
    void DrawText(QPainter& painter, const QRect& rect, int flags, const std::string& text, COLORREF colour);

    CAisTargetTable m_targets;
    CAisMessageTypes m_types;
    double m_range;
    bool m_table;
    int m_ownRangeIndex = kDefaultAisMapRangeIndex;
    QFont m_planFont;
    QFont m_tableFont;
    AisPlan m_plan;
    std::vector<DrawnText> m_drawnTexts;
    int m_plansDrawn = 0;
};
