#include "modules/pxovq/pxovq_config_reader.h"

#include "core/event_types.h"
#include "events/dispatcher.h"
#include "modules/pxovq/pxovq_parser.h"
// after the parser, whose value type it names
#include "modules/pxovq/pxovq_lex.h"
#include "platform/site_file_reader.h"

#include <algorithm>

namespace {

struct ObjectClass
{
    std::int32_t objectType;
    std::int32_t subAddress;
    const char* eventType;
};

const ObjectClass kObjectClasses[] = {
    {15, 2, "PXOVQ_DOOR_IN"},
    {512, 4, "PXOVQ_CMOBJECT"},
    {2, 6, "PXOVQ_SPRINKLER"},
};

} // namespace

bool CPxovqConfigReader::Read(const std::string& path)
{
    return ReadSiteFile(path, "PXOVQ configuration parser failed", *this,
                        GeneratedReader<CPxovqConfigReader>{pxovq_lex_init_extra, pxovq_parse,
                                                            pxovq_get_lineno, pxovq_lex_destroy});
}

void CPxovqConfigReader::BeginObject(std::int32_t section, std::int32_t address)
{
    m_object.address.section = section;
    m_object.address.address = address;
}

void CPxovqConfigReader::EndObject()
{
    const auto known =
        std::find_if(std::begin(kObjectClasses), std::end(kObjectClasses),
                     [&](const ObjectClass& c) { return c.objectType == m_object.objectType; });
    const IEventTypes* types = m_dispatcher.GetEventTypes();
    if (known == std::end(kObjectClasses) || types == nullptr) {
        return;
    }
    m_object.address.subAddress = known->subAddress;
    m_dispatcher.AddPxovqSource(m_object.address.Key(), types->FindByName(known->eventType), m_object.address,
                                NewPxovqObject(m_object));
}

void CPxovqConfigReader::SyntaxError(int line)
{
    if (m_errorLine == 0) {
        m_errorLine = line > 0 ? line : 1;
    }
}

bool ReadPxovqConfig(CDispatcher& dispatcher, int main, int sub, const std::string& path)
{
    dispatcher.SetPxovqSource(main, sub);
    return CPxovqConfigReader(dispatcher).Read(path);
}
