#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

class QSlider;

// "Fast/Slow mode": the playback speed factor, one of eleven steps from 1/20 to 100.
class CDlgFastModeFactor : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 198;
    static constexpr int kSliderId = 1000;
    static constexpr int kTextId = 1036;
    static constexpr int kLastPosition = 10;

    // The step of the table for a factor: the last whose value is not greater; 0 below the first.
    static int PositionOf(double factor);
    static double FactorAt(int position);
    // "%d" from 1 up, "1/%d" below, rounded half away from zero.
    static std::string FactorText(double factor);

    explicit CDlgFastModeFactor(QWidget* parent = nullptr);

    int m_position = 0;
    double m_factor = 1.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnHScroll();

    QSlider* m_slider;
    QLineEdit* m_text;
};
