/*
 * Tests the font picker at two levels: the popup's model alone, for placement, hit testing and
 * arrow keys, and a picker in a dialog whose popup is opened and driven by mouse and key events.
 * The dialog helper records the picker's signals as strings, so a test can compare their order and
 * arguments in one go. While the list is open the picker's selection follows the current item; the
 * end of the list either keeps that face or brings back the opening one. The remaining tests look
 * at the fonts made for drawing and at the pixels drawn.
 */
#include "shell/app_font.h"
#include "shell/colors.h"
#include "shell/control_test_support.h"
#include "shell/controls/font_picker.h"
#include "shell/controls/font_popup.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>

namespace {

// Tests refer to these by index; 1 is the opening face unless a test asks for another.
const QStringList kFaces{"Times New Roman", "Arial", "Courier New"};

class FontPicker : public FixedDesktopTest
{
};

TEST_F(FontPicker, ListIsAsWideAsThePickerAndStaysOnTheScreen)
{
    // Items are 120 - 2m wide and 23 + 2m high.
    CFontPopupModel model(3, 1, QSize(120, 23), 2);
    // Takes the wanted top left corner, the screen size and the picker's height. An item is 23 + 2
    // * 2 = 27 high, and three of them with a margin of 2 above and below make 85.
    model.SetWindowSize(QPoint(100, 200), QSize(1024, 768), 23);
    EXPECT_EQ(model.WindowRect(), QRect(100, 200, 120, 3 * 27 + 4));
    EXPECT_EQ(model.ItemRect(0), QRect(2, 2, 116, 27));
    EXPECT_EQ(model.ItemRect(2), QRect(2, 56, 116, 27));
    // From 950 a width of 120 would pass 1024, so the list is pushed left to 904. From 700 a
    // height of 85 would pass 768, so it goes above the picker, to 700 - 23 - 85 = 592.
    model.SetWindowSize(QPoint(950, 700), QSize(1024, 768), 23);
    EXPECT_EQ(model.WindowRect().topLeft(), QPoint(1024 - 120, 700 - 23 - 85));
    model.SetWindowSize(QPoint(-5, 10), QSize(1024, 768), 23);
    EXPECT_EQ(model.WindowRect().topLeft(), QPoint(0, 10));
}

TEST_F(FontPicker, PointerDesignatesTheItemOrTheOpeningFace)
{
    CFontPopupModel model(3, 1, QSize(120, 23), 2);
    struct Case
    {
        QPoint at;
        int item;
        bool inList;
    };
    // The items cover x 2 to 117, and y 2 to 28, 29 to 55 and 56 to 82. Any point outside gives
    // the opening face 1 from ItemAt, but no value from ItemInList, which is how the two
    // situations are told apart.
    const Case cases[] = {
        {{2, 2}, 0, true},     {{117, 28}, 0, true}, {{60, 29}, 1, true},
        {{60, 82}, 2, true},   {{60, 83}, 1, false}, {{1, 40}, 1, false},
        {{118, 40}, 1, false}, {{60, 1}, 1, false},  {{-50, -50}, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.ItemAt(c.at), c.item) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(model.ItemInList(c.at).has_value(), c.inList) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(FontPicker, ArrowKeysGoRoundTheList)
{
    struct Case
    {
        int from;
        int key;
        int to;
    };
    // Down and Right go forward, Up and Left back, both with wrapping. A start outside the list,
    // such as 7 of 3, enters it at the first item going forward and at the last going back. Other
    // keys return the start unchanged, even when it is outside.
    const Case cases[] = {
        {0, Qt::Key_Down, 1},  {2, Qt::Key_Down, 0}, {7, Qt::Key_Down, 0}, {-1, Qt::Key_Right, 0},
        {1, Qt::Key_Right, 2}, {1, Qt::Key_Up, 0},   {0, Qt::Key_Up, 2},   {7, Qt::Key_Up, 2},
        {0, Qt::Key_Left, 2},  {2, Qt::Key_Left, 1}, {1, Qt::Key_A, 1},    {7, Qt::Key_Home, 7},
    };
    for (const Case& c : cases) {
        CFontPopupModel model(3, c.from, QSize(120, 23), 2);
        EXPECT_EQ(model.KeyTarget(c.key), c.to) << c.from << " key " << std::hex << c.key;
    }
    // An empty list has no item to go to, so the start comes back.
    EXPECT_EQ(CFontPopupModel(0, -1, QSize(120, 23), 2).KeyTarget(Qt::Key_Down), -1);
}

// A dialog with a picker "1030" over the three faces, whose notifications are written down.
class PickerDialog
{
public:
    // Declared before the picker, which is created as its child and is deleted along with it.
    QWidget dialog;
    CFontPicker* picker = new CFontPicker(&dialog);
    // One entry per signal, in order: name, index and control id, as in "SelChange 2 1030".
    std::vector<std::string> heard;

    explicit PickerDialog(int selection = 1)
    {
        // The object name supplies the id that the signals carry as a number.
        picker->setObjectName("1030");
        picker->move(20, 20);
        picker->resize(120, picker->height());
        picker->SetFontData(kFaces, selection);
        Listen(&CFontPicker::DropDown, "DropDown");
        Listen(&CFontPicker::SelChange, "SelChange");
        Listen(&CFontPicker::CloseUp, "CloseUp");
        Listen(&CFontPicker::SelEndOk, "SelEndOk");
        Listen(&CFontPicker::SelEndCancel, "SelEndCancel");
        dialog.resize(300, 200);
        dialog.show();
    }
    // A closed popup is deleted through a posted event. No event loop runs here, so the deletion
    // is delivered by hand before the dialog goes.
    ~PickerDialog() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Returns the popup found among the picker's children, or null if the click opened none. The
    // pointer must not be used after the deferred deletion has been delivered.
    CFontPopup* Open()
    {
        picker->click();
        return picker->findChild<CFontPopup*>();
    }
    QPoint Item(CFontPopup* popup, int index) const { return popup->Model().ItemRect(index).center(); }
    // The list opens after the click: it sees the pointer pass over, then a release.
    void Move(CFontPopup* popup, QPoint at) { SendMouse(*popup, QEvent::MouseMove, at, Qt::NoButton); }
    void Release(CFontPopup* popup, QPoint at) { SendMouse(*popup, QEvent::MouseButtonRelease, at); }

private:
    // A template because connect needs the signal's member pointer with its type; the signals
    // listened to all carry an index and an id.
    template <typename Signal> void Listen(Signal signal, const char* name)
    {
        QObject::connect(picker, signal, [this, name](int index, int id) {
            heard.push_back(std::string(name) + " " + std::to_string(index) + " " + std::to_string(id));
        });
    }
};

using L = std::vector<std::string>;

TEST_F(FontPicker, PickingTheOpeningFaceChangesNothing)
{
    PickerDialog d;
    CFontPopup* popup = d.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(d.picker->IsActive());
    // The list hangs from the picker's lower left corner, with items 4 higher than the picker and
    // 4 more for the margins.
    EXPECT_EQ(popup->geometry(), QRect(d.picker->mapToGlobal(QPoint(0, d.picker->height())),
                                       QSize(120, 3 * (d.picker->height() + 4) + 4)));
    // Becomes null when the popup is destroyed, which makes the deletion visible without touching
    // a dead object.
    QPointer<CFontPopup> alive(popup);
    d.Move(popup, d.Item(popup, 1));
    d.Release(popup, d.Item(popup, 1));
    EXPECT_EQ(d.heard, (L{"DropDown 1 1030", "CloseUp 1 1030", "SelEndOk 1 1030"}));
    EXPECT_FALSE(d.picker->IsActive());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(FontPicker, PickingAnotherFaceReportsTheChange)
{
    PickerDialog d;
    CFontPopup* popup = d.Open();
    d.Move(popup, d.Item(popup, 2));
    d.Release(popup, d.Item(popup, 2));
    // SelChange comes twice: when the pointer reaches the item, and once more after SelEndOk
    // because the final face differs from the opening one.
    EXPECT_EQ(d.heard, (L{"DropDown 1 1030", "SelChange 2 1030", "CloseUp 2 1030", "SelEndOk 2 1030",
                          "SelChange 2 1030"}));
    EXPECT_EQ(d.picker->GetSelection(), 2);
}

TEST_F(FontPicker, LeavingTheListBringsTheOpeningFaceBackSilently)
{
    PickerDialog d;
    CFontPopup* popup = d.Open();
    d.Move(popup, d.Item(popup, 0));
    EXPECT_EQ(d.picker->GetSelection(), 0);
    // Outside the items the model falls back to the opening face. The picker follows, but
    // SelChange is not sent for it.
    d.Move(popup, QPoint(60, 200));
    EXPECT_EQ(popup->Model().CurrentSelection(), 1);
    EXPECT_EQ(d.picker->GetSelection(), 1);
    EXPECT_EQ(d.heard, (L{"DropDown 1 1030", "SelChange 0 1030"}));
    // A release outside the items ends the list like a cancel, with -1 as index.
    d.Release(popup, QPoint(60, 200));
    EXPECT_EQ(d.heard, (L{"DropDown 1 1030", "SelChange 0 1030", "CloseUp -1 1030", "SelEndCancel -1 1030"}));
}

TEST_F(FontPicker, EscapeReportsMinusOneAndRestoresTheOpeningFace)
{
    PickerDialog d;
    CFontPopup* popup = d.Open();
    // The step to face 0 takes effect at once, so Escape has something to undo.
    SendKey(*popup, Qt::Key_Up);
    EXPECT_EQ(d.picker->GetSelection(), 0);
    SendKey(*popup, Qt::Key_Escape);
    EXPECT_EQ(d.heard, (L{"DropDown 1 1030", "SelChange 0 1030", "CloseUp -1 1030", "SelEndCancel -1 1030"}));
    EXPECT_EQ(d.picker->GetSelection(), 1);
}

TEST_F(FontPicker, DownOnTheLastFaceWrapsToTheFirst)
{
    // Opens on the last face, so Down wraps to 0 and Up wraps back to 2. Being back on the opening
    // face is silent, hence the single SelChange.
    PickerDialog d(2);
    CFontPopup* popup = d.Open();
    SendKey(*popup, Qt::Key_Down);
    SendKey(*popup, Qt::Key_Up);
    SendKey(*popup, Qt::Key_A); // reports the current face again
    SendKey(*popup, Qt::Key_Return);
    EXPECT_EQ(d.heard, (L{"DropDown 2 1030", "SelChange 0 1030", "CloseUp 2 1030", "SelEndOk 2 1030"}));
}

TEST_F(FontPicker, SelectionOutsideTheFacesIsIgnored)
{
    PickerDialog d;
    // 3 is the first index past the end.
    for (const int index : {3, -1, 100}) {
        d.picker->SetSelection(index);
        EXPECT_EQ(d.picker->GetSelection(), 1);
    }
    d.picker->SetSelection(0);
    EXPECT_EQ(d.picker->GetSelection(), 0);

    int index = 2;
    DDX_FontPicker(DataExchange::Load, *d.picker, index);
    EXPECT_EQ(d.picker->GetSelection(), 2);
    d.picker->SetSelection(1);
    DDX_FontPicker(DataExchange::Save, *d.picker, index);
    EXPECT_EQ(index, 1);
}

TEST_F(FontPicker, FontsAreMadeAtTheFirstDrawingAtTheInnerHeight)
{
    PickerDialog d;
    // SetFontData makes no fonts by itself; grab below forces the first drawing, which does.
    EXPECT_TRUE(d.picker->Fonts().empty());
    d.picker->grab();
    const int inner = d.picker->FaceRect().height();
    // The families the font lookup yields for the three faces, in the same order.
    const QStringList twins{"Liberation Serif", "Liberation Sans", "Liberation Mono"};
    ASSERT_EQ(d.picker->Fonts().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const QFont& font = d.picker->Fonts()[i];
        QFont expected;
        ASSERT_TRUE(CreateAppFont(expected, kFaces[i], inner, false));
        EXPECT_EQ(font, expected) << i;
        EXPECT_EQ(QFontInfo(font).family(), twins[i]);
        EXPECT_LE(QFontMetrics(font).height(), inner);
    }
    // New faces discard the fonts, so the next drawing cannot use those of the old list.
    d.picker->SetFontData(kFaces.mid(0, 2), 0);
    EXPECT_TRUE(d.picker->Fonts().empty());
}

// A selection that SetFontData stored outside the faces shows no face and is never read.
TEST_F(FontPicker, SelectionOutsideTheListDrawsNoFace)
{
    PickerDialog d(7);
    COffscreenGrab grab;
    // The two pixels trimmed on each side keep the border out of the comparison with plain white.
    const QImage face =
        grab.Grab(*d.picker, "font_picker_no_face").copy(d.picker->FaceRect().adjusted(2, 2, -2, -2));
    ASSERT_FALSE(face.isNull());
    QImage white(face.size(), face.format());
    white.fill(Qt::white);
    EXPECT_EQ(face, white);

    CFontPopup* popup = d.Open();
    grab.Grab(*popup, "font_popup_no_face");
    // From 7, outside the three faces, Down enters the list at 0.
    SendKey(*popup, Qt::Key_Down);
    d.Move(popup, QPoint(60, 300)); // back to the opening "face", which the picker cannot take
    EXPECT_EQ(d.picker->GetSelection(), 0);
    SendKey(*popup, Qt::Key_Escape);
    EXPECT_EQ(d.heard, (L{"DropDown 7 1030", "SelChange 0 1030", "CloseUp -1 1030", "SelEndCancel -1 1030"}));
    // Escape does restore 7, although moving the pointer off the items left the picker at 0.
    EXPECT_EQ(d.picker->GetSelection(), 7);
}

TEST_F(FontPicker, EachItemHasItsFaceAsTooltip)
{
    PickerDialog d;
    CFontPopup* popup = d.Open();
    EXPECT_EQ(popup->ToolTipAt(d.Item(popup, 0)), "Times New Roman");
    EXPECT_EQ(popup->ToolTipAt(d.Item(popup, 2)), "Courier New");
    // The corner belongs to the margin, not to an item, so there is no tooltip.
    EXPECT_EQ(popup->ToolTipAt(QPoint(0, 0)), "");
    popup->close();
}

TEST_F(FontPicker, GrabShowsTheFaceAndTheCurrentItem)
{
    PickerDialog d;
    d.picker->resize(200, d.picker->height()); // room right of the longest name
    COffscreenGrab grab;
    const QRect face = d.picker->FaceRect();
    const QPoint beside(face.left() + 3, face.center().y()); // left of the centred name
    const QColor buttonFace = GetSysColor(COLOR_BTNFACE, d.picker->palette());
    EXPECT_EQ(grab.Grab(*d.picker, "font_picker").pixelColor(beside), QColor(Qt::white));
    d.picker->setEnabled(false);
    // The same pixel is white when enabled, so it shows the change of background without touching
    // the text.
    EXPECT_EQ(grab.Grab(*d.picker, "font_picker_disabled").pixelColor(beside), buttonFace);
    d.picker->setEnabled(true);

    CFontPopup* popup = d.Open();
    const QImage list = grab.Grab(*popup, "font_popup");
    ASSERT_EQ(list.size(), popup->size());
    const QColor light = GetSysColor(COLOR_BTNHIGHLIGHT, popup->palette());
    for (int i = 0; i < 3; ++i) {
        const QRect item = popup->Model().ItemRect(i);
        const QPoint right(item.right() - 4, item.center().y()); // right of the left-aligned name
        // Only the opening face, item 1, has the light background; the sampled pixel lies clear of
        // the name.
        EXPECT_EQ(list.pixelColor(right), i == 1 ? light : buttonFace) << i;
    }
    popup->close();
}

} // namespace
