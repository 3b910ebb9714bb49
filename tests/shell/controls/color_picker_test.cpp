/*
 * Checks a colour picker button and its popup on two levels. The popup's model is tested alone for
 * layout, screen placement, key movement and hit testing, with sizes passed in as plain numbers.
 * The button and popup are then driven by synthetic mouse and key events, and the notifications
 * are compared as an ordered list of text lines, so a missing, extra or misplaced one fails. The
 * custom box opens a modal colour dialog that blocks the sending call, so its answer has to be
 * queued beforehand.
 */
#include "shell/colors.h"
#include "shell/control_test_support.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/color_popup.h"

#include <QColorDialog>
#include <QHelpEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace {

using Model = CColorPopupModel;
constexpr int kAuto = Model::kAutomaticBox;
constexpr int kCustom = Model::kCustomBox;
constexpr int kNone = Model::kNoSelection;
constexpr COLORREF kRed = RGB(255, 0, 0);

class ColorPicker : public FixedDesktopTest
{
};

TEST_F(ColorPicker, PopupWithoutTextsIsTheBareGrid)
{
    Model model(kRed, false, false, 2);
    // The arguments are the popup's origin, the text size, the screen size and the picker's
    // height. The text size must have no effect here, as neither box is shown.
    model.SetWindowSize(QPoint(100, 200), QSize(60, 13), QSize(1024, 768), 23);
    EXPECT_EQ(model.BoxSize(), 18);
    EXPECT_EQ(model.Rows(), 5);
    // Eight columns and five rows of 18 pixels with a margin of 2 on both sides: 148 x 94.
    EXPECT_EQ(model.WindowRect(), QRect(100, 200, 8 * 18 + 4, 5 * 18 + 4));
    EXPECT_TRUE(model.DefaultBoxRect().isEmpty());
    EXPECT_TRUE(model.CustomBoxRect().isEmpty());
    EXPECT_EQ(model.CellRect(0), QRect(2, 2, 18, 18));
    // Cells run row by row, so 39 is row 4, column 7.
    EXPECT_EQ(model.CellRect(39), QRect(2 + 7 * 18, 2 + 4 * 18, 18, 18));
}

TEST_F(ColorPicker, BoxesWidenAndLengthenThePopup)
{
    // Texts 13 high make boxes of 13 + 4m + 2 + m = 25 pixels, each with 2m around it.
    Model model(kRed, true, true, 2);
    model.SetWindowSize(QPoint(100, 200), QSize(60, 13), QSize(1024, 768), 23);
    EXPECT_EQ(model.DefaultBoxRect(), QRect(2, 2, 144, 25));
    // The grid starts below the automatic box and its spacing: 2 + 25 + 2 = 29. The custom box
    // follows the grid's 90 pixels at 94 + 29 = 123, and each box adds 29 to the height.
    EXPECT_EQ(model.CellRect(0), QRect(2, 29, 18, 18));
    EXPECT_EQ(model.CustomBoxRect(), QRect(2, 94 + 29, 144, 25));
    EXPECT_EQ(model.WindowRect(), QRect(100, 200, 148, 94 + 29 + 29));

    Model wide(kRed, false, true, 2);
    wide.SetWindowSize(QPoint(100, 200), QSize(200, 13), QSize(1024, 768), 23);
    // The text decides the width when it is wider than the grid: 200 + 4 against 144 + 4. The
    // cells keep their 18 pixels and stay at the left instead of stretching.
    EXPECT_EQ(wide.WindowRect().width(), 204);
    EXPECT_EQ(wide.CustomBoxRect(), QRect(2, 94, 200, 25));
    EXPECT_EQ(wide.CellRect(0), QRect(2, 2, 18, 18));

    // Edges so wide that an 18-pixel box would leave no swatch make the boxes larger.
    EXPECT_EQ(Model(kRed, false, false, 5).BoxSize(), 18);
    EXPECT_EQ(Model(kRed, false, false, 6).BoxSize(), 19);
}

