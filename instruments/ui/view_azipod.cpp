/*
 * Computes an angle from two event streams, a sine and a cosine, and shows it through digital
 * readouts. Each matching event replaces the stored half, and once both halves are known every
 * further one gives a new angle. Layout, drawing and clearing all go through the virtual Readouts,
 * so the full window only has to extend that list and show the inputs.
 */
#include "instruments/ui/view_azipod.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "instruments/ui/indicator.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

int FindType(const char* name)
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // Without a type table the result is 0, which UpdateFromRecord never matches.
    return types ? types->FindByName(name) : 0;
}

} // namespace

CViewAzipod::CViewAzipod(QWidget* frame)
    : CDigitView(frame), m_sineType(FindType("AZIPOD_SIN")), m_cosineType(FindType("AZIPOD_COS")),
      m_angle(3, 4, true, "Angle", "\xB0", false)
{}

CViewAzipod::~CViewAzipod() = default;

void CViewAzipod::LayoutReadouts(CDC& dc)
{
    const std::vector<CIndicatorsDigital*> readouts = Readouts();
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        if (i > 0) {
            CIndicator::NewLine();
        }
        readouts[i]->PlaceCells(dc);
    }
    const std::string channel = GetChannelName();
    // A second pass, after all cells are placed; the tool ids follow the order of the lines from
    // 1.
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        readouts[i]->AddRectToolTip(&GetToolTips(), channel, int(i) + 1);
    }
}

bool CViewAzipod::UpdateFromRecord(CEvent* event)
{
    const int type = event->address.eventType;
    const bool sine = type != 0 && type == m_sineType;
    const bool cosine = type != 0 && type == m_cosineType;
    // The size is checked before GetDouble reads the value; a shorter value is refused and changes
    // nothing.
    if ((!sine && !cosine) || event->GetValueSize() < sizeof(double)) {
        return false;
    }
    (sine ? m_sine : m_cosine) = event->GetDouble();
    (sine ? m_sineSeen : m_cosineSeen) = true;
    bool taken = ShowInput(*event, sine);
    // The angle uses the last of each input, so the two may stem from different moments.
    if (m_sineSeen && m_cosineSeen) {
        // The readout takes events, so the angle travels in a temporary one made from the input
        // event and freed at the end of this block.
        const std::unique_ptr<CEvent> angle(CEvent::CEventFromParent(event, true));
        // atan2 uses both signs to find the quadrant: sine 1 and cosine -1 give 135 degrees. A
        // common scale of the two inputs cancels out.
        angle->SetValueDouble(std::atan2(m_sine, m_cosine) * 180.0 / std::numbers::pi);
        // The update stands left of the || so that it runs even when the input readout has already
        // taken the event.
        taken = m_angle.UpdateFromEvent(angle.get()) || taken;
    }
    return taken;
}

void CViewAzipod::DrawValues(CDC& dc, bool)
{
    for (CIndicatorsDigital* readout : Readouts()) {
        readout->Redraw(dc);
    }
}

void CViewAzipod::DrawAll(CDC& dc)
{
    for (CIndicatorsDigital* readout : Readouts()) {
        readout->Draw(dc);
    }
}

void CViewAzipod::ClearValues()
{
    m_sine = m_cosine = 0.0;
    // Without resetting these flags, the next single input would be paired with a zero for the
    // other.
    m_sineSeen = m_cosineSeen = false;
    for (CIndicatorsDigital* readout : Readouts()) {
        readout->SetNoValue();
    }
}

CViewAzipodFull::CViewAzipodFull(QWidget* frame)
    : CViewAzipod(frame), m_sineReadout(1, 6, true, "Voltage", "", false),
      m_cosineReadout(1, 6, true, "Current", "", false)
{}

bool CViewAzipodFull::ShowInput(const CEvent& event, bool sine)
{
    return (sine ? m_sineReadout : m_cosineReadout).UpdateFromEvent(&event);
}
