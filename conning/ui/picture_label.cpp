/*
 * Shows a fixed decoration on the display. Create settles the codes, then the picture, then the
 * memory bitmap, since the load goes by the type code and the bitmap by the size the picture may
 * give the label. Draw paints the two frame types straight onto the display and leaves the others,
 * whose look is in the bitmap, to the base class. The type and edge texts stay in the record
 * beside their codes.
 */
#include "conning/ui/picture_label.h"

#include "conning/layout_writer.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_drawing.h"
#include "core/text_utils.h"
#include "platform/message_box.h"
#include "shell/colors.h"

#include <QPainter>

namespace {

constexpr int kEdgeBump = 9;

bool IsPictureType(int type)
{
    return type == CPictureLabel::kIndicatorBitmap || type == CPictureLabel::kClipBitmap ||
           type == CPictureLabel::kStretchBitmap;
}

} // namespace

CPictureLabel::CPictureLabel(CConningDisplay& display, const ConningBlockHead& head)
    : CConningIndicators(display, head)
{}

// Compares the whole text, case included. FRAME_COLOR has no entry, as the fallback code is its
// own.
int CPictureLabel::TypeCode(const std::string& typeText)
{
    static const std::pair<const char*, int> kTypes[] = {{"STRETCH_BITMAP", kStretchBitmap},
                                                         {"CLIP_BITMAP", kClipBitmap},
                                                         {"INDICATOR_BITMAP", kIndicatorBitmap},
                                                         {"FRAME_ETCHED", kFrameEtched},
                                                         {"RECTANGLE_COLOR", kRectangleColour}};
    for (const auto& [text, code] : kTypes) {
        if (typeText == text) {
            return code;
        }
    }
    return kFrameColour;
}

int CPictureLabel::EdgeCode(const std::string& edgeText)
{
    static const std::pair<const char*, int> kEdges[] = {
        {"EDGE_SUNKEN", 10}, {"EDGE_RAISED", 5}, {"EDGE_ETCHED", 6}};
    for (const auto& [text, code] : kEdges) {
        if (edgeText == text) {
            return code;
        }
    }
    return kEdgeBump;
}

bool CPictureLabel::Create(const PICTURE_PROPERTIES& record)
{
    m_record = record;
    m_record.pictureType = TypeCode(record.typeText);
    m_record.edge = EdgeCode(record.edgeText);
    if (!LoadPicture()) {
        return false;
    }
    // Both frame types are painted anew on every Draw, so they have no bitmap to build.
    if (m_record.pictureType != kFrameColour && m_record.pictureType != kFrameEtched) {
        BuildBitmap();
    }
    return true;
}

void CPictureLabel::Register()
{
    SetConningKindCreator(kKindPicture, KindCreator<CPictureLabel, PICTURE_PROPERTIES>());
}

bool CPictureLabel::LoadPicture()
{
    // Nothing to load counts as success, so frames and filled rectangles don't fail Create.
    if (!IsPictureType(m_record.pictureType)) {
        return true;
    }
    if (!LoadIndicatorPicture(m_record.bitmap, m_picture)) {
        AppMessageBox(StringFormat("Can't load bitmap\n%s\nfor Picture label window \"%s\".",
                                   m_record.bitmap.c_str(), GetName().c_str()));
        return false;
    }
    if (m_record.pictureType == kIndicatorBitmap) {
        // The top left stays and the size changes: a label at (10,20) with a 64 by 48 picture
        // becomes 64 by 48 there. BuildBitmap must run after this to get the new size.
        SetRect(QRect(GetRect().topLeft(), m_picture.size()));
    }
    return true;
}

void CPictureLabel::BuildBitmap()
{
    QImage& bitmap = GetBitmap();
    bitmap = QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    bitmap.fill(ToQColor(m_record.colour));
    // A filled rectangle has no picture, so the colour alone is its look.
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(&bitmap);
    if (m_record.pictureType == kStretchBitmap) {
        painter.drawImage(GetClientRect(), m_picture);
    } else {
        // Painted at its own size; what reaches past the label is cut off at the bitmap's edge.
        painter.drawImage(0, 0, m_picture);
    }
}

void CPictureLabel::SetProperties(const ConningRecord& record, bool)
{
    // A record of another kind leaves the label as it is.
    if (const auto* picture = std::get_if<PICTURE_PROPERTIES>(&record)) {
        m_record = *picture;
    }
}

void CPictureLabel::Draw(QPainter& painter, const QRect& clip)
{
    if (!IsAttached()) {
        return;
    }
    switch (m_record.pictureType) {
    case kFrameColour:
        DrawFrame(painter, GetRect(), ToQColor(m_record.colour));
        break;
    case kFrameEtched:
        DrawIndicatorEdge(painter, GetRect(), m_record.edge);
        break;
    default:
        CConningIndicators::Draw(painter, clip);
        break;
    }
}

void CPictureLabel::WriteLayout(std::string& out) const
{
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}
