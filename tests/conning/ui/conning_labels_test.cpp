/*
 * Checks text labels and picture labels by their geometry, their pixels and the layout text they
 * write back. Each label is made from a property record in a small world that holds a display;
 * adding one yields a null pointer when its creation fails. Pixels are read from the label's own
 * bitmap, from a picture it is drawn into, or from the painted display, depending on where that
 * label puts its content. Creation errors are read from a fake user interface.
 */
#include "conning/layout_styles.h"
#include "conning/ui/picture_label.h"
#include "conning/ui/text_label.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Green is what shows where a label draws nothing: it is the background of the painted display and
// also the fill of the separate target used for picture types.
const QColor kDisplayGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Fields not set here keep the record's defaults, so a test states just what it depends on.
TEXT_PROPERTIES Text(const std::string& text, int mode, int align, int indentHorz = 0, int indentVert = 0)
{
    TEXT_PROPERTIES record;
    record.text = text;
    record.backgroundMode = mode;
    record.alignFlags = align;
    record.indentHorz = indentHorz;
    record.indentVert = indentVert;
    return record;
}

// The text goes into the rectangle moved in from the side its alignment names, in the display for a
// transparent label (the default) and in the label's own picture for an opaque one.
TEST(ConningLabels, TextRectanglesFollowModeAlignmentAndIndentation)
{
    struct Case
    {
        // Mode 1 is transparent and 2 is opaque.
        int mode;
        int align;
        QRect expected;
    };
    // The label is 80 by 20 at 30,40 with indents of 3 and 2. Left and top move the origin and
    // shrink the size: 33,42 and 77 by 18. Right and bottom shrink the size alone, and centring
    // ignores the indent of its direction. An opaque label gives the same sizes, counted from 0,0
    // of its own bitmap.
    const Case cases[] = {
        {1, DT_LEFT | DT_TOP, QRect(33, 42, 77, 18)},       {1, DT_RIGHT | DT_BOTTOM, QRect(30, 40, 77, 18)},
        {1, DT_CENTER | DT_VCENTER, QRect(30, 40, 80, 20)}, {2, DT_LEFT | DT_TOP, QRect(3, 2, 77, 18)},
        {2, DT_RIGHT | DT_VCENTER, QRect(0, 0, 77, 20)},    {2, DT_CENTER | DT_BOTTOM, QRect(0, 0, 80, 18)},
    };
    for (const Case& c : cases) {
        ConningKindWorld world;
        CTextLabel* label =
            world.Add<CTextLabel>("Label", QRect(30, 40, 80, 20), Text("x", c.mode, c.align, 3, 2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetTextRect(), c.expected) << c.mode << " " << c.align;
        // A transparent label has no bitmap of its own, which is why its rectangle is in display
        // coordinates.
        EXPECT_EQ(label->GetBitmap().isNull(), c.mode == 1);
    }
    EXPECT_EQ(TEXT_PROPERTIES().backgroundMode, 1);
}

// Setting the text of an opaque label repaints inside the frame only; a transparent label draws its
// frame and text straight onto the display.
TEST(ConningLabels, SetTextKeepsTheFrameOfAnOpaqueLabel)
{
    ConningKindWorld world;
    TEXT_PROPERTIES record = Text("Speed", 2, DT_CENTER | DT_VCENTER);
    record.backgroundColour = RGB(255, 255, 0);
    CTextLabel* label = world.Add<CTextLabel>("Opaque", QRect(10, 10, 60, 30), record);
    ASSERT_NE(label, nullptr);
    label->SetText("kn");
    EXPECT_EQ(label->GetText(), "kn");
    const QImage& bitmap = label->GetBitmap();
    // Corners and the middles of all four sides are probed. Together with the yellow at 1,1 this
    // shows a frame one pixel wide that the new text did not paint over.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(59, 29), QPoint(30, 0), QPoint(0, 15), QPoint(59, 15), QPoint(30, 29)}) {
        EXPECT_EQ(bitmap.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(255, 255, 0));
    std::string block;
    // The written block must carry the text set last and not "Speed" from the record.
    label->WriteLayout(block);
    EXPECT_NE(block.find("  TEXT = \"kn\"\r\n"), std::string::npos);

    CTextLabel* plain = world.Add<CTextLabel>("Plain", QRect(100, 10, 60, 30), Text("", 1, DT_LEFT | DT_TOP));
    ASSERT_NE(plain, nullptr);
    plain->SetText("deg");
    const QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(100, 10), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(159, 39), QColor(Qt::black));
    // This point is inside the frame and away from the text at the top left, so the display's
    // green must still be visible there.
    EXPECT_EQ(painted.pixelColor(150, 30), kDisplayGreen);
    // The opaque label lies at 10,10, so this is the pixel 1,1 of its bitmap, copied to the
    // display.
    EXPECT_EQ(painted.pixelColor(11, 11), QColor(255, 255, 0));
}

