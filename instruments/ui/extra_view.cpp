/*
 * Adds switch-state pictures to the text readouts that the base class builds for the channel's
 * sources. The constructor takes a hold on the shared picture table and the destructor gives it
 * back, so the table outlasts every picture taken from it. A new event goes to the readout of its
 * source first; if it carries a logic value, StateFor turns that value into a state and the table
 * supplies the bitmaps.
 */
#include "instruments/ui/extra_view.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/src_event.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/indicators_digital.h"
#include "instruments/ui/switch_states.h"

namespace {

// The state a source shows for the byte, or for no data when the byte is null.
int StateFor(const CESrc& source, const std::uint8_t* value)
{
    const CSwitchSettings defaults;
    // A source without switch settings of its own uses a default-constructed set.
    const CSwitchSettings& states = source.GetSwitchSettings() ? *source.GetSwitchSettings() : defaults;
    if (value && *value == 0) {
        return states.stateZeroPicture;
    }
    if (value && *value == 1) {
        return states.stateOnePicture;
    }
    // A null pointer ends here, and so does any byte other than 0 or 1: a 2 shows the no-data
    // picture.
    return states.noDataPicture;
}

} // namespace

CExtraView::CExtraView(QWidget* frame) : CFieldView(frame)
{
    States().Acquire();
}

CExtraView::~CExtraView()
{
    // The pictures go before the table that they show.
    DeleteReadouts();
    States().Release();
}

CSwitchStates& CExtraView::States()
{
    static CSwitchStates states;
    return states;
}

void CExtraView::BuildFields(std::vector<Field>& fields)
{
    AppendValueFields(fields, KeptSources([](const CESrc& source) {
                          const int kind = ValueKindOf(source);
                          return kind >= VALUE_INT && kind <= VALUE_TIM;
                      }));
    for (Field& field : fields) {
        // The placeholder line can have a null source, so that is tested before the kind.
        if (field.source && ValueKindOf(*field.source) == VALUE_LOG) {
            field.picture = std::make_unique<CBitmapIndicator>();
            field.picture->SetBitmaps(States().GetBitmaps(StateFor(*field.source, nullptr)));
        }
    }
}

void CExtraView::ClearValues()
{
    ShowMasks();
    for (const Field& field : Fields()) {
        if (field.picture) {
            field.picture->SetBitmaps(States().GetBitmaps(StateFor(*field.source, nullptr)));
        }
    }
}

bool CExtraView::UpdateFromRecord(CEvent* event)
{
    const int index = FindSource(event->source);
    SetRedrawIndex(index);
    if (index < 0) {
        return false;
    }
    const Field& field = Fields()[std::size_t(index)];
    field.readout->UpdateFromEvent(event);
    IZennorith* root = GetZennorith();
    const IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    // The event's own type must be logic as well as the field's, and StateFor reads one byte, so
    // an empty value changes no picture.
    if (!field.picture || !types || types->GetRecordIntB(event->address.eventType) != VALUE_LOG ||
        event->GetValueSize() < 1) {
        return false;
    }
    const auto* value = static_cast<const std::uint8_t*>(event->GetValue());
    field.picture->SetBitmaps(States().GetBitmaps(StateFor(*field.source, value)));
    return true;
}
