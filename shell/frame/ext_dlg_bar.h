#pragma once

#include "shell/frame/control_bar.h"

#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One control of a dialog layout, its place in dialog units.
struct DialogItem
{
    int id;
    QString className; // "Button", "Edit", or a window class of the program's own
    QRect rect;
};

// A dialog layout: its size in dialog units, its font and its controls, first to last.
struct DialogTemplate
{
    int id;
    QSize size;
    QString faceName;
    int pointSize;
    std::vector<DialogItem> items;
};

// A bar made from a dialog layout. At its first display every control takes the same height, the
// inner height of the bar, picture buttons become square, and the bar widens to hold the controls.
class CExtDlgBar : public CControlBar
{
    Q_OBJECT

public:
    using ControlFactory = std::function<QWidget*(const DialogItem& item, QWidget* parent)>;

    CExtDlgBar(int id, const QString& title, QWidget* parent);

    // Makes each control of the layout with `makeControl` (null: the control is left out) at its
    // place in pixels; its object name is its control id.
    void Create(const DialogTemplate& layout, const ControlFactory& makeControl);
    QWidget* GetDlgItem(int id) const;

    // The control that takes the width the bar gets beyond its layout's; the controls right of it
    // move with its right edge.
    void SetStretchItem(int id) { m_stretchId = id; }

    // Floating on a screen narrower than the bar: its content no wider than `width`, the stretching
    // control giving up the difference, until the bar docks again.
    void FitWidth(int width);

    // The bar's size as the layout gives it; the frame sets its height.
    QSize GetDefaultSize() const { return m_sizeDefault; }
    void SetDefaultHeight(int height);

    // The first-display layout; later calls do nothing.
    void OnInitialUpdate();
    bool IsLaidOut() const { return m_laidOut; }
    int GetExtraWidth() const { return m_extraWidth; }
    // The bar's size docked or floating: the default size, less the layout gap while floating,
    // plus the extra width.
    QSize CalcDynamicLayout(bool floating) const;

    // The gap between bars, which a floating bar does without.
    static constexpr int kDefaultGap = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitContent();
    // Lays the controls out again for the content's present width.
    void Stretch();

    QWidget* m_content;
    QSize m_sizeDefault;
    int m_extraWidth = 0;
    // While floating on a narrow screen, the content's width at most.
    std::optional<int> m_fittedWidth;
    bool m_laidOut = false;
    int m_stretchId = 0;
    // Each control's place at the bar's own width, from the first-display layout on.
    std::vector<std::pair<QWidget*, QRect>> m_places;
};
