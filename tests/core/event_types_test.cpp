/*
 * Exercises the registry of event types, along with its tables of units and value kinds, its
 * decode callbacks and its text dump. Records go in through Register, which returns an index that
 * the getters then take. Slots 0 and 1 hold the built-in NULL and STR, so the first type a test
 * adds gets index 2, and 0 doubles as the result for a refused record or an unknown name. Group
 * codes become visible only after Finalise, and a stamp lets holders of callbacks notice changes.
 */
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

CEventTypeRecord Type(const std::string& name, int base = 0)
{
    CEventTypeRecord r;
    r.name = name;
    r.description = name + " description";
    r.baseType = base;
    return r;
}

// The tests compare the addresses of this function and the next and never call them. Their
// different results also keep a linker that merges identical functions from giving both one
// address.
bool Decode(CEvent*, CEventQueue&)
{
    return true;
}

bool OtherDecode(CEvent*, CEventQueue&)
{
    return false;
}

} // namespace

TEST(EventTypes, FreshRegistryHasNullAndStr)
{
    CEventTypes types;
    EXPECT_EQ(types.GetCount(), 2);
    EXPECT_EQ(types.FindByName("STR"), 1);
    EXPECT_EQ(types.FindByName("NULL"), 0);
    // The name getter gives null for slot 0 although its record does hold the text NULL, as the
    // last check shows.
    EXPECT_EQ(types.GetName(0), nullptr);
    EXPECT_STREQ(types.GetDescription(1), "Text String");
    EXPECT_EQ(types.GetRecordIntB(1), VALUE_STR);
    EXPECT_EQ(types.GetRecordIntC(1), -1);
    EXPECT_STREQ(types.GetRecord(0)->name.c_str(), "NULL");
}

TEST(EventTypes, RegisterExistingNameKeepsOrReplaces)
{
    CEventTypes types;
    CEventTypeRecord str = Type("STR");
    // With false, an existing name just returns its index and the stored record is untouched; with
    // true the contents are replaced, but index and count stay.
    EXPECT_EQ(types.Register(str, false), 1);
    EXPECT_STREQ(types.GetDescription(1), "Text String");
    EXPECT_EQ(types.Register(str, true), 1);
    EXPECT_STREQ(types.GetDescription(1), "STR description");
    EXPECT_EQ(types.GetRecord(1)->index, 1);
    EXPECT_EQ(types.GetCount(), 2);
}

TEST(EventTypes, RegisterRefusesBadRecords)
{
    CEventTypes types;
    CEventTypeRecord withIndex = Type("A");
    // The registry assigns the index itself, so a record that arrives with one is refused.
    withIndex.index = 5;
    EXPECT_EQ(types.Register(withIndex, false), 0);
    // A base type must already be registered. With two entries, 0 and 1 are valid, while 2 would
    // be the new record's own index.
    EXPECT_EQ(types.Register(Type("B", 2), false), 0);
    EXPECT_EQ(types.Register(Type("C", -1), false), 0);
    EXPECT_EQ(types.GetCount(), 2);
    EXPECT_EQ(types.Register(Type("D", 1), false), 2);
    EXPECT_EQ(types.GetBaseType(2), 1);
}

TEST(EventTypes, GrowthKeepsRecordsInPlace)
{
    CEventTypes types;
    std::vector<CEventTypeRecord*> handedOut;
    for (int i = 0; i < 40; ++i) {
        const int index = types.Register(Type("T" + std::to_string(i)), false);
        ASSERT_EQ(index, i + 2);
        handedOut.push_back(types.GetRecord(index));
    }
    EXPECT_EQ(types.GetCount(), 42);
    for (int i = 0; i < 40; ++i) {
        // Pointers handed out earlier must still reach the same records after the registry has
        // grown.
        EXPECT_EQ(handedOut[size_t(i)], types.GetRecord(i + 2));
        EXPECT_EQ(handedOut[size_t(i)]->name, "T" + std::to_string(i));
        EXPECT_EQ(types.FindByName("T" + std::to_string(i)), i + 2);
    }
}

