/*
 * Checks the helpers that give Windows-style interface calls a Qt footing: colours, rectangles,
 * metrics, fonts, message boxes, scroll bars, menus and hatched frames. Many tests loop over a
 * local table of cases and compare each result with a literal. Message boxes and popup menus block
 * their caller, so those tests first queue a zero-delay timer that answers from inside the nested
 * event loop. The system metrics are global, so the test that overrides them resets them before it
 * ends.
 */
#include "platform/message_box.h"
#include "shell/app/message_boxes.h"
#include "shell/app_font.h"
#include "shell/colors.h"
#include "shell/drawing.h"
#include "shell/frame/menus.h"
#include "shell/geometry.h"
#include "shell/scroll_info.h"
#include "shell/system_metrics.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

TEST(UserInterfaceFunctions, ColorRefIsBlueGreenRed)
{
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // Red goes to the low byte: 0x12, 0x34, 0x56 as red, green and blue become 0x563412.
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
    // QRect::right() is the last column inside, left + width - 1 = 10 + 20 - 1, whereas RECT
    // stores the first column outside, 30.
    EXPECT_EQ(q.right(), 29);
    EXPECT_EQ(q.bottom(), 49);
    EXPECT_EQ(ToRect(q), rect);
    EXPECT_TRUE(ToQRect(RECT{5, 5, 5, 5}).isEmpty());
    // The two corner points are both inside the QRect, so 0 to 9 is ten pixels wide and the RECT
    // ends at 10.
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
    // The low hex digit aligns vertically and the high one horizontally: 1 is the top or left
    // edge, 2 the bottom or right, 3 the centre. Vertically, 0x01 gives 200 - 20 = 180, 0x02 gives
    // 230 - 30 = 200 and 0x03 gives 215 - 25 = 190. Each digit is matched as a whole value, not
    // bit by bit: 4 and 0xF move nothing although 0xF contains the bits of 3.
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
    // Only the Active group is set, so a lookup in another colour group would not find these
    // values.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Light, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(10, 11, 12));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE, palette), QColor(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_MENUTEXT, palette), QColor(4, 5, 6));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT, palette), QColor(7, 8, 9));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW, palette), QColor(10, 11, 12));
    // An index without a palette role gives black.
    EXPECT_EQ(GetSysColor(999, palette), QColor(Qt::black));
    // Without a palette argument the application's palette is used.
    EXPECT_EQ(GetSysColorRef(COLOR_BTNFACE), ToColorRef(QApplication::palette().color(QPalette::Button)));
}

TEST(UserInterfaceFunctions, MetricsCanBeSetAndDecideTheSpannedDesktop)
{
    struct Case
    {
        int width, height;
        bool spanned;
    };
    // The desktop counts as spanned when it is more than twice as wide as high: 2160 by 1080 is
    // exactly twice and does not, 2161 does.
    const Case cases[] = {{3840, 1080, true}, {2160, 1080, false}, {2161, 1080, true}, {1920, 1080, false}};
    for (const Case& c : cases) {
        SYSTEM_METRICS metrics;
        metrics.screenWidth = c.width;
        metrics.screenHeight = c.height;
        SetSystemMetrics(metrics);
        EXPECT_EQ(IsSpannedDualMonitor(), c.spanned) << c.width << "x" << c.height;
        EXPECT_EQ(GetSystemMetrics().screenWidth, c.width);
    }
    // The override is global and would leak into later tests. After the reset, width and height
    // come from the primary screen, while the caption height is the struct's default.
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
        // One pixel more must overshoot the asked height; together with the check above this
        // proves the chosen size is the largest that fits, not just one that fits.
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), height) << height;
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    QFont font;
    // A negative height follows the Windows font convention: its absolute value is the character
    // size, taken directly as 14 pixels with no fitting to the cell height.
    ASSERT_TRUE(CreateAppFont(font, "Courier New", -14, true));
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.family(), "Courier New");
}

