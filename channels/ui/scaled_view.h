#pragma once

#include "channels/ui/base_wnd.h"

// A data window that keeps the size it was given (text, message, graph and map windows): it asks its
// frame for that size, and a zoom step returns it to its default size.
class CScaledView : public CBaseWnd
{
    Q_OBJECT

public:
    explicit CScaledView(QWidget* frame);

    // Sizing, minimising, maximising and restoring, zoom up and down, full screen and caption.
    bool SupportsSysCommand(int command) const override;
    QSize GetPreferredSize() const override;
    // The page keeps the size index; the stored size returns to the default.
    void SetSizeIndex(int sizeIndex) override;
    virtual int GetDefaultWidth() const { return 600; }
    virtual int GetDefaultHeight() const { return 400; }

    // A new client size: 0 in either direction (hidden or minimised) stores the default size times
    // the page's size index; otherwise the window lays itself out and stores its size, or the
    // default where it is narrower than a third or lower than a quarter of it.
    void OnSize(int cx, int cy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize m_stored;
};
