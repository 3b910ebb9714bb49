#pragma once

#include "conning/ui/conning_indicators.h"

#include <QImage>

// A static decoration of the composite display (kind 512, "PICTURE LABEL"): a frame in a colour, an
// etched edge, a filled rectangle, or a picture at its own size (the label takes that size), clipped
// or stretched to the label. Type and edge texts the label does not know draw as FRAME_COLOR and
// EDGE_BUMP and are written back as they were read.
class CPictureLabel final : public CConningIndicators
{
public:
    // The picture type codes.
    static constexpr int kFrameColour = 0;
    static constexpr int kRectangleColour = 1;
    static constexpr int kFrameEtched = 2;
    static constexpr int kIndicatorBitmap = 3;
    static constexpr int kClipBitmap = 4;
    static constexpr int kStretchBitmap = 5;

    CPictureLabel(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record with the codes of its texts, loads the picture of a picture type and builds
    // the label's picture. False, after the error box, when the picture cannot be loaded.
    bool Create(const PICTURE_PROPERTIES& record);
    static void Register();
    static int TypeCode(const std::string& typeText);
    static int EdgeCode(const std::string& edgeText);

    int GetKind() const override { return kKindPicture; }
    const char* GetKindTitle() const override { return "PICTURE LABEL"; }
    const char* GetKindName() const override { return "Picture"; }
    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; the look changes when the label is made again.
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    void WriteLayout(std::string& out) const override;

    int GetPictureType() const { return m_record.pictureType; }
    int GetEdge() const { return m_record.edge; }

private:
    bool LoadPicture();
    void BuildBitmap();

    PICTURE_PROPERTIES m_record;
    QImage m_picture;
};
