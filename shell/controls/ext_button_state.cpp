/*
 * Runs the four looks as a state machine: pointer events switch within the unpressed pair or
 * within the pressed pair, and the left button crosses between the pairs.
 */
#include "shell/controls/ext_button_state.h"

bool CExtButtonState::Apply(Event event)
{
    switch (event) {
    case kPointerInside:
        m_state = m_state == kNormal ? kHot : m_state == kPressedAway ? kPressed : m_state;
        return false;
    case kPointerOutside:
        m_state = m_state == kHot ? kNormal : m_state == kPressed ? kPressedAway : m_state;
        return false;
    case kLeftDown:
        m_state = m_state == kNormal || m_state == kHot ? kPressed : m_state;
        return false;
    case kLeftUp:
        if (m_state == kPressed) {
            m_state = kHot;
            return true;
        }
        // Released away from the button: no click.
        m_state = m_state == kPressedAway ? kNormal : m_state;
        return false;
    }
    return false;
}