TEST_F(ColorPicker, PopupStaysOnTheScreen)
{
    struct Case
    {
        QPoint origin;
        QPoint placed;
    };
    // The popup is 148 x 94. From x 1000 it would end at 1148, so it moves to 876. From y 700 it
    // would end at 794, past 768, so it goes above the picker, up by the picker's 23 and its own
    // 94. The last case ends exactly at 768 and still fits, which pins the limit.
    const Case cases[] = {
        {{100, 200}, {100, 200}},
        {{1000, 200}, {1024 - 148, 200}},   // moved left
        {{-10, 200}, {0, 200}},             // moved right
        {{100, 700}, {100, 700 - 23 - 94}}, // above the picker
        {{100, 768 - 94}, {100, 768 - 94}},
    };
    for (const Case& c : cases) {
        Model model(kRed, false, false, 2);
        model.SetWindowSize(c.origin, QSize(), QSize(1024, 768), 23);
        EXPECT_EQ(model.WindowRect().topLeft(), c.placed) << c.origin.x() << "," << c.origin.y();
    }
}

TEST_F(ColorPicker, ChosenCellOfAColour)
{
    struct Case
    {
        COLORREF colour;
        bool hasDefault;
        bool hasCustom;
        int chosen;
    };
    // A colour of the table gives its cell; any other gives the custom box, or no selection
    // without one. CLR_DEFAULT means the automatic box and, when that is absent, is treated like a
    // colour outside the table.
    const Case cases[] = {
        {CLR_DEFAULT, true, true, kAuto},
        {CLR_DEFAULT, false, true, kCustom},
        {CLR_DEFAULT, false, false, kNone},
        {RGB(0, 0, 0), true, true, 0},
        {kRed, true, true, 16},
        {RGB(152, 251, 152), true, true, 35},
        {RGB(255, 255, 255), false, false, 39},
        {RGB(1, 2, 3), true, true, kCustom},
        {RGB(1, 2, 3), true, false, kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Model::FindCellFromColor(c.colour, c.hasDefault, c.hasCustom), c.chosen)
            << std::hex << c.colour;
        // The constructor must come to the same answer as the static lookup.
        EXPECT_EQ(Model(c.colour, c.hasDefault, c.hasCustom, 2).ChosenSelection(), c.chosen);
    }
}

TEST_F(ColorPicker, ArrowKeysMoveThroughGridAndBoxes)
{
    struct Case
    {
        bool hasDefault;
        bool hasCustom;
        int from;
        int key;
        int to;
    };
    // Keys walk a ring of automatic box, grid and custom box, passing over a box that is not
    // shown. Up and Down step by a row of eight: 12 + 8 = 20, but 35 + 8 = 43 is past 39 and
    // leaves the grid. Left and Right step by one. With neither box the ring closes on the grid,
    // so Down from 35 gives 0 and Up from 3 gives 39.
    const Case cases[] = {
        {true, true, 12, Qt::Key_Down, 20},
        {true, true, 35, Qt::Key_Down, kCustom},
        {true, true, 39, Qt::Key_Down, kCustom},
        {true, false, 35, Qt::Key_Down, kAuto},
        {false, false, 35, Qt::Key_Down, 0},
        {true, true, kAuto, Qt::Key_Down, 0},
        {true, true, kCustom, Qt::Key_Down, kAuto},
        {false, true, kCustom, Qt::Key_Down, 0},
        {true, true, kNone, Qt::Key_Down, kCustom},
        {true, true, 20, Qt::Key_Up, 12},
        {true, true, 3, Qt::Key_Up, kAuto},
        {false, true, 3, Qt::Key_Up, kCustom},
        {false, false, 3, Qt::Key_Up, 39},
        {true, true, kAuto, Qt::Key_Up, kCustom},
        {true, false, kAuto, Qt::Key_Up, 39},
        {true, true, kCustom, Qt::Key_Up, 39},
        {true, true, kNone, Qt::Key_Up, kAuto},
        {true, true, 7, Qt::Key_Right, 8},
        {true, true, 39, Qt::Key_Right, kCustom},
        {true, true, kAuto, Qt::Key_Right, 0},
        {true, true, kCustom, Qt::Key_Right, kAuto},
        {true, true, kNone, Qt::Key_Right, kCustom},
        {true, true, 8, Qt::Key_Left, 7},
        {true, true, 0, Qt::Key_Left, kAuto},
        {false, false, 0, Qt::Key_Left, 39},
        {true, true, kAuto, Qt::Key_Left, kCustom},
        {true, true, kCustom, Qt::Key_Left, 39},
        {true, true, kNone, Qt::Key_Left, kAuto},
    };
    for (const Case& c : cases) {
        Model model(kRed, c.hasDefault, c.hasCustom, 2);
        // A new model has nothing current, even though red has a chosen cell, so the cases from
        // kNone simply skip the change.
        if (c.from != kNone) {
            model.ChangeSelection(c.from);
        }
        // KeyTarget only names the destination; moving there takes a separate ChangeSelection.
        EXPECT_EQ(model.KeyTarget(c.key), c.to)
            << c.hasDefault << c.hasCustom << " from " << c.from << " key " << std::hex << c.key;
    }
}

