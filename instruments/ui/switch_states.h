#pragma once

#include "instruments/ui/bitmap_indicator.h"

#include <QImage>
#include <array>

// The 21 switch states from which a logic source's three pictures are chosen (no data, value 1,
// value 0): a text and a picture of 30 x 15 pixels each, cyan see-through. The texts exist for the
// whole program. The pictures of a table are loaded when its first user takes it and freed when its
// last user lets it go; the switch windows and the switch property page share one table, the
// extra-fields windows keep their own. User-interface thread only.
class CSwitchStates
{
public:
    static constexpr int kCount = 21;
    // The state that stands in for a number outside the table.
    static constexpr int kUndefined = 0;
    static constexpr int kPictureWidth = 30;
    static constexpr int kPictureHeight = 15;

    // The table of the switch windows and the switch property page.
    static CSwitchStates& Shared();

    // A number outside 0 to 20 is taken as the undefined state.
    static int Checked(int state);
    static const char* GetText(int state);
    // The number of the state's bitmap resource.
    static int GetBitmapResource(int state);

    void Acquire();
    void Release();
    bool IsLoaded() const { return m_users > 0; }
    int GetUsers() const { return m_users; }
    // The state's picture for each of the seven size indexes, one picture for all; null entries
    // while the table is not loaded.
    CBitmapIndicator::Bitmaps GetBitmaps(int state) const;
    const QImage* GetPicture(int state) const;

private:
    int m_users = 0;
    std::array<QImage, kCount> m_pictures;
};
