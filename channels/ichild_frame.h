#pragma once

#include "core/page_view_data.h"

#include <string>

class CEvent;

// The shell's frame around one open data window of a channel. The user-interface layer implements
// it; the channel holds it from OpenWindow until CloseWindow, or until the frame lets go of the
// channel through CChannel::CloseWindowRef.
class IChildFrame
{
public:
    // Destroys the frame with its window; the frame stores its placement through
    // CChannel::SaveViewState first. The pointer is dead afterwards.
    virtual void Destroy() = 0;
    // The frame holds a live data window.
    virtual bool HasView() const = 0;
    // JUMP goes only to graph windows, every other event to the window.
    virtual void PassToView(CEvent* event) = 0;
    virtual WindowPlacement GetPlacement() const = 0;
    virtual void SetPlacement(const WindowPlacement& placement) = 0;
    // Sizes the frame to its window.
    virtual void FitToView() = 0;
    // Shows and updates the frame and its window.
    virtual void Show() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // To the top of the window order, without moving or sizing it.
    virtual void RaiseToTop() = 0;

protected:
    ~IChildFrame() = default;
};