TEST_F(ColorPicker, PointerSelectsWhatIsDrawnUnderIt)
{
    Model model(kRed, true, true, 2);
    model.SetWindowSize(QPoint(), QSize(60, 13), QSize(1024, 768), 23);
    for (int i = 0; i < 40; ++i) {
        const QRect cell = model.CellRect(i);
        // Centre and opposite corners together show that a cell owns its edge pixels and that
        // neighbours neither overlap nor leave a gap. QRect::bottomRight() is the last pixel
        // inside.
        EXPECT_EQ(model.SelectionAt(cell.center()), i);
        EXPECT_EQ(model.SelectionAt(cell.topLeft()), i);
        EXPECT_EQ(model.SelectionAt(cell.bottomRight()), i);
    }
    EXPECT_EQ(model.SelectionAt(model.DefaultBoxRect().center()), kAuto);
    EXPECT_EQ(model.SelectionAt(model.DefaultBoxRect().topLeft()), kAuto);
    EXPECT_EQ(model.SelectionAt(model.CustomBoxRect().center()), kCustom);
    EXPECT_EQ(model.SelectionAt(model.CustomBoxRect().bottomRight()), kCustom);
    // Both points lie in the margin: the popup is 148 wide, so x 147 is its last column, while the
    // cells end at 145. The result there is nullopt, not kNone.
    EXPECT_EQ(model.SelectionAt(QPoint(0, 0)), std::nullopt);
    EXPECT_EQ(model.SelectionAt(QPoint(147, 60)), std::nullopt);
}

TEST_F(ColorPicker, SelectionReportsItsColour)
{
    Model model(RGB(1, 2, 3), true, true, 2);
    EXPECT_EQ(model.ChangeSelection(16), kRed);
    EXPECT_EQ(model.CurrentColor(), kRed);
    // The custom box has no colour of its own before the dialog is answered. It reports the colour
    // the model was built with, and the current colour stays at the last one selected.
    EXPECT_EQ(model.ChangeSelection(kCustom), RGB(1, 2, 3));
    EXPECT_EQ(model.CurrentColor(), kRed);
    EXPECT_EQ(model.ChangeSelection(kAuto), CLR_DEFAULT);
    EXPECT_EQ(model.CurrentColor(), CLR_DEFAULT);
}

// A dialog with a picker "1020" whose notifications are written down in order.
class PickerDialog
{
public:
    QWidget dialog;
    // Owned by the dialog as its child. A test may delete it earlier, after which this pointer
    // must not be used.
    CColorPicker* picker = new CColorPicker(&dialog);
    std::vector<std::string> heard;

    PickerDialog()
    {
        // The number in the object name comes back as the id in each notification, so it has to
        // agree with the one in Heard().
        picker->setObjectName("1020");
        picker->move(20, 20);
        Listen(&CColorPicker::DropDown, "DropDown");
        Listen(&CColorPicker::SelChange, "SelChange");
        Listen(&CColorPicker::CloseUp, "CloseUp");
        Listen(&CColorPicker::SelEndOk, "SelEndOk");
        Listen(&CColorPicker::SelEndCancel, "SelEndCancel");
        dialog.resize(300, 200);
        dialog.show();
    }
    // Popups are deleted through a deferred event, which has to be delivered by hand as no event
    // loop runs here. This happens before the members are destroyed, while `heard` can still take
    // a notification.
    ~PickerDialog() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // click() opens the popup before it returns, so the popup can be found at once as a child of
    // the picker; null when none was opened.
    CColorPopup* Open()
    {
        picker->click();
        return picker->findChild<CColorPopup*>();
    }
    // The popup opens after the click: it sees the pointer pass over, then a release.
    void Move(CColorPopup* popup, QPoint at) { SendMouse(*popup, QEvent::MouseMove, at, Qt::NoButton); }
    // Takes a screen position so that a release can fall outside the popup; the local position is
    // derived from it, which keeps the two consistent.
    void Release(CColorPopup* popup, QPoint global)
    {
        SendMouse(*popup, QEvent::MouseButtonRelease, popup->mapFromGlobal(global), global);
    }
    // Builds recorded and expected lines alike, so a failure prints readable text. A red CloseUp
    // from picker 1020 reads "CloseUp 000000FF 1020", red being the low byte of a COLORREF.
    static std::string Line(const char* name, COLORREF colour, int id)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s %08X %d", name, colour, id);
        return text;
    }

