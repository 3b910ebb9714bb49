/*
 * Checks a coloured label, a read-only edit with an error look and a combo that lists pictures,
 * partly through their getters and partly through the pixels they paint. Widgets are grabbed into
 * PNG files and probed there, while combo rows are drawn straight into an image. Expected system
 * colours are looked up when the check runs, so they follow the palette then in force. The fixture
 * keeps the application palette from before the test and puts it back afterwards, because a change
 * to it would reach the tests that follow.
 */
#include "shell/colors.h"
#include "shell/control_test_support.h"
#include "shell/controls/bitmap_picker_combo.h"
#include "shell/controls/color_edit.h"
#include "shell/controls/color_static.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <set>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

class ColorControls : public FixedDesktopTest
{
protected:
    // Undoes a test's application-wide palette before the base class resets the metrics; without
    // it a changed button colour would leak into later tests.
    void TearDown() override
    {
        QApplication::setPalette(m_palette);
        FixedDesktopTest::TearDown();
    }

    // Gathers each distinct colour of the image, so comparing with an exact set also proves that
    // no other colour, such as a blended edge pixel, was painted.
    std::set<COLORREF> Colours(const QImage& image) const
    {
        std::set<COLORREF> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(ToColorRef(image.pixelColor(x, y)));
            }
        }
        return colours;
    }

    // Initialised when the fixture is constructed, before the test body runs, so it holds the
    // palette from before any change.
    QPalette m_palette = QApplication::palette();
    COffscreenGrab m_grab;
};

TEST_F(ColorControls, LabelTakesTheButtonFaceOfTheMomentForMinusOne)
{
    CColorStatic label;
    EXPECT_EQ(label.GetBkColor(), GetSysColorRef(COLOR_BTNFACE));
    EXPECT_EQ(label.GetTextColor(), GetSysColorRef(COLOR_BTNTEXT));
    QPalette changed = m_palette;
    changed.setColor(QPalette::Button, ToQColor(RGB(10, 20, 30)));
    QApplication::setPalette(changed);
    label.SetBkColor(kBlue);
    EXPECT_EQ(label.GetBkColor(), kBlue);
    // The palette changed after the label was built, so getting 10, 20, 30 here shows that the
    // button face is not a colour remembered from construction.
    label.SetBkColor(CColorStatic::kButtonFace);
    EXPECT_EQ(label.GetBkColor(), RGB(10, 20, 30));

    COLORREF value = kGreen;
    DDX_ColorStatic(DataExchange::Load, label, value);
    EXPECT_EQ(label.GetBkColor(), kGreen);
    // The label moves away from the loaded green first; otherwise a Save that did nothing would
    // leave the same value and pass.
    label.SetBkColor(kBlue);
    DDX_ColorStatic(DataExchange::Save, label, value);
    EXPECT_EQ(value, kBlue);
}

TEST_F(ColorControls, LabelIsPlainOrHatchedAndPlainWhenHatchEqualsBackground)
{
    CColorStatic label;
    label.resize(40, 20);
    label.SetBkColor(kBlue);
    label.SetHatchColor(kGreen);
    // A hatch colour alone draws no lines; hatching has to be switched on as well.
    EXPECT_EQ(Colours(m_grab.Grab(label, "plain")), std::set<COLORREF>{kBlue});

    label.SetHatched(true);
    const QImage hatched = m_grab.Grab(label, "hatched");
    EXPECT_EQ(Colours(hatched), (std::set<COLORREF>{kBlue, kGreen}));
    // Lines run down to the right, eight pixels apart.
    for (int x = 0; x < 32; ++x) {
        // Equal pixels one step right and one step down give the slope; the next check gives the
        // period. With x up to 31, x + 8 reaches 39, the last column of the 40-pixel label.
        EXPECT_EQ(hatched.pixelColor(x, 0), hatched.pixelColor(x + 1, 1)) << x;
        EXPECT_EQ(hatched.pixelColor(x, 5), hatched.pixelColor(x + 8, 5)) << x;
    }

    label.SetHatchColor(kBlue);
    EXPECT_EQ(Colours(m_grab.Grab(label, "same")), std::set<COLORREF>{kBlue});
}

