/*
 * Walks the dispatcher's source tree through its four nested levels and collects the address of
 * each source the predicate accepts. The predicate is called once per source, and the root must
 * have a dispatcher, which is used unchecked.
 */
#include "support/source_addresses.h"

#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"

std::vector<CSourceAddress> SourceAddresses(IZennorith& root, const std::function<bool(const CESrc&)>& take)
{
    std::vector<CSourceAddress> addresses;
    for (const auto& main : root.GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    if (take(*source)) {
                        addresses.push_back(source->GetAddress());
                    }
                }
            }
        }
    }
    return addresses;
}
