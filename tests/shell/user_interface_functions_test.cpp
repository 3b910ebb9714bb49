#include "platform/message_box.h"
#include "shell/app_font.h"
#include "shell/colors.h"
#include "shell/geometry.h"
#include "shell/message_boxes.h"
#include "shell/system_metrics.h"
#include "support/fake_user_interface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

TEST(UserInterfaceFunctions, ColorRefIsBlueGreenRed)
{
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ToColorRef(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ToColorRef(QColor(Qt::red)), 0x0000FFu);
    // The unused top byte of a stored colour does not reach the QColor.
    EXPECT_EQ(ToQColor(0xFFC0C0FF), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(GetRValue(0x00C0C0FF), 0xFF);
    EXPECT_EQ(GetBValue(0x00800000), 0x80);
}

TEST(UserInterfaceFunctions, RectLeavesOutItsRightAndBottomEdge)
{
    const RECT rect{10, 20, 30, 50};
    const QRect q = ToQRect(rect);
    EXPECT_EQ(q, QRect(10, 20, 20, 30));
    EXPECT_EQ(q.right(), 29);
    EXPECT_EQ(q.bottom(), 49);
    EXPECT_EQ(ToRect(q), rect);
    EXPECT_TRUE(ToQRect(RECT{5, 5, 5, 5}).isEmpty());
    EXPECT_EQ(ToRect(QRect(QPoint(0, 0), QPoint(9, 9))), (RECT{0, 0, 10, 10}));
}

TEST(UserInterfaceFunctions, AlignRect)
{
    const QRect reference(100, 200, 50, 30);
    const QRect moved(10, 20, 20, 10);
    struct Case
    {
        unsigned flags;
        QPoint offset;
    };
    const Case cases[] = {
        {0x00, {0, 0}},   {0x01, {0, 180}}, {0x02, {0, 200}},   {0x03, {0, 190}},   {0x10, {90, 0}},
        {0x20, {120, 0}}, {0x30, {105, 0}}, {0x33, {105, 190}}, {0x11, {90, 180}},  {0x22, {120, 200}},
        {0x04, {0, 0}},   {0x40, {0, 0}},   {0x0F, {0, 0}},     {0x31, {105, 180}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlignRect(moved, reference, c.flags), c.offset) << std::hex << c.flags;
    }
    // Centred means the centres meet.
    EXPECT_EQ(moved.translated(AlignRect(moved, reference, 0x33)).center(), reference.center());
}

TEST(UserInterfaceFunctions, SystemColoursArePaletteRoles)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Light, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(10, 11, 12));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE, palette), QColor(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_MENUTEXT, palette), QColor(4, 5, 6));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT, palette), QColor(7, 8, 9));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW, palette), QColor(10, 11, 12));
    EXPECT_EQ(GetSysColor(999, palette), QColor(Qt::black));
    EXPECT_EQ(GetSysColorRef(COLOR_BTNFACE), ToColorRef(QApplication::palette().color(QPalette::Button)));
}

TEST(UserInterfaceFunctions, MetricsCanBeSetAndDecideTheSpannedDesktop)
{
    struct Case
    {
        int width, height;
        bool spanned;
    };
    const Case cases[] = {{3840, 1080, true}, {2160, 1080, false}, {2161, 1080, true}, {1920, 1080, false}};
    for (const Case& c : cases) {
        SYSTEM_METRICS metrics;
        metrics.screenWidth = c.width;
        metrics.screenHeight = c.height;
        SetSystemMetrics(metrics);
        EXPECT_EQ(IsSpannedDualMonitor(), c.spanned) << c.width << "x" << c.height;
        EXPECT_EQ(GetSystemMetrics().screenWidth, c.width);
    }
    ResetSystemMetrics();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(GetSystemMetrics().screenWidth, screen.width());
    EXPECT_EQ(GetSystemMetrics().screenHeight, screen.height());
    EXPECT_EQ(GetSystemMetrics().captionHeight, SYSTEM_METRICS{}.captionHeight);
}

TEST(UserInterfaceFunctions, AppFontCellHeightIsTheLargestThatFits)
{
    for (int height : {8, 12, 15, 20, 33}) {
        QFont font;
        ASSERT_TRUE(CreateAppFont(font, "Arial", height, false)) << height;
        EXPECT_LE(QFontMetrics(font).height(), height) << height;
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), height) << height;
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    QFont font;
    ASSERT_TRUE(CreateAppFont(font, "Courier New", -14, true));
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.family(), "Courier New");
}

TEST(UserInterfaceFunctions, FrameworkBoxIsCaptionedWithTheTitle)
{
    FakeUserInterface ui;
    ui.answers = {IDCANCEL};
    EXPECT_EQ(AppMessageBox("Gone", MessageIcon::Warning, MessageButtons::YesNoCancel), IDCANCEL);
    EXPECT_EQ(AppMessageBox("Again"), IDOK);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "Zennorith");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Error);
    EXPECT_EQ(ui.boxes[1].buttons, MessageButtons::Ok);
}

TEST(UserInterfaceFunctions, QtBoxesCarryCaptionIconAndButtons)
{
    struct Case
    {
        MessageBoxRequest request;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    const Case cases[] = {
        {{"a", "Zennorith error", MessageIcon::Error, MessageButtons::Ok, 0},
         "Zennorith error",
         QMessageBox::Critical,
         QMessageBox::Ok},
        {{"b", "Zennorith warning", MessageIcon::Warning, MessageButtons::Ok, 17},
         "Zennorith warning",
         QMessageBox::Warning,
         QMessageBox::Ok},
        {{"c", "Zennorith", MessageIcon::Question, MessageButtons::YesNo, 0},
         "Zennorith",
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No},
        {{"d", "Zennorith", MessageIcon::Information, MessageButtons::YesNoCancel, 0},
         "Zennorith",
         QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    };
    QWidget owner;
    for (const Case& c : cases) {
        const auto box = MakeMessageBox(c.request, &owner);
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(box->text(), QString::fromStdString(c.request.text));
    }
    const auto noOwner = MakeMessageBox({"\xB0", "x", MessageIcon::Error, MessageButtons::Ok, 0}, nullptr);
    EXPECT_EQ(noOwner->parentWidget(), nullptr);
    EXPECT_EQ(noOwner->text(), QString::fromUtf8("°"));
}

TEST(UserInterfaceFunctions, QtBoxAnswers)
{
    struct Case
    {
        MessageButtons buttons;
        QMessageBox::StandardButton press; // NoButton: the box is closed by Escape
        int answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, IDOK},
        {MessageButtons::YesNo, QMessageBox::Yes, IDYES},
        {MessageButtons::YesNo, QMessageBox::No, IDNO},
        {MessageButtons::YesNo, QMessageBox::NoButton, IDNO},
        {MessageButtons::YesNoCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::YesNoCancel, QMessageBox::NoButton, IDCANCEL},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (c.press == QMessageBox::NoButton) {
                box->reject();
            } else {
                box->button(c.press)->click();
            }
        });
        EXPECT_EQ(ExecMessageBox({"?", "Zennorith", MessageIcon::Question, c.buttons, 0}, nullptr), c.answer);
    }
}
