/*
 * Holds the one set of colours and font values the ruler draws with, moves it to and from a
 * profile section, and paints the three ruler cursors in code. Load and Save walk the same colour
 * table, so a key and its member are paired in one place. The cursors exist between
 * LoadRulerCursors and DestroyRulerCursors; outside that span GetRulerCursor returns null.
 */
#include "shell/ruler/ruler_settings.h"

#include "platform/profile.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <memory>

namespace {

struct ColourValue
{
    const char* name;
    COLORREF RULER_SETTINGS::*member;
};

// The size has to match the rows: with a row too few the last entry has a null name and a null
// member pointer, which Load and Save would use.
constexpr std::array<ColourValue, 7> kColours = {{
    {"ColorBackground", &RULER_SETTINGS::colorBackground},
    {"Color-TickMarkSmall", &RULER_SETTINGS::colorTickMarkSmall},
    {"Color-TickMarkLarge", &RULER_SETTINGS::colorTickMarkLarge},
    {"ColorText", &RULER_SETTINGS::colorText},
    {"Color-Invalid", &RULER_SETTINGS::colorInvalid},
    {"Color-Outbound", &RULER_SETTINGS::colorOutbound},
    {"Color-Line", &RULER_SETTINGS::colorLine},
}};

constexpr const char* kFontHeight = "Font-Height";
constexpr const char* kFontFaceName = "Font-Facename";

} // namespace

void RULER_SETTINGS::Load(const std::string& section)
{
    for (const ColourValue& value : kColours) {
        // The member's present value goes in with each key. Save casts the colour to int and this
        // casts it back, so the bits survive the trip.
        this->*value.member = COLORREF(CProfile::GetInt(section, value.name, int(this->*value.member)));
    }
    fontHeight = CProfile::GetInt(section, kFontHeight, fontHeight);
    fontFaceName = CProfile::GetString(section, kFontFaceName, fontFaceName);
}

void RULER_SETTINGS::Save(const std::string& section) const
{
    for (const ColourValue& value : kColours) {
        CProfile::WriteInt(section, value.name, int(this->*value.member));
    }
    CProfile::WriteInt(section, kFontHeight, fontHeight);
    CProfile::WriteString(section, kFontFaceName, fontFaceName);
}

RULER_SETTINGS& GetRulerSettings()
{
    static RULER_SETTINGS settings;
    return settings;
}

int RulerFontHeight(int clientHeight)
{
    // Leaves three rows of the client height free: a configured 14 in a height of 12 gives 9.
    // Client heights of 3 or less give zero or a negative result.
    return std::min(GetRulerSettings().fontHeight, clientHeight - 3);
}

namespace {

// Indexed by RulerCursor. Pointers start out empty, so no pixmap is made during static
// initialisation, when there is no QGuiApplication yet.
std::array<std::unique_ptr<QCursor>, 3> g_cursors;

void DrawWord(QPainter& painter, int y, const char* word)
{
    QFont font("Arial");
    font.setPixelSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    // The white copies, one pixel to each side, go first; drawn later they would cover the black
    // word.
    for (int dx : {-1, 1}) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(dx, y, 32, 10), Qt::AlignHCenter | Qt::AlignTop, word);
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, y, 32, 10), Qt::AlignHCenter | Qt::AlignTop, word);
}

// A black shape with a white rim, as pointers are drawn.
void DrawShape(QPainter& painter, const QPolygon& shape)
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(shape);
}

QPixmap NewCursorImage()
{
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    return image;
}

QCursor MakeNormalCursor()
{
    QPixmap image = NewCursorImage();
    QPainter painter(&image);
    DrawShape(painter, QPolygon({{1, 1}, {1, 15}, {5, 11}, {8, 17}, {10, 16}, {7, 10}, {12, 10}}));
    DrawWord(painter, 20, "Ruler");
    return QCursor(image, 1, 1);
}

// A horizontal double arrow from x = 1 to x = right along row y.
QPolygon DoubleArrow(int right, int y)
{
    // The heads reach 4 rows above and below y, so y has to be at least 4 to keep them inside the
    // image.
    return QPolygon({{1, y},
                     {6, y - 4},
                     {6, y - 1},
                     {right - 5, y - 1},
                     {right - 5, y - 4},
                     {right, y},
                     {right - 5, y + 4},
                     {right - 5, y + 1},
                     {6, y + 1},
                     {6, y + 4}});
}

QCursor MakeDoubleArrowCursor(int right, int hotX, int hotY, const char* word)
{
    QPixmap image = NewCursorImage();
    QPainter painter(&image);
    DrawShape(painter, DoubleArrow(right, hotY));
    DrawWord(painter, hotY + 6, word);
    return QCursor(image, hotX, hotY);
}

} // namespace

bool LoadRulerCursors()
{
    // Loading again replaces the cursors, which leaves pointers taken earlier from GetRulerCursor
    // dangling.
    g_cursors[int(RulerCursor::Normal)] = std::make_unique<QCursor>(MakeNormalCursor());
    g_cursors[int(RulerCursor::MarkerDrag)] =
        std::make_unique<QCursor>(MakeDoubleArrowCursor(17, 9, 4, "Drag"));
    g_cursors[int(RulerCursor::ScaleDrag)] =
        std::make_unique<QCursor>(MakeDoubleArrowCursor(31, 16, 8, "Scale"));
    return true;
}

bool DestroyRulerCursors()
{
    for (auto& cursor : g_cursors) {
        cursor.reset();
    }
    return true;
}

const QCursor* GetRulerCursor(RulerCursor which)
{
    return g_cursors[int(which)].get();
}