TEST_F(ColorControls, EditSwitchesToTheErrorLookOnItsOwnAndKeepsOneTip)
{
    QWidget dialog;
    auto* edit = new CColorEdit(&dialog);
    auto* other = new QLineEdit(&dialog);
    edit->setGeometry(0, 0, 80, 20);
    other->setGeometry(0, 30, 80, 20);
    dialog.show();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->GetBkColor(), GetSysColorRef(COLOR_BTNFACE));
    EXPECT_EQ(edit->GetTextColor(), GetSysColorRef(COLOR_MENUTEXT));
    EXPECT_TRUE(edit->toolTip().isEmpty());

    edit->SetErrorLook(true);
    // Set twice on purpose: repeating the same look must leave the single tip and the same
    // colours.
    edit->SetErrorLook(true);
    EXPECT_EQ(edit->toolTip(), "Invalid config");
    EXPECT_EQ(edit->GetBkColor(), RGB(255, 0, 0));
    EXPECT_EQ(edit->GetTextColor(), RGB(255, 255, 255));
    const QImage red = m_grab.Grab(*edit, "error");
    // The middle of the 80 x 20 edit, which holds no text, so the pixel is pure background.
    EXPECT_EQ(ToColorRef(red.pixelColor(40, 10)), RGB(255, 0, 0));
    // The error look must stay with this edit and not spread to a sibling through a shared
    // palette.
    EXPECT_EQ(other->palette().color(QPalette::Base), m_palette.color(QPalette::Base));

    edit->SetErrorLook(false);
    EXPECT_TRUE(edit->toolTip().isEmpty());
    EXPECT_EQ(ToColorRef(m_grab.Grab(*edit, "normal").pixelColor(40, 10)), GetSysColorRef(COLOR_BTNFACE));
}

TEST_F(ColorControls, EditNeverKeepsTheFocus)
{
    QWidget dialog;
    auto* edit = new CColorEdit(&dialog);
    auto* other = new QLineEdit(&dialog);
    dialog.show();
    // Focus is given only within an active window; without this hasFocus() would be false whatever
    // the edit does.
    QApplication::setActiveWindow(&dialog);
    other->setFocus();
    // Qt::NoFocus stops clicks and Tab but not an explicit setFocus(), so this call tests more
    // than the policy does.
    edit->setFocus();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
}

QPixmap Picture(int width, int height, const QColor& colour)
{
    QPixmap picture(width, height);
    picture.fill(colour);
    return picture;
}

TEST_F(ColorControls, PickerRowsFollowTheTallestPictureAddedSoFar)
{
    const QPixmap low = Picture(20, 16, Qt::red);
    const QPixmap high = Picture(12, 24, Qt::blue);
    CBitmapPickerCombo combo;
    EXPECT_EQ(combo.AddBitmap(&low, "low"), 0);
    // Six pixels more than the tallest picture: 16 + 6 = 22 now, and 24 + 6 = 30 once the higher
    // one is in. Adding the low one again must not shrink the rows.
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(combo.AddBitmap(&high, nullptr), 1);
    EXPECT_EQ(combo.AddBitmap(&low, "again"), 2);
    // Index -1 asks for the height of the closed combo's own field, which grows with the rows.
    for (int index : {-1, 0, 1, 2}) {
        EXPECT_EQ(combo.GetItemHeight(index), 30) << index;
    }
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(combo.view()->sizeHintForRow(row), 30) << row;
    }
    // The widest and the tallest may come from different pictures: 20 + 2 from the low one, 24 + 2
    // from the high one.
    EXPECT_EQ(combo.MeasureItem(), QSize(22, 26));
    EXPECT_EQ(combo.itemText(1), "");
}

TEST_F(ColorControls, PickerDrawsPicturesCentredOrBesideTheirTextWithCyanLeftOut)
{
    QPixmap picture = Picture(10, 10, Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 10, 2, QColor(0, 255, 255));
    }
    const QPixmap tall = Picture(4, 20, Qt::blue);
    CBitmapPickerCombo combo;
    combo.AddBitmap(&picture, nullptr);
    combo.AddBitmap(&tall, "tall");
    QImage row(60, 26, QImage::Format_ARGB32);
    QPainter painter(&row);
    combo.DrawItem(painter, row.rect(), 0, false, false);
    const COLORREF window = GetSysColorRef(COLOR_WINDOW);
    // Centred: (60 - 10) / 2 = 25 across, (26 - 10) / 2 = 8 down; its cyan top rows show the row.
    EXPECT_EQ(ToColorRef(row.pixelColor(25, 8)), window);
    // The first red row is 8 + 2 = 10, below the two cyan ones, and the last red pixel is at 25 +
    // 9, 8 + 9. Columns 24 and 35 lie just outside the picture.
    EXPECT_EQ(ToColorRef(row.pixelColor(25, 10)), RGB(255, 0, 0));
    EXPECT_EQ(ToColorRef(row.pixelColor(34, 17)), RGB(255, 0, 0));
    EXPECT_EQ(ToColorRef(row.pixelColor(24, 12)), window);
    EXPECT_EQ(ToColorRef(row.pixelColor(35, 12)), window);

    combo.DrawItem(painter, row.rect(), 1, true, false);
    // Beside its text: at x 2, its top at the centre less half the tallest picture (13 - 10).
    EXPECT_EQ(ToColorRef(row.pixelColor(1, 12)), GetSysColorRef(COLOR_HIGHLIGHT));
    EXPECT_EQ(ToColorRef(row.pixelColor(2, 3)), RGB(0, 0, 255));
    EXPECT_EQ(ToColorRef(row.pixelColor(2, 2)), GetSysColorRef(COLOR_HIGHLIGHT));
}

} // namespace
