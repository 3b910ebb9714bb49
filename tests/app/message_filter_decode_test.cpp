#include "app/builtin_modules.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/message_filter.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Every decoded event of the lines as "main,sub,index,TYPE".
std::vector<std::string> Decode(IEventTypes* types, const std::vector<const char*>& lines)
{
    CEventQueue queue;
    for (const char* line : lines) {
        queue.AddLine(line);
    }
    queue.Resolve();
    std::vector<std::string> events;
    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
        const std::unique_ptr<CEvent> owned(event);
        const CSourceAddress& a = event->address;
        const char* type = types->GetName(a.eventType);
        events.push_back(std::to_string(a.mainSource) + "," + std::to_string(a.subSource) + "," +
                         std::to_string(a.index) + "," + (type ? type : "?"));
    }
    return events;
}

// The whole road with the built-in modules: a mapping read from the source-mapping file into the current
// VDB's filter moves a recorded sentence, and what is derived from it, to another source.
TEST(MessageFilterDecode, ARecordedSentenceComesFromTheMappedSource)
{
    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    const std::vector<const char*> lines = {"5,0,19990930,180000.000", "13,0,100,1,ASHDT,181.954,T",
                                            "13,100,200,1,ASHDT,90.0,T"};
    EXPECT_EQ(Decode(root->GetEventTypes(), lines),
              (std::vector<std::string>{"100,1,0,HDT_TH", "100,1,0,HDT", "200,1,0,HDT_TH", "200,1,0,HDT"}));

    const std::string path = root.environment.Path("srcmapper.znr");
    WriteFileBytes(path, "MAP = {\r\n  (100, 1, ANY, \"HDT\") -> (7, ORIG, ORIG, \"HDT\")\r\n}\r\n");
    ASSERT_TRUE(root->GetMessageFilter()->Read(path));
    EXPECT_EQ(Decode(root->GetEventTypes(), lines),
              (std::vector<std::string>{"7,1,0,HDT_TH", "7,1,0,HDT", "200,1,0,HDT_TH", "200,1,0,HDT"}));
}

} // namespace
