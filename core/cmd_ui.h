#pragma once

// A module's answer about the state of one of its menu commands; the shell applies it to the
// command's action. A command starts disabled and unchecked.
struct CCmdUI
{
    bool enabled = false;
    bool checked = false;

    void Enable(bool on = true) { enabled = on; }
    void SetCheck(bool on = true) { checked = on; }
};