TEST(UserInterfaceFunctions, FrameworkBoxIsCaptionedWithTheTitle)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    // One answer is queued for two boxes, so the second one returns IDOK without it.
    ui.answers = {IDCANCEL};
    EXPECT_EQ(AppMessageBox("Gone", MessageIcon::Warning, MessageButtons::YesNoCancel), IDCANCEL);
    // The call leaves out icon and buttons; the checks below pin the defaults to an error icon and
    // a single OK button.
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
        {{"e", "Zennorith", MessageIcon::Question, MessageButtons::OkCancel, 0},
         "Zennorith",
         QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Cancel},
        {{"f", "Zennorith warning", MessageIcon::Warning, MessageButtons::AbortRetryIgnore, 0},
         "Zennorith warning",
         QMessageBox::Warning,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore},
    };
    // Declared outside the loop so that the parent outlives the boxes made for it.
    QWidget owner;
    for (const Case& c : cases) {
        const auto box = MakeMessageBox(c.request, &owner);
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->parentWidget(), &owner);
        // fromStdString decodes UTF-8, which agrees with the box here because these texts are
        // plain ASCII.
        EXPECT_EQ(box->text(), QString::fromStdString(c.request.text));
    }
    // The text is a single byte, 0xB0, which is not valid UTF-8 by itself. It has to come out as
    // the degree sign, so request texts are decoded as a one-byte code page.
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
    // Where a Cancel button exists, closing the box equals pressing it. Without one, Yes/No falls
    // back to IDNO and Abort/Retry/Ignore to IDABORT.
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, IDOK},
        {MessageButtons::YesNo, QMessageBox::Yes, IDYES},
        {MessageButtons::YesNo, QMessageBox::No, IDNO},
        {MessageButtons::YesNo, QMessageBox::NoButton, IDNO},
        {MessageButtons::YesNoCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::YesNoCancel, QMessageBox::NoButton, IDCANCEL},
        {MessageButtons::OkCancel, QMessageBox::Ok, IDOK},
        {MessageButtons::OkCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::OkCancel, QMessageBox::NoButton, IDCANCEL},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Abort, IDABORT},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Retry, IDRETRY},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Ignore, IDIGNORE},
        {MessageButtons::AbortRetryIgnore, QMessageBox::NoButton, IDABORT},
    };
    for (const Case& c : cases) {
        // Queued before ExecMessageBox blocks, so it runs in the box's own event loop, when the
        // box is the active modal widget. Capturing c by reference holds because the call returns
        // before the loop moves on.
        QTimer::singleShot(0, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (c.press == QMessageBox::NoButton) {
                // Closes the box with no button clicked, so the answer has to come from the
                // fallback for this button set.
                box->reject();
            } else {
                box->button(c.press)->click();
            }
        });
        EXPECT_EQ(ExecMessageBox({"?", "Zennorith", MessageIcon::Question, c.buttons, 0}, nullptr), c.answer);
    }
}

TEST(UserInterfaceFunctions, ComputeScrollPos)
{
    // maximum 99, page 10: the last position is 90.
    struct Case
    {
        int code, track, position, result;
    };
    // Line steps are 3 and page steps 10, both clamped to 0..90: 2 - 3 gives 0 and 89 + 3 gives
    // 90. The thumb codes return the track value as it is, even 500. SB_ENDSCROLL keeps the
    // position, while unknown codes such as 9 and -1 return 0.
    const Case cases[] = {
        {SB_LINEUP, 0, 50, 47},
        {SB_LINEUP, 0, 2, 0},
        {SB_LINEDOWN, 0, 50, 53},
        {SB_LINEDOWN, 0, 89, 90},
        {SB_PAGEUP, 0, 50, 40},
        {SB_PAGEUP, 0, 5, 0},
        {SB_PAGEDOWN, 0, 50, 60},
        {SB_PAGEDOWN, 0, 85, 90},
        {SB_THUMBPOSITION, 33, 50, 33},
        {SB_THUMBTRACK, 500, 50, 500},
        {SB_TOP, 0, 50, 0},
        {SB_BOTTOM, 0, 50, 90},
        {SB_ENDSCROLL, 0, 50, 50},
        {9, 0, 50, 0},
        {-1, 0, 50, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeScrollPos(c.code, c.track, 99, 10, c.position, 3), c.result)
            << c.code << " " << c.position;
    }
}

