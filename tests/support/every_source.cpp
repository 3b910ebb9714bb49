/*
 * Attaches one channel to the sources found by walking the dispatcher's four levels, and detaches
 * it from those same sources at the end. The sources are kept as plain pointers, so they and the
 * channel must outlive this object.
 */
#include "support/every_source.h"

#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"

ChannelOnEverySource::ChannelOnEverySource(const CDispatcher& dispatcher, ISourceChannel& channel)
    : m_channel(channel)
{
    for (const auto& main : dispatcher.Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    source->AttachChannel(&channel);
                    m_sources.push_back(source.get());
                }
            }
        }
    }
}

ChannelOnEverySource::~ChannelOnEverySource()
{
    for (CESrc* source : m_sources) {
        source->DetachChannel(&m_channel);
    }
}
