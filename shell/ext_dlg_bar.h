#pragma once

#include "shell/control_bar.h"

#include <QRect>
#include <QString>
#include <functional>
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

private:
    void FitContent();

    QWidget* m_content;
    QSize m_sizeDefault;
    int m_extraWidth = 0;
    bool m_laidOut = false;
};
