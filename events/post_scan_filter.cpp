/*
 * Offers an event to an ordered list of selections and lets only the first match act on it, so the
 * order of the Add calls decides which selection wins.
 */
#include "events/post_scan_filter.h"

namespace {

bool ComponentMatches(int32_t value, int32_t mask, int32_t actual)
{
    // The mask is a switch, not a bit mask: mask 1 with value 5 matches only 5.
    return mask == 0 || value == actual;
}

} // namespace

bool CPostScanFilterRecord::Matches(const CSourceAddress& address) const
{
    return ComponentMatches(values.mainSource, mask.mainSource, address.mainSource) &&
           ComponentMatches(values.subSource, mask.subSource, address.subSource) &&
           ComponentMatches(values.index, mask.index, address.index) &&
           ComponentMatches(values.eventType, mask.eventType, address.eventType);
}

void CPostScanFilter::Apply(CEventQueue& queue, CEvent* event)
{
    for (const CPostScanFilterRecord& record : m_records) {
        if (record.Matches(event->address)) {
            // A matching record without an action still ends the search, so it shields its events
            // from later records.
            if (record.action != nullptr) {
                record.action->Process(queue, event);
            }
            return;
        }
    }
}

void CPostScanFilter::Add(CPostScanFilterRecord record)
{
    m_records.push_back(record);
}

void CPostScanFilter::Remove(const IPostScanFilterAction* action)
{
    std::erase_if(m_records,
                  [action](const CPostScanFilterRecord& record) { return record.action == action; });
}
