/*
 * Shows six speed components as a table under three ship pictures, and places that table itself
 * instead of using the line placement of CSentenceView. The lines entered in the constructor are
 * still needed, since through them the base class knows which readouts to feed and draw. The water
 * row is laid out with spacers and fixes the columns; the ground row and the pictures are then
 * moved to match it. The pictures are shared through a count of living windows.
 */
#include "instruments/ui/speed_view2.h"

#include "shell/app_resources.h"
#include "shell/geometry.h"

#include <QImage>
#include <QPixmap>

namespace {

// The ship pictures' resources: an arrow ahead, a sideways arrow amidships, one at the stern.
constexpr int kLongitudinalPicture = 175;
constexpr int kTransversePicture = 174;
constexpr int kSternPicture = 245;
// The size indexes 1 to 5 have a picture.
constexpr std::size_t kSizesWithPicture = 5;

struct ShipPictures
{
    QImage longitudinal = LoadAppBitmap(kLongitudinalPicture).toImage();
    QImage transverse = LoadAppBitmap(kTransversePicture).toImage();
    QImage stern = LoadAppBitmap(kSternPicture).toImage();
};

// Loaded with the first window of the kind and freed with the last. User-interface thread only.
ShipPictures* g_pictures = nullptr;
int g_windows = 0;

// The table holds pointers to the picture, not copies, so the picture must outlive its use.
// Entries past the fifth stay null: size index 5 reads entry 4 and finds the picture, size index 6
// reads entry 5 and finds null. A picture that failed to load gives null throughout.
CBitmapIndicator::Bitmaps Table(const QImage& picture)
{
    CBitmapIndicator::Bitmaps table{};
    for (std::size_t size = 0; size < kSizesWithPicture; ++size) {
        table[size] = picture.isNull() ? nullptr : &picture;
    }
    return table;
}

} // namespace

CSpeedView2::CSpeedView2(QWidget* frame) : CSentenceView(frame)
{
    // Counting comes first, so SetLabels can rely on g_pictures as long as a window of this kind
    // lives.
    if (g_windows++ == 0) {
        g_pictures = new ShipPictures;
    }
    AddLine({&m_groundLongitudinal, &m_groundTransverse, &m_sternGround});
    AddLine({&m_waterLongitudinal, &m_waterTransverse, &m_sternWater});
    // As a single group, the six tools are all taken away before the first is added again.
    RemoveOldTools({{&m_groundLongitudinal, &m_waterLongitudinal, &m_groundTransverse, &m_waterTransverse,
                     &m_sternWater, &m_sternGround}});
}

CSpeedView2::~CSpeedView2()
{
    if (--g_windows == 0) {
        delete g_pictures;
        g_pictures = nullptr;
    }
}

void CSpeedView2::SetLabels()
{
    m_waterTitle.SetText("water:     ");
    m_groundTitle.SetText("ground: ");
    m_spacer1.SetText("    ");
    m_spacer2.SetText("    ");
    for (CIndicatorsSpeedComponent* readout : std::initializer_list<CIndicatorsSpeedComponent*>{
             &m_groundLongitudinal, &m_groundTransverse, &m_sternGround, &m_waterLongitudinal,
             &m_waterTransverse, &m_sternWater}) {
        readout->SetLabels(0, true);
    }
    m_longitudinalPicture.SetBitmaps(Table(g_pictures->longitudinal));
    m_transversePicture.SetBitmaps(Table(g_pictures->transverse));
    m_sternPicture.SetBitmaps(Table(g_pictures->stern));
}

void CSpeedView2::LayoutReadouts(CDC& dc)
{
    const int picture = PictureIndex();
    m_longitudinalPicture.PlaceInFlow(dc, picture);
    m_transversePicture.PlaceInFlow(dc, picture);
    m_sternPicture.PlaceInFlow(dc, picture);
    CIndicator::NewLine();
    // This row has no spacers, because its cells are moved onto the water columns further down.
    m_groundTitle.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_groundLongitudinal.PlaceCells(dc);
    m_groundTransverse.PlaceCells(dc);
    m_sternGround.PlaceCells(dc);
    CIndicator::NewLine();
    m_waterTitle.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_waterLongitudinal.PlaceCells(dc);
    m_spacer1.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_waterTransverse.PlaceCells(dc);
    m_spacer2.PlaceInFlow(dc, CIndicator::kReadoutCellIndex);
    m_sternWater.PlaceCells(dc);

    // The moves read the rectangles of the water cells, so they must come after the water row is
    // placed.
    m_groundLongitudinal.MoveTo(m_waterLongitudinal.GetRect(), kAlignLeft);
    m_groundTransverse.MoveTo(m_waterTransverse.GetRect(), kAlignLeft);
    m_sternGround.MoveTo(m_sternWater.GetRect(), kAlignLeft);
    m_longitudinalPicture.AlignInRect(m_waterLongitudinal.GetRect(), kAlignHCentre);
    m_transversePicture.AlignInRect(m_waterTransverse.GetRect(), kAlignHCentre);
    m_sternPicture.AlignInRect(m_sternWater.GetRect(), kAlignHCentre);
    // Registered last, so that the tooltips belong to the places after the moves.
    RegisterToolTips();
}

void CSpeedView2::DrawAll(CDC& dc)
{
    // Titles, spacers and pictures are not among the entered readouts, so the base class does not
    // draw them.
    for (CStringIndicator* text : {&m_waterTitle, &m_groundTitle, &m_spacer1, &m_spacer2}) {
        text->Draw(dc, CIndicator::kReadoutCellIndex);
    }
    const int picture = PictureIndex();
    for (CBitmapIndicator* cell : {&m_longitudinalPicture, &m_transversePicture, &m_sternPicture}) {
        cell->Draw(dc, picture);
    }
    CSentenceView::DrawAll(dc);
}
