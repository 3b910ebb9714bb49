/*
 * Builds one text readout for each column of a text-file channel and passes incoming events to the
 * visible readout with the matching address. The readouts depend on the channel's widest field, so
 * the size query checks that width and drops readouts built for another one.
 */
#include "instruments/ui/string_view_ex.h"

#include "channels/ch_text_file.h"
#include "events/event.h"
#include "instruments/ui/indicators_digital.h"

CStringViewEx::CStringViewEx(QWidget* frame) : CFieldView(frame) {}

void CStringViewEx::BuildFields(std::vector<Field>& fields)
{
    const auto* channel = dynamic_cast<const CChTextFile*>(GetChannel());
    if (!channel) {
        return;
    }
    // The sample value sets the readout's width: a widest field of 4 gives "MMMM", and a negative
    // width counts as 0.
    const std::string value(std::size_t(std::max(channel->GetWidestField(), 0)), 'M');
    const std::vector<std::string>& columns = channel->GetColumnNames();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The address the text-file channel gives the values of the column.
        const CSourceAddress address{0, 0, int(i), 1};
        fields.push_back({std::make_unique<CIndicatorsDigital>(columns[i].c_str(), value.c_str(), false),
                          nullptr, nullptr, address});
    }
}

QSize CStringViewEx::GetPreferredSize() const
{
    const auto* channel = dynamic_cast<const CChTextFile*>(GetChannel());
    if (!channel) {
        return {0, 0};
    }
    // The stored width starts at -1, so the first query with a width of 0 or more also drops the
    // readouts.
    if (channel->GetWidestField() != m_valueWidth) {
        auto* self = const_cast<CStringViewEx*>(this);
        self->m_valueWidth = channel->GetWidestField();
        self->DeleteReadouts();
    }
    return CDigitView::GetPreferredSize();
}

void CStringViewEx::ClearValues()
{
    for (int i = GetFirstVisible(); i <= GetLastVisible(); ++i) {
        GetReadout(i)->SetNoValue();
    }
}

bool CStringViewEx::UpdateFromRecord(CEvent* event)
{
    std::vector<Field>& fields = Fields();
    for (int i = GetFirstVisible(); i <= GetLastVisible(); ++i) {
        if (fields[std::size_t(i)].address == event->address) {
            fields[std::size_t(i)].readout->UpdateFromEvent(event);
            break;
        }
    }
    // The event counts as taken even when no visible column has its address.
    return true;
}