TEST(UserInterfaceFunctions, MakeScrollInfo)
{
    struct Case
    {
        int minimum, maximum, page, position;
        std::uint32_t mask;
    };
    // -1 means "not given" and clears the field's mask bit: 1 for the range, 2 for the page, 4 for
    // the position. Minimum and maximum share a bit, so leaving out either drops the whole range.
    // With everything left out, 0x8 remains.
    const Case cases[] = {
        {0, 99, 10, 5, 0xF}, {-1, 99, 10, 5, 0xE}, {0, -1, 10, 5, 0xE},
        {0, 99, -1, 5, 0xD}, {0, 99, 10, -1, 0xB}, {-1, -1, -1, -1, 0x8},
    };
    for (const Case& c : cases) {
        const SCROLLINFO info = MakeScrollInfo(c.minimum, c.maximum, c.page, c.position);
        // The size is that of the Windows structure, seven fields of four bytes.
        EXPECT_EQ(info.size, 28u);
        EXPECT_EQ(info.mask, c.mask) << c.minimum << " " << c.maximum << " " << c.page << " " << c.position;
    }
    const SCROLLINFO info = MakeScrollInfo(1, 99, 10, 5);
    EXPECT_EQ(info.minimum, 1);
    EXPECT_EQ(info.maximum, 99);
    EXPECT_EQ(info.page, 10u);
    EXPECT_EQ(info.position, 5);
}

TEST(UserInterfaceFunctions, MergeScrollInfoKeepsThePositionWithinTheRangeLessThePage)
{
    const SCROLLINFO bar = MergeScrollInfo({}, MakeScrollInfo(0, 29, 25, 3));
    EXPECT_EQ(bar.maximum, 29);
    EXPECT_EQ(bar.page, 25u);
    EXPECT_EQ(bar.position, 3);
    // Only the position is given, so range and page stay those of bar. The last position is 29 -
    // 25 + 1 = 5, and 9 is pulled back to it.
    EXPECT_EQ(MergeScrollInfo(bar, MakeScrollInfo(-1, -1, -1, 9)).position, 5);
    // A narrower range pulls the position back; a page larger than the range leaves it at the top.
    EXPECT_EQ(MergeScrollInfo(bar, MakeScrollInfo(0, 26, -1, -1)).position, 2);
    // 29 - 40 + 1 is negative, so the position stops at 0; the page is not cut down to the range
    // by changing the maximum.
    const SCROLLINFO wide = MergeScrollInfo(bar, MakeScrollInfo(-1, -1, 40, -1));
    EXPECT_EQ(wide.position, 0);
    EXPECT_EQ(wide.maximum, 29);
}

TEST(UserInterfaceFunctions, ScrollCodeOfAction)
{
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderSingleStepAdd), SB_LINEDOWN);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderSingleStepSub), SB_LINEUP);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderPageStepAdd), SB_PAGEDOWN);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderPageStepSub), SB_PAGEUP);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderToMinimum), SB_TOP);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderToMaximum), SB_BOTTOM);
    // Dragging maps to the code for which ComputeScrollPos returns the track value; no action maps
    // to the one that keeps the position.
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderMove), SB_THUMBTRACK);
    EXPECT_EQ(ScrollCodeOfAction(QAbstractSlider::SliderNoAction), SB_ENDSCROLL);
}

TEST(UserInterfaceFunctions, CopyMenuItems)
{
    QMenu source;
    QAction* open = source.addAction("&Open");
    SetCommandId(open, 32784);
    // Open is made checked and disabled on purpose: the copy is expected to carry neither state,
    // only text and command id.
    open->setCheckable(true);
    open->setChecked(true);
    open->setEnabled(false);
    source.addSeparator();
    QMenu* bars = source.addMenu("Toolbars");
    SetCommandId(bars->addAction("VDB"), 59426);
    bars->addSeparator();
    SetCommandId(bars->addAction("&Ruler"), 59427);
    SetCommandId(source.addAction("E&xit"), 57665);

    const auto describe = [](const QMenu& menu) {
        // Writes a menu as one string: "-" for a separator, braces around a submenu, otherwise
        // text=id with "c" if checked and "d" if disabled. It is a std::function because the
        // lambda has to call itself for submenus.
        std::function<std::string(const QMenu&)> walk = [&walk](const QMenu& m) {
            std::string text;
            for (const QAction* a : m.actions()) {
                if (a->isSeparator()) {
                    text += "-;";
                } else if (a->menu()) {
                    text += a->text().toStdString() + "{" + walk(*a->menu()) + "};";
                } else {
                    text += a->text().toStdString() + "=" + std::to_string(GetCommandId(a)) +
                            (a->isChecked() ? "c" : "") + (a->isEnabled() ? "" : "d") + ";";
                }
            }
            return text;
        };
        return walk(menu);
    };
    const std::string copied = "&Open=32784;-;Toolbars{VDB=59426;-;&Ruler=59427;};E&xit=57665;";
    struct Case
    {
        bool empty;
        std::string result;
    };
    // With the flag set, the target's existing item is removed before copying; without it, the
    // copies are appended after that item.
    for (const Case& c : {Case{false, "Data windows...=32829;" + copied}, Case{true, copied}}) {
        QMenu target;
        SetCommandId(target.addAction("Data windows..."), 32829);
        // Counts the top-level entries, separator and submenu included, but not the items within
        // the submenu: Open, separator, Toolbars, Exit.
        EXPECT_EQ(CopyMenuItems(&target, &source, c.empty), 4);
        EXPECT_EQ(describe(target), c.result);
    }
    QMenu target;
    // A null menu on either side copies nothing and returns 0, and a null action has the command
    // id 0.
    EXPECT_EQ(CopyMenuItems(nullptr, &source, true), 0);
    EXPECT_EQ(CopyMenuItems(&target, nullptr, true), 0);
    EXPECT_EQ(GetCommandId(nullptr), 0);
}

