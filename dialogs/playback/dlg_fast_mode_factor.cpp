/*
 * Maps a slider onto a fixed table of speed factors and shows the chosen one as text. The slider
 * position leads: m_factor and the text are derived from it after each move and once more on OK. A
 * factor passed in is first snapped to a table value.
 */
#include "dialogs/playback/dlg_fast_mode_factor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Must stay in ascending order, since PositionOf stops at the first greater value.
constexpr std::array<double, CDlgFastModeFactor::kLastPosition + 1> kFactors = {0.05, 0.1, 0.2, 0.5, 1,  2,
                                                                                5,    10,  20,  50,  100};

} // namespace

// For 0.3 the first greater entry is 0.5 at position 3, so the result is 2, the factor 0.2. A
// factor of 0.01 gives 0, and 250 gives the last position.
int CDlgFastModeFactor::PositionOf(double factor)
{
    for (int position = 0; position <= kLastPosition; ++position) {
        if (kFactors[std::size_t(position)] > factor) {
            return position > 0 ? position - 1 : 0;
        }
    }
    return kLastPosition;
}

double CDlgFastModeFactor::FactorAt(int position)
{
    // Clamping keeps the index inside the table for any position.
    return kFactors[std::size_t(std::clamp(position, 0, kLastPosition))];
}

std::string CDlgFastModeFactor::FactorText(double factor)
{
    if (factor >= 1.0) {
        return std::to_string(std::lround(factor));
    }
    // 0.05 gives "1/20" and 0.2 gives "1/5".
    return "1/" + std::to_string(std::lround(1.0 / factor));
}

CDlgFastModeFactor::CDlgFastModeFactor(QWidget* parent)
    : CZnrDialog(kDialogId, "Fast/Slow mode", parent), m_slider(new QSlider(Qt::Horizontal, this)),
      m_text(MakeEdit(kTextId))
{
    m_slider->setObjectName(QString::number(kSliderId));
    m_slider->setRange(0, kLastPosition);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setPageStep(1);
    m_text->setReadOnly(true);
    m_text->setAlignment(Qt::AlignCenter);

    auto* scale = new QHBoxLayout;
    scale->addWidget(MakeLabel("Slow"));
    scale->addWidget(m_slider, 1);
    scale->addWidget(MakeLabel("Fast"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("Speed factor"));
    layout->addLayout(scale);
    layout->addWidget(m_text);
    layout->addLayout(MakeOkCancel());
    connect(m_slider, &QSlider::valueChanged, this, [this] { OnHScroll(); });
}

bool CDlgFastModeFactor::OnInitDialog()
{
    m_position = PositionOf(m_factor);
    m_factor = FactorAt(m_position);
    {
        // Keeps setValue from running OnHScroll. The text is set below in any case, as a slider
        // already at that position would send no signal.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(m_position);
    }
    m_text->setText(QString::fromStdString(FactorText(m_factor)));
    return CZnrDialog::OnInitDialog();
}

void CDlgFastModeFactor::OnHScroll()
{
    m_position = m_slider->value();
    m_factor = FactorAt(m_position);
    m_text->setText(QString::fromStdString(FactorText(m_factor)));
}

void CDlgFastModeFactor::OnOK()
{
    // Reads the slider once more, so that m_position and m_factor match it before the base class
    // handles OK.
    OnHScroll();
    CZnrDialog::OnOK();
}