PICTURE_PROPERTIES Picture(const std::string& type, const std::string& bitmap = "",
                           COLORREF colour = RGB(255, 0, 0), const std::string& edge = "EDGE_BUMP")
{
    // Type and edge are given as texts, and the label derives its codes from them. Keeping the
    // texts is what lets unknown ones be written back.
    PICTURE_PROPERTIES record;
    record.typeText = type;
    record.bitmap = bitmap;
    record.colour = colour;
    record.edgeText = edge;
    return record;
}

// Each type text has its code and its look; texts the label does not know draw as a frame in the
// colour (and as a bump edge) and are written back as they were read.
TEST(ConningLabels, PictureTypesAndEdgesByTheirTexts)
{
    ConningKindWorld world;
    QImage halves(10, 10, QImage::Format_RGB32);
    halves.fill(kRed);
    // The temporary painter ends with this statement, so the picture is complete before it is
    // saved. Columns 0 to 4 are red and 5 to 9 blue.
    QPainter(&halves).fillRect(5, 0, 5, 10, kBlue);
    const std::string picture = world.SavePicture("halves.bmp", halves);
    struct Case
    {
        const char* type;
        int code;
        QPoint probe; // in the label
        QColor colour;
    };
    // Clipping draws the picture at its own size, so 7,2 is blue and 15,15 lies beyond it in the
    // fill. Stretching doubles 10 pixels to 20: column 15 comes from 7, blue, and column 8 from 4,
    // red. INDICATOR_BITMAP shrinks the label to 10 by 10, so 12,2 is no longer part of it.
    const Case cases[] = {
        {"FRAME_COLOR", 0, {0, 0}, kRed},       {"FRAME_COLOR", 0, {5, 5}, kDisplayGreen},
        {"SOMETHING_ELSE", 0, {19, 19}, kRed},  {"RECTANGLE_COLOR", 1, {10, 10}, kRed},
        {"CLIP_BITMAP", 4, {7, 2}, kBlue},      {"CLIP_BITMAP", 4, {15, 15}, QColor(255, 255, 0)},
        {"STRETCH_BITMAP", 5, {15, 15}, kBlue}, {"STRETCH_BITMAP", 5, {8, 2}, kRed},
        {"INDICATOR_BITMAP", 3, {2, 2}, kRed},  {"INDICATOR_BITMAP", 3, {12, 2}, kDisplayGreen},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "P" + std::to_string(n++);
        // Clipping gets yellow, a colour that neither half of the picture has, so the fill cannot
        // be mistaken for the picture.
        const COLORREF fill = c.code == 4 ? RGB(255, 255, 0) : RGB(255, 0, 0);
        auto* label = world.Add<CPictureLabel>(name, QRect(0, 0, 20, 20), Picture(c.type, picture, fill));
        ASSERT_NE(label, nullptr) << c.type;
        EXPECT_EQ(label->GetPictureType(), c.code) << c.type;
        // All these labels share one place in the world, so each is drawn alone into a fresh
        // target instead of painting the display.
        QImage target(20, 20, QImage::Format_RGB32);
        target.fill(kDisplayGreen);
        QPainter painter(&target);
        label->Draw(painter, target.rect());
        EXPECT_EQ(target.pixelColor(c.probe), c.colour) << c.type << " " << c.probe.x() << "," << c.probe.y();
        std::string block;
        label->WriteLayout(block);
        EXPECT_NE(block.find(std::string("PICTURE TYPE = \"") + c.type + "\""), std::string::npos);
    }
    // The codes are sums of the Windows border flags: raised outer 1, sunken outer 2, raised inner
    // 4 and sunken inner 8. Sunken is 2 + 8 = 10, raised 1 + 4 = 5, etched 2 + 4 = 6 and bump 1 +
    // 8 = 9. EDGE_ROUND is not known and falls back to 9.
    for (const auto& [edge, code] : std::vector<std::pair<std::string, int>>{{"EDGE_SUNKEN", 10},
                                                                             {"EDGE_RAISED", 5},
                                                                             {"EDGE_ETCHED", 6},
                                                                             {"EDGE_BUMP", 9},
                                                                             {"EDGE_ROUND", 9}}) {
        auto* label =
            world.Add<CPictureLabel>("E" + edge, QRect(0, 0, 20, 20), Picture("FRAME_ETCHED", "", 0, edge));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetEdge(), code) << edge;
        std::string block;
        label->WriteLayout(block);
        EXPECT_NE(block.find("PICTURE ETCHED = \"" + edge + "\""), std::string::npos) << edge;
    }
}

