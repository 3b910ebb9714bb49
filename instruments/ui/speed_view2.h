#pragma once

#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/sentence_readouts.h"
#include "instruments/ui/sentence_view.h"
#include "instruments/ui/string_indicator.h"

// "VBW2": the six speed components of VBW as a table, ground over water, under three ship
// pictures (longitudinal, transverse, stern) centred over their columns. The pictures are shared by
// all windows of this kind and exist for size indexes 1 to 5; at 6 and 7 they take no room and
// draw nothing.
class CSpeedView2 : public CSentenceView
{
public:
    explicit CSpeedView2(QWidget* frame);
    ~CSpeedView2() override;

    void LayoutReadouts(CDC& dc) override;
    void DrawAll(CDC& dc) override;
    void SetLabels() override;

private:
    int PictureIndex() const { return GetFontSizeIndex() - 1; }

    CBitmapIndicator m_longitudinalPicture;
    CBitmapIndicator m_transversePicture;
    CBitmapIndicator m_sternPicture;
    CStringIndicator m_waterTitle;
    CStringIndicator m_groundTitle;
    CStringIndicator m_spacer1;
    CStringIndicator m_spacer2;
    CIndicators_BT_Long m_groundLongitudinal;
    CIndicators_BT_Trans m_groundTransverse;
    CIndicators_SG_Trans m_sternGround;
    CIndicators_WT_Long m_waterLongitudinal;
    CIndicators_WT_Trans m_waterTransverse;
    CIndicators_SW_Trans m_sternWater;
};
