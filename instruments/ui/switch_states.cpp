/*
 * Maps state numbers to texts and bitmap resources, and keeps the loaded pictures for as long as
 * the table has users. Acquire and Release must come in pairs, and picture pointers are useful
 * only between them.
 */
#include "instruments/ui/switch_states.h"

#include "shell/app_resources.h"

#include <QPixmap>

namespace {

struct SwitchState
{
    const char* text;
    int bitmap;
};

// The position is the state number, so reordering would change the meaning of numbers already in
// use: state 3 is "on" with bitmap 285.
constexpr std::array<SwitchState, CSwitchStates::kCount> kStates{{
    {"undefined", 276}, {"red on", 286}, {"green off", 284}, {"on", 285},          {"off", 283},
    {"open", 287},      {"closed", 275}, {"door open", 278}, {"door closed", 277}, {"gray", 279},
    {"white", 291},     {"black", 294},  {"green", 280},     {"green dk", 281},    {"green lt", 282},
    {"red", 288},       {"red dk", 289}, {"red lt", 290},    {"yellow", 292},      {"yellow dk", 293},
    {"yellow lt", 274},
}};

} // namespace

CSwitchStates& CSwitchStates::Shared()
{
    static CSwitchStates states;
    return states;
}

int CSwitchStates::Checked(int state)
{
    return state >= 0 && state < kCount ? state : kUndefined;
}

const char* CSwitchStates::GetText(int state)
{
    return kStates[std::size_t(Checked(state))].text;
}

int CSwitchStates::GetBitmapResource(int state)
{
    return kStates[std::size_t(Checked(state))].bitmap;
}

void CSwitchStates::Acquire()
{
    if (++m_users > 1) {
        return;
    }
    for (int state = 0; state < kCount; ++state) {
        m_pictures[std::size_t(state)] =
            LoadAppBitmap(GetBitmapResource(state)).toImage().convertToFormat(QImage::Format_RGB32);
    }
}

void CSwitchStates::Release()
{
    // A Release without a user leaves the count at 0 instead of making it negative.
    if (m_users == 0 || --m_users > 0) {
        return;
    }
    // Pointers from GetPicture still lead into the array, but to empty images from here on.
    m_pictures = {};
}

const QImage* CSwitchStates::GetPicture(int state) const
{
    return IsLoaded() ? &m_pictures[std::size_t(Checked(state))] : nullptr;
}

CBitmapIndicator::Bitmaps CSwitchStates::GetBitmaps(int state) const
{
    CBitmapIndicator::Bitmaps bitmaps{};
    bitmaps.fill(GetPicture(state));
    return bitmaps;
}