// An etched frame is drawn in the fixed 3D colours on all four sides, every time the display paints.
TEST(ConningLabels, EtchedFramesUseTheFixedEdgeColours)
{
    const QColor white(255, 255, 255), light(0xC0, 0xC0, 0xC0), shadow(0x80, 0x80, 0x80), dark(0, 0, 0);
    struct Case
    {
        const char* edge;
        QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
    };
    // The unknown edge expects the colours of a bump, in line with its fallback code.
    const Case cases[] = {{"EDGE_SUNKEN", shadow, dark, white, light},
                          {"EDGE_RAISED", light, white, dark, shadow},
                          {"EDGE_ETCHED", shadow, white, white, shadow},
                          {"EDGE_UNKNOWN", light, dark, dark, light}};
    for (const Case& c : cases) {
        ConningKindWorld world;
        ASSERT_NE(
            world.Add<CPictureLabel>("Edge", QRect(20, 30, 50, 40), Picture("FRAME_ETCHED", "", 0, c.edge)),
            nullptr);
        const QImage painted = world.Paint();
        // The label covers 20,30 to 69,69. The outer line is probed at those two corners and the
        // inner line one pixel further in.
        EXPECT_EQ(painted.pixelColor(20, 30), c.outerTopLeft) << c.edge;
        EXPECT_EQ(painted.pixelColor(21, 31), c.innerTopLeft) << c.edge;
        EXPECT_EQ(painted.pixelColor(69, 69), c.outerBottomRight) << c.edge;
        EXPECT_EQ(painted.pixelColor(68, 68), c.innerBottomRight) << c.edge;
        EXPECT_EQ(painted.pixelColor(40, 50), kDisplayGreen) << c.edge;
    }
}

// INDICATOR_BITMAP takes the picture's size and writes it back; a picture type whose file cannot be
// read fails with the label's box, and the colour types never read a file.
TEST(ConningLabels, PictureFilesSizeTheLabelOrFailItsCreation)
{
    ConningKindWorld world;
    const std::string picture = world.SavePicture("logo.bmp", SolidPicture(24, 12, kBlue));
    // The record asks for 100 by 100, but the picture is 24 by 12. The position stays, and the
    // size actually used is what gets written, with the bare file name.
    auto* sized =
        world.Add<CPictureLabel>("Logo", QRect(5, 6, 100, 100), Picture("INDICATOR_BITMAP", picture));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->GetRect(), QRect(5, 6, 24, 12));
    std::string block;
    sized->WriteLayout(block);
    EXPECT_NE(block.find("  COORDINATE = 5,6,24,12  // x, y, cx, cy\r\n"), std::string::npos);
    EXPECT_NE(block.find("  PICTURE BITMAP = \"logo.bmp\"\r\n"), std::string::npos);

    const std::string missing = world.PicturePath("missing.bmp");
    // The file does not exist, so a label of these types that tried to read it would fail and come
    // back null.
    for (const char* type : {"RECTANGLE_COLOR", "FRAME_COLOR", "FRAME_ETCHED"}) {
        EXPECT_NE(world.Add<CPictureLabel>(type, QRect(0, 0, 10, 10), Picture(type, missing)), nullptr)
            << type;
    }
    const std::string broken = world.PicturePath("broken.bmp");
    {
        // The file begins like a bitmap but holds no usable picture. The block closes it before a
        // label tries to read it.
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM not a picture");
    }
    for (const std::string& path : {missing, broken}) {
        // A new interface for each path makes the count exact: a missing and an unreadable file
        // each give one box with the same wording.
        FakeUserInterface ui;
        ExpectMessageBoxes expect;
        EXPECT_EQ(world.Add<CPictureLabel>("Clip", QRect(0, 0, 10, 10), Picture("CLIP_BITMAP", path)),
                  nullptr);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Can't load bitmap\n" + path + "\nfor Picture label window \"Clip\".");
    }
}

} // namespace