private:
    template <typename Signal> void Listen(Signal signal, const char* name)
    {
        // The lambda keeps `this`, so the object must stay where it was built. The connection ends
        // with the picker.
        QObject::connect(picker, signal,
                         [this, name](COLORREF colour, int id) { heard.push_back(Line(name, colour, id)); });
    }
};

using L = std::vector<std::string>;
std::string Heard(const char* name, COLORREF colour)
{
    return PickerDialog::Line(name, colour, 1020);
}

TEST_F(ColorPicker, PickingACellTakesItsColour)
{
    PickerDialog d;
    d.picker->SetColor(RGB(0, 0, 0));
    CColorPopup* popup = d.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(d.picker->IsActive());
    EXPECT_EQ(popup->geometry().topLeft(), d.picker->mapToGlobal(QPoint(0, d.picker->height())));
    EXPECT_EQ(popup->Model().ChosenSelection(), 0);
    // Turns null when the popup is destroyed, which makes the deferred deletion below observable.
    QPointer<CColorPopup> alive(popup);
    // The pointer has to pass over the cell first: the move makes it current and sends SelChange,
    // and the release then accepts what is current.
    d.Move(popup, popup->Model().CellRect(16).center());
    d.Release(popup, popup->mapToGlobal(popup->Model().CellRect(16).center()));
    EXPECT_EQ(d.heard, (L{Heard("DropDown", 0), Heard("SelChange", kRed), Heard("CloseUp", kRed),
                          Heard("SelEndOk", kRed)}));
    EXPECT_EQ(d.picker->GetColor(), kRed);
    EXPECT_FALSE(d.picker->IsActive());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ColorPicker, AutomaticBoxReportsDefaultButShowsButtonFace)
{
    PickerDialog d;
    d.picker->SetColor(kRed);
    CColorPopup* popup = d.Open();
    d.Move(popup, popup->Model().DefaultBoxRect().center());
    SendKey(*popup, Qt::Key_Return);
    EXPECT_EQ(d.heard, (L{Heard("DropDown", kRed), Heard("SelChange", CLR_DEFAULT),
                          Heard("CloseUp", CLR_DEFAULT), Heard("SelEndOk", CLR_DEFAULT)}));
    // The notifications carry CLR_DEFAULT, but the picker itself ends up holding the actual button
    // face colour.
    EXPECT_EQ(d.picker->GetColor(), GetSysColorRef(COLOR_BTNFACE));
}

TEST_F(ColorPicker, EscapeRestoresTheOpeningColour)
{
    PickerDialog d;
    d.picker->SetColor(kRed);
    CColorPopup* popup = d.Open();
    // Nothing is current yet: Down goes to the custom box.
    SendKey(*popup, Qt::Key_Down);
    // Up from the custom box enters the grid at its last cell, 39. The first SelChange carries red
    // because the custom box reports the opening colour.
    SendKey(*popup, Qt::Key_Up);
    SendKey(*popup, Qt::Key_Escape);
    const COLORREF last = kColorTable[39].colour;
    EXPECT_EQ(d.heard, (L{Heard("DropDown", kRed), Heard("SelChange", kRed), Heard("SelChange", last),
                          Heard("CloseUp", kRed), Heard("SelEndCancel", kRed)}));
    EXPECT_EQ(d.picker->GetColor(), kRed);
}

TEST_F(ColorPicker, ReleaseOutsideCancelsAndOnTheMarginAccepts)
{
    const COLORREF orange = kColorTable[9].colour;
    {
        PickerDialog d;
        d.picker->SetColor(kRed);
        CColorPopup* popup = d.Open();
        d.Move(popup, popup->Model().CellRect(9).center());
        // Five pixels beyond the bottom right corner, so the release is outside the popup and the
        // opening colour comes back although orange was current.
        d.Release(popup, popup->geometry().bottomRight() + QPoint(5, 5));
        EXPECT_EQ(d.heard, (L{Heard("DropDown", kRed), Heard("SelChange", orange), Heard("CloseUp", kRed),
                              Heard("SelEndCancel", kRed)}));
        EXPECT_EQ(d.picker->GetColor(), kRed);
    }
    {
        PickerDialog d;
        d.picker->SetColor(kRed);
        CColorPopup* popup = d.Open();
        d.Move(popup, popup->Model().CellRect(9).center());
        // x 0 is in the left margin, as the cells begin at 2. Nothing lies under the pointer, so
        // orange stays current with no further SelChange, and the release accepts it.
        d.Move(popup, QPoint(0, 40));
        d.Release(popup, popup->mapToGlobal(QPoint(0, 40)));
        EXPECT_EQ(d.heard, (L{Heard("DropDown", kRed), Heard("SelChange", orange), Heard("CloseUp", orange),
                              Heard("SelEndOk", orange)}));
    }
}