TEST(EventTypes, ClearedTypeIsNotFoundAndItsNameAppendsAnew)
{
    CEventTypes types;
    const int a = types.Register(Type("A"), false);
    EXPECT_TRUE(types.ClearEntry(a));
    EXPECT_EQ(types.FindByName("A"), 0);
    EXPECT_EQ(types.GetName(a), nullptr);
    EXPECT_EQ(types.GetUnitSymbolOf(a), nullptr);
    // A cleared slot is not reused: A was at 2, and registering it again puts it at 3, so old
    // indices never come to mean another type.
    EXPECT_EQ(types.Register(Type("A"), false), a + 1);
    EXPECT_FALSE(types.ClearEntry(99));
    EXPECT_FALSE(types.SetValue(99, Decode));
}

TEST(EventTypes, GroupCodesCountAfterFinalise)
{
    CEventTypes types;
    CEventTypeRecord r = Type("G");
    r.groups = {13, 0, 0};
    const int g = types.Register(r, false);
    // Group codes are stored at registration but not yet counted, so key queries find nothing
    // until Finalise.
    EXPECT_EQ(types.GetKeyCount(g), 0);
    EXPECT_FALSE(types.HasKey(g, 13));
    types.Finalise();
    EXPECT_EQ(types.GetKeyCount(g), 1);
    EXPECT_TRUE(types.HasKey(g, 13));
    // The unused zero places do not count as a key.
    EXPECT_FALSE(types.HasKey(g, 0));
    EXPECT_EQ(types.GetKey(g, 0), 13);
}

TEST(EventTypes, WalkVisitsEveryIndexOnce)
{
    CEventTypes types;
    types.Register(Type("A"), false);
    types.Register(Type("B"), false);
    types.Register(Type("C"), false);
    std::vector<int> seen;
    int i = types.First();
    // The walk starts at 0 and Next returns 0 after the last index. The test therefore has to come
    // after the body, or the loop would end before its first step.
    do {
        seen.push_back(i);
        i = types.Next(i);
    } while (i != 0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(EventTypes, DecodeCallbacksAndNamedHandlers)
{
    CEventTypes types;
    CEventTypeRecord r = Type("A");
    r.decode = Decode;
    const int a = types.Register(r, false);
    EXPECT_EQ(types.GetHandler(a), &Decode);
    EXPECT_TRUE(types.SetValue(a, OtherDecode));
    EXPECT_EQ(types.GetHandler(a), &OtherDecode);

    EXPECT_TRUE(types.AddHandler("AIVDM_SPLIT", Decode));
    // Unlike SetValue, which replaces the callback of a type, AddHandler refuses a name in use and
    // keeps the first function.
    EXPECT_FALSE(types.AddHandler("AIVDM_SPLIT", OtherDecode));
    EXPECT_EQ(types.FindHandler("AIVDM_SPLIT"), &Decode);
    EXPECT_EQ(types.FindHandler("aivdm_split"), nullptr);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(types.AddHandler("H" + std::to_string(i), OtherDecode));
    }
    EXPECT_EQ(types.FindHandler("H19"), &OtherDecode);
}

// Whoever keeps handlers under a stamp must see every change that can change one, and never take
// one registry's stamp for another's.
TEST(EventTypes, EveryChangeOfAHandlerRenewsTheStamp)
{
    CEventTypes types;
    CEventTypes other;
    EXPECT_NE(types.GetHandlerStamp(), other.GetHandlerStamp());
    CEventTypeRecord r = Type("A");
    // The order matters: the first step creates type A at index 2, and the later steps replace,
    // change and finally clear that same entry.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"register", [&] { types.Register(r, false); }},
        {"replace",
         [&] {
             r.decode = Decode;
             types.Register(r, true);
         }},
        {"set", [&] { types.SetValue(2, OtherDecode); }},
        {"clear", [&] { types.ClearEntry(2); }},
    };
    // Seeded with both registries' stamps, the set rejects a stamp that was seen before, including
    // the other registry's.
    std::set<std::uint64_t> seen{types.GetHandlerStamp(), other.GetHandlerStamp()};
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_TRUE(seen.insert(types.GetHandlerStamp()).second) << name;
    }
    // Lookups, a registration that keeps the existing record and a failed SetValue change no
    // handler, so the stamp must hold still.
    const std::uint64_t last = types.GetHandlerStamp();
    types.GetHandler(2);
    types.FindByName("A");
    EXPECT_EQ(types.Register(Type("STR"), false), 1);
    EXPECT_FALSE(types.SetValue(99, Decode));
    EXPECT_EQ(types.GetHandlerStamp(), last);
}

