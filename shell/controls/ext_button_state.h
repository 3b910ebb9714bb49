#pragma once

// The looks of a picture button and how the mouse moves it between them; a click is a release
// of the left button over the button after it was pressed there.
class CExtButtonState
{
public:
    enum State : int
    {
        kNormal = 1,
        kHot = 2,         // the pointer is over the button
        kPressed = 3,     // pressed, the pointer over it
        kPressedAway = 4, // pressed, the pointer away from it
    };
    enum Event : int
    {
        kPointerInside,
        kPointerOutside,
        kLeftDown,
        kLeftUp,
    };

    int Get() const { return m_state; }
    // True when the event makes the click.
    bool Apply(Event event);

private:
    int m_state = kNormal;
};