TEST_F(ColorPicker, ClosedFromOutsideCancels)
{
    PickerDialog d;
    d.picker->SetColor(kRed);
    CColorPopup* popup = d.Open();
    // A close that follows neither a key nor a release counts as a cancel, so the owner still
    // hears CloseUp and SelEndCancel.
    popup->close();
    EXPECT_EQ(d.heard, (L{Heard("DropDown", kRed), Heard("CloseUp", kRed), Heard("SelEndCancel", kRed)}));
    EXPECT_FALSE(d.picker->IsActive());
}

// Answers the colour dialog once it is open: with `colour`, or cancels it when there is none.
void AnswerColorDialog(std::optional<QColor> colour)
{
    // The dialog runs its own event loop inside the call that opens it. The zero timer fires in
    // that loop, when the dialog is the active modal widget, so this must be queued before the
    // event that opens it. The colour is captured by value because the function has returned by
    // then.
    QTimer::singleShot(0, [colour] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (colour) {
            dialog->setCurrentColor(*colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST_F(ColorPicker, CustomBoxAsksTheColourDialog)
{
    const COLORREF opening = RGB(1, 2, 3);
    {
        PickerDialog d;
        d.picker->SetColor(opening);
        CColorPopup* popup = d.Open();
        EXPECT_EQ(popup->Model().ChosenSelection(), kCustom);
        d.Move(popup, popup->Model().CustomBoxRect().center());
        AnswerColorDialog(std::nullopt);
        SendKey(*popup, Qt::Key_Space);
        // SelChange comes from moving onto the custom box and repeats the opening colour; the
        // rejected dialog then ends the popup as a cancel.
        EXPECT_EQ(d.heard, (L{Heard("DropDown", opening), Heard("SelChange", opening),
                              Heard("CloseUp", opening), Heard("SelEndCancel", opening)}));
        EXPECT_EQ(d.picker->GetColor(), opening);
    }
    {
        PickerDialog d;
        d.picker->SetColor(opening);
        CColorPopup* popup = d.Open();
        d.Move(popup, popup->Model().CustomBoxRect().center());
        AnswerColorDialog(QColor(10, 20, 30));
        d.Release(popup, popup->mapToGlobal(popup->Model().CustomBoxRect().center()));
        const COLORREF picked = RGB(10, 20, 30);
        // The colour from the dialog first appears in CloseUp; it gets no SelChange of its own.
        EXPECT_EQ(d.heard, (L{Heard("DropDown", opening), Heard("SelChange", opening),
                              Heard("CloseUp", picked), Heard("SelEndOk", picked)}));
        EXPECT_EQ(d.picker->GetColor(), picked);
    }
}

// The owner may take the picker away while the colour dialog is open.
TEST_F(ColorPicker, PickerDestroyedDuringTheColourDialog)
{
    PickerDialog d;
    d.picker->SetColor(RGB(1, 2, 3));
    // Guarded, because the popup dies with its parent picker while the key event sent below is
    // still being handled.
    QPointer<CColorPopup> popup = d.Open();
    d.Move(popup, popup->Model().CustomBoxRect().center());
    QTimer::singleShot(0, [&d] {
        ASSERT_NE(qobject_cast<QColorDialog*>(QApplication::activeModalWidget()), nullptr);
        // From here on d.picker dangles. The destructor of PickerDialog does not touch it, and the
        // dialog has already dropped it from its children.
        delete d.picker;
    });
    SendKey(*popup, Qt::Key_Return);
    EXPECT_TRUE(popup.isNull());
    // Neither CloseUp nor an end notification may follow, since the picker that would send them is
    // gone.
    EXPECT_EQ(d.heard, (L{Heard("DropDown", RGB(1, 2, 3)), Heard("SelChange", RGB(1, 2, 3))}));
}

TEST_F(ColorPicker, EachCellHasItsNameAsTooltip)
{
    PickerDialog d;
    CColorPopup* popup = d.Open();
    // The space at the end belongs to the name as the table holds it, so it must be matched too.
    EXPECT_EQ(popup->ToolTipAt(popup->Model().CellRect(35).center()), "Pale green ");
    EXPECT_EQ(popup->ToolTipAt(popup->Model().CellRect(0).center()), "Black");
    EXPECT_EQ(popup->ToolTipAt(popup->Model().DefaultBoxRect().center()), "");
    const QPoint at = popup->Model().CellRect(23).center();
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    QApplication::sendEvent(popup, &help);
    // The tip text belongs to the whole application, so this shows that the event sent to the
    // popup really brought a tip up.
    EXPECT_EQ(QToolTip::text(), "Grey - 50");
    popup->close();
}

TEST_F(ColorPicker, DataExchangeLoadsAndSaves)
{
    CColorPicker picker;
    COLORREF colour = RGB(9, 8, 7);
    DDX_ColorPicker(DataExchange::Load, picker, colour);
    EXPECT_EQ(picker.GetColor(), RGB(9, 8, 7));
    // CLR_DEFAULT set directly is saved unchanged, unlike a pick of the automatic box, after which
    // the picker holds the button face.
    picker.SetColor(CLR_DEFAULT);
    DDX_ColorPicker(DataExchange::Save, picker, colour);
    EXPECT_EQ(colour, CLR_DEFAULT);
}

TEST_F(ColorPicker, ButtonIsSizedByTheArrow)
{
    // The arrow is the largest of the menu height 19, five edges and the scroll thumb 16.
    QWidget dialog;
    CColorPicker picker(&dialog);
    // The height is the arrow's 19 plus an edge of 2 above and below. The five edges make only 10
    // and the thumb 16, so the menu height wins.
    EXPECT_EQ(picker.size(), QSize(100, 19 + 4));
    EXPECT_EQ(picker.ArrowRect(), QRect(100 - 19 - 2, 2, 19, 19));
    EXPECT_EQ(picker.FaceRect(), QRect(2, 2, 100 - 4 - 19, 19));
    picker.resize(10, 50);
    // The height is fixed, and the width does not go below two edges and two arrow widths: 4 + 38
    // = 42.
    EXPECT_EQ(picker.size(), QSize(2 * 2 + 2 * 19, 23));
}

TEST_F(ColorPicker, GrabShowsTheColourOnTheFaceAndInTheCells)
{
    PickerDialog d;
    d.picker->resize(80, 23);
    COffscreenGrab grab;
    const QPoint face = d.picker->FaceRect().center();
    const QColor buttonFace = GetSysColor(COLOR_BTNFACE, d.picker->palette());

    d.picker->SetColor(RGB(0, 128, 255));
    EXPECT_EQ(grab.Grab(*d.picker, "picker").pixelColor(face), QColor(0, 128, 255));
    d.picker->SetColor(CLR_DEFAULT);
    EXPECT_EQ(grab.Grab(*d.picker, "picker_automatic").pixelColor(face), buttonFace);
    d.picker->SetColor(RGB(0, 128, 255));
    d.picker->setEnabled(false);
    // A disabled picker hides its colour and shows the same face as the automatic one.
    EXPECT_EQ(grab.Grab(*d.picker, "picker_disabled").pixelColor(face), buttonFace);
    d.picker->setEnabled(true);

    d.picker->SetColor(kRed);
    CColorPopup* popup = d.Open();
    // Moves the current selection to cell 3, so that cell 16 is chosen without being current and
    // shows the look of a chosen cell alone.
    d.Move(popup, popup->Model().CellRect(3).center());
    const QImage cells = grab.Grab(*popup, "popup");
    // Cell rectangles are used directly as image coordinates below, which holds only if the grab
    // has the popup's own size.
    ASSERT_EQ(cells.size(), popup->size());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(cells.pixelColor(popup->Model().CellRect(i).center()), ToQColor(kColorTable[i].colour))
            << i;
    }
    // The chosen cell (red, not current) is lighter around its swatch.
    const QColor light = GetSysColor(COLOR_BTNHIGHLIGHT, popup->palette());
    // One pixel in from the corner lies in the border around the swatch; cell 17 gives the plain
    // border for comparison.
    EXPECT_EQ(cells.pixelColor(popup->Model().CellRect(16).topLeft() + QPoint(1, 1)), light);
    EXPECT_EQ(cells.pixelColor(popup->Model().CellRect(17).topLeft() + QPoint(1, 1)), buttonFace);
    popup->close();
}

} // namespace
