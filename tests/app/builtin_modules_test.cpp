#include "app/builtin_modules.h"

#include "modules/vdr_base/vdr_base.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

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

} // namespace
