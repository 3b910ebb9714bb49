/*
 * Checks the order of the built-in modules and what they set up in a root. Each test first creates
 * one module straight from its creator and destroys it again, then builds a TestRoot from a new
 * list, runs Init and looks up the modules, event types and handlers there. The second test also
 * sends a recorded line through an event queue.
 */
#include "app/builtin_modules.h"

#include "events/event.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BuiltinModules, TheRecorderBaseModuleComesFirst)
{
    const std::vector<ModuleCreator> creators = BuiltinModules();
    ASSERT_FALSE(creators.empty());
    IVdrModule* first = creators.front()();
    EXPECT_STREQ(first->GetName(), "VDRBASE");
    EXPECT_TRUE(first->Destroy());

    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    EXPECT_NE(root->FindModule("VDRBASE"), nullptr);
    EXPECT_EQ(root->GetEventTypes()->GetHandler(0), DecodeRecordCode);
    const int nmea = root->GetEventTypes()->FindByName("NMEA");
    EXPECT_EQ(nmea, GetVdrRecordType(RECORD_NMEA));
    EXPECT_EQ(root->GetEventTypes()->GetKeyCount(nmea), 3);
}

TEST(BuiltinModules, TheNmeaModuleComesSecondAndDecodesThroughTheRoot)
{
    const std::vector<ModuleCreator> creators = BuiltinModules();
    ASSERT_GE(creators.size(), 2u);
    IVdrModule* second = creators[1]();
    EXPECT_STREQ(second->GetName(), "NMEA");
    EXPECT_EQ(second->GetConfigFiles(), "");
    EXPECT_TRUE(second->StoreConfiguration({}));
    EXPECT_TRUE(second->Destroy());

    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    auto* module = dynamic_cast<IModuleNmeaMessages*>(root->FindModule("NMEA"));
    ASSERT_NE(module, nullptr);
    IEventTypes& types = *root->GetEventTypes();
    EXPECT_EQ(types.GetHandler(types.FindByName("NMEA")), DecodeNmeaSentence);
    // HDT is already decoded once Init has run, as the queue below shows, so registering it again
    // is refused.
    EXPECT_FALSE(module->RegisterStandardSentence("HDT", types.FindByName("HDT")));

    CEventQueue queue;
    queue.AddLine("13,0,1,2,HEHDT,12.5,T");
    queue.Resolve();
    std::vector<std::string> out;
    // RemoveHead hands over ownership, so each event is deleted once its type name is copied.
    for (CEvent* event = nullptr; queue.RemoveHead(event); delete event) {
        out.push_back(types.GetName(event->address.eventType));
    }
    EXPECT_EQ(out, (std::vector<std::string>{"HDT_TH", "HDT"}));
}

} // namespace