namespace {

// A widget that owns a system menu and records the commands sent to it instead of acting on them.
// The order in which items are added matters, as ChooseLater picks them by index: 0 is 0x1000 and
// 1 is 0x1080.
class FrameWithSystemMenu : public QWidget, public ISystemMenuOwner
{
public:
    FrameWithSystemMenu()
    {
        SetCommandId(m_menu.addAction("Zoom up"), 0x1000);
        SetCommandId(m_menu.addAction("Caption"), 0x1080);
    }
    QMenu* GetSystemMenu() override { return &m_menu; }
    void OnSysCommand(int command) override { commands.push_back(command); }

    std::vector<int> commands;

private:
    QMenu m_menu;
};

// Chooses the menu's item `index` (or presses Escape for -1) once the menu is up.
void ChooseLater(int index)
{
    // Must be queued before the menu opens, because opening it blocks until it closes. The index
    // is captured by value since ChooseLater has returned by the time this runs.
    QTimer::singleShot(0, [index] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        if (index >= 0) {
            // Return triggers the active item, so the item has to be made active before the key is
            // sent.
            menu->setActiveAction(menu->actions()[index]);
        }
        QKeyEvent key(QEvent::KeyPress, index >= 0 ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
}

} // namespace

TEST(UserInterfaceFunctions, TrackButtonMenu)
{
    FrameWithSystemMenu frame;
    frame.show();
    ChooseLater(1);
    // With these flags the command has already reached OnSysCommand when the call returns.
    EXPECT_EQ(TrackButtonMenu(&frame, true, false), 0x1080);
    EXPECT_EQ(frame.commands, std::vector<int>{0x1080});
    ChooseLater(0);
    EXPECT_EQ(TrackButtonMenu(&frame, false, true), 0x1000);
    // This time the id is returned at once but the command is still waiting in the event queue; it
    // arrives only with processEvents().
    EXPECT_EQ(frame.commands.size(), 1u);
    QApplication::processEvents();
    EXPECT_EQ(frame.commands, (std::vector<int>{0x1080, 0x1000}));
    // Escape chooses nothing: the call returns 0 and the frame gets no further command.
    ChooseLater(-1);
    EXPECT_EQ(TrackButtonMenu(&frame, true, true), 0);
    EXPECT_EQ(frame.commands.size(), 2u);
    // A widget without a system menu gives 0 and opens no popup. No choice is queued here, so an
    // opened menu would block the test.
    QWidget plain;
    EXPECT_EQ(TrackButtonMenu(&plain, true, true), 0);
}

TEST(UserInterfaceFunctions, DrawClippedFrameHatchesInsideOnly)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect rect(5, 5, 20, 20);
    {
        // The inner scope ends the painter before the image is read. The blue pen is there to show
        // that the caller's pen and clipping are as before after the call.
        QPainter painter(&image);
        painter.setPen(Qt::blue);
        DrawClippedFrame(painter, rect, Qt::red);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
        EXPECT_FALSE(painter.hasClipping());
    }
    int red = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The hatch lines run diagonally, every eighth one through pixels where y - x is a
            // multiple of 8. The remainder is 0 for negative multiples too, so lines above the
            // main diagonal count.
            const bool onLine = rect.contains(x, y) && (y - x) % 8 == 0;
            EXPECT_EQ(image.pixelColor(x, y), onLine ? QColor(Qt::red) : QColor(Qt::white)) << x << "," << y;
            red += onLine;
        }
    }
    // Keeps the loop from passing with hardly a line to check: in the 20 by 20 square the
    // diagonals at 0, ±8 and ±16 hold 20 + 2 * 12 + 2 * 4 = 52 pixels.
    EXPECT_GT(red, 40);
}