TEST(EventTypes, UnitAndValueKindTables)
{
    CEventTypes types;
    EXPECT_EQ(types.GetUnitCount(), 34);
    EXPECT_EQ(types.FindUnit("KNOT"), 17);
    EXPECT_EQ(types.FindUnit("knot"), 0);
    // Index 33 is the last of 34 units, and stepping past it returns to 0.
    EXPECT_EQ(types.NextUnit(33), 0);
    EXPECT_EQ(types.NextUnit(4), 5);
    EXPECT_STREQ(types.GetUnitCode(UNIT_DEGMIN), "DEGMIN");
    EXPECT_STREQ(types.GetUnitSymbol(UNIT_DEGMIN), "\xB0/min");
    // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    EXPECT_STREQ(types.GetUnitSymbol(UNIT_DEG_C), "\xB0"
                                                  "C");
    EXPECT_STREQ(types.GetUnitSymbol(UNIT_DEGP), "~\xB0");
    EXPECT_STREQ(types.GetUnitSymbol(UNIT_TPM3), "t/m cub");
    EXPECT_STREQ(types.GetUnitSymbol(UNIT_DATE_LZM), "");
    EXPECT_EQ(types.FindUnit("DATE_TIME"), 29);

    EXPECT_EQ(types.GetValueKindCount(), 7);
    EXPECT_EQ(types.FindValueKind("TIM"), 6);
    EXPECT_EQ(types.FindValueKind("tim"), 0);
    EXPECT_STREQ(types.GetValueKindName(6), "Date&time");
    EXPECT_STREQ(types.GetValueKindCode(2), "DBL");
    EXPECT_EQ(types.NextValueKind(6), 0);

    CEventTypeRecord r = Type("SPEED");
    r.unit = UNIT_KNOT;
    const int s = types.Register(r, false);
    EXPECT_STREQ(types.GetUnitCodeOf(s), "KNOT");
    EXPECT_STREQ(types.GetUnitSymbolOf(s), "kn");
}

TEST(EventTypes, DumpWritesOneCrLfLinePerTypeAfterNull)
{
    CEventTypes types;
    CEventTypeRecord r = Type("HDG_TH");
    r.description = "True heading";
    r.valueKind = VALUE_DBL;
    r.unit = UNIT_DEG;
    r.displayWidth = 5;
    r.decimals = 1;
    r.valueFormat = "%5.1f";
    r.displayMask = "--.--";
    types.Register(r, false);

    QTemporaryDir dir;
    const std::string path = dir.filePath("dump.txt").toStdString();
    ASSERT_TRUE(types.Dump(path));
    // The fields after the description are value kind, unit, unit symbol, width, decimals, format
    // and mask. The degree sign is the single byte B0, and comparing raw bytes also pins the CR LF
    // line ends.
    EXPECT_EQ(ReadFileBytes(path),
              "\"STR\" = {\"Text String\", 5, 0, \"\", -1, 0, \"\", \"\"}\r\n"
              "\"HDG_TH\" = {\"True heading\", 2, 5, \"\xB0\", 5, 1, \"%5.1f\", \"--.--\"}\r\n");
    // Dump does not create a missing directory; it reports failure.
    EXPECT_FALSE(types.Dump(dir.filePath("missing/dump.txt").toStdString()));
}
