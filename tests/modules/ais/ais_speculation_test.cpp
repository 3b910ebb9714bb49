#include "core/ivdb.h"
#include "modules/ais/ais_test_support.h"
#include "platform/scan_speculation.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"

namespace {

class LimitCountingVdb : public FakeVdb
{
public:
    bool WriteAisLimit(CTimeValue) override
    {
        ++writes;
        return true;
    }
    int writes = 0;
};

// Minutes decoded ahead, as on a worker thread, beside minutes decoded for real.
class AisSpeculation : public AisDecode
{
protected:
    void SetUp() override
    {
        AisDecode::SetUp();
        root.vdb = &vdb;
        root.userInterface = &ui;
        ais->InstallVdbConfiguration();
    }

    struct Ahead
    {
        Texts events;
        bool refused;
    };

    // The minute's lines decoded ahead on the speculation.
    Ahead DecodeAhead(CScanSpeculation& speculation, const Texts& lines)
    {
        const CScanSpeculation::Scope scope(speculation);
        Texts events = Emitted(lines);
        return {events, speculation.Refused()};
    }

    static std::string Report(std::uint32_t mmsi)
    {
        AisPositionReport m;
        m.mmsi = mmsi;
        m.speed = 100;
        return Line(AisSentences(m.Bits()).front());
    }

    // The sentences of a message 5 naming the ship: two with the stock part length.
    static Texts Voyage(std::uint32_t mmsi, const std::string& name, int identifier = 1)
    {
        AisStaticVoyageData voyage;
        voyage.mmsi = mmsi;
        voyage.name = name;
        AisSentenceOptions options;
        options.identifier = identifier;
        return Lines(AisSentences(voyage.Bits(), options));
    }

    static constexpr std::uint32_t kKnown = 244123456;
    static constexpr std::uint32_t kOther = 219000001;

    LimitCountingVdb vdb;
    FakeUserInterface ui;
};

TEST_F(AisSpeculation, AMinuteThatAddsOrContinuesIsRefusedAndChangesNothing)
{
    Run({Report(kKnown)});
    const Texts voyage = Voyage(kKnown, "SEA KING");
    ASSERT_EQ(voyage.size(), 2u);
    const struct
    {
        const char* what;
        Texts lines;
    } cases[] = {
        {"a new target", {Report(kKnown), Report(kOther)}},
        {"a new target named first", Voyage(kOther, "NEW")},
        {"the second part of a message begun before", {voyage[1]}},
    };
    for (const auto& c : cases) {
        CScanSpeculation speculation;
        EXPECT_TRUE(DecodeAhead(speculation, c.lines).refused) << c.what;
        EXPECT_EQ(ais->GetTargetCount(), 1u) << c.what;
        EXPECT_EQ(ais->GetNextLetter(), 'B') << c.what;
        std::uint8_t letter = 0;
        EXPECT_FALSE(ais->FindTarget(std::int32_t(kOther), letter)) << c.what;
        EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), std::to_string(kKnown)) << c.what;
    }
    // Decoded for real, they add the target in order.
    EXPECT_EQ(Emitted({Report(kOther)}).size(), 4u);
    EXPECT_EQ(ais->GetNextLetter(), 'C');
}

TEST_F(AisSpeculation, AMinuteOfKnownTargetsDecodesAsForReal)
{
    Run({Report(kKnown), Report(kOther)});
    const Texts voyage = Voyage(kKnown, "SEA KING", 3);
    const Texts lines = {Report(kOther), voyage[0], Report(kKnown), voyage[1]};

    CScanSpeculation speculation;
    const Ahead ahead = DecodeAhead(speculation, lines);
    EXPECT_FALSE(ahead.refused);
    // The name waits for the minute to be taken.
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), std::to_string(kKnown));
    const Texts real = Emitted(lines);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(ahead.events, real);
    EXPECT_NE(std::find(real.begin(), real.end(), "AIVDX_05 " + std::to_string(kKnown) + " +rec"),
              real.end());
}

// A message split over two minutes joins the same when the first minute was decoded ahead and
// taken; left untaken, its first part is not there.
TEST_F(AisSpeculation, ATakenMinuteCarriesItsPartsIntoTheNext)
{
    Run({Report(kKnown)});
    const Texts voyage = Voyage(kKnown, "SEA KING", 7);
    const Texts serial = [&] {
        Emitted({voyage[0]});
        return Emitted({voyage[1]});
    }();
    ASSERT_EQ(serial.size(), 2u);

    for (const bool taken : {true, false}) {
        CScanSpeculation speculation;
        const Ahead ahead = DecodeAhead(speculation, {Report(kKnown), voyage[0]});
        EXPECT_FALSE(ahead.refused);
        EXPECT_EQ(ahead.events.size(), 4u);
        if (taken) {
            speculation.InstallCarried();
        }
        EXPECT_EQ(Emitted({voyage[1]}), taken ? serial : Texts{}) << taken;
    }
}

// The last name given wins, whichever minutes were decoded ahead; a minute that sets a name back
// to the one held still sets it after a minute that changed it.
TEST_F(AisSpeculation, NamesOfTakenMinutesApplyInMinuteOrder)
{
    Run(Voyage(kKnown, "FIRST"));
    ASSERT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "FIRST");
    CScanSpeculation renamed;
    CScanSpeculation back;
    EXPECT_FALSE(DecodeAhead(renamed, Voyage(kKnown, "SECOND")).refused);
    EXPECT_FALSE(DecodeAhead(back, Voyage(kKnown, "FIRST")).refused);
    renamed.InstallCarried();
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "SECOND");
    back.InstallCarried();
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "FIRST");
}

// The first target past the limit warns in order, so a minute ahead that meets it refuses; once
// warned, a full table drops new targets the same in any order.
TEST_F(AisSpeculation, AFullTableRefusesUntilItsWarningWasGiven)
{
    const ExpectMessageBoxes expectBoxes;
    Texts lines;
    for (std::uint32_t i = 0; i < CModuleAIS::kTargetLimit; ++i) {
        lines.push_back(Report(300000000 + i));
    }
    Run(lines);
    ASSERT_EQ(ais->GetTargetCount(), CModuleAIS::kTargetLimit);

    CScanSpeculation first;
    EXPECT_TRUE(DecodeAhead(first, {Report(kKnown)}).refused);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(vdb.writes, 0);

    EXPECT_TRUE(Emitted({Report(kKnown)}).empty());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(vdb.writes, 1);

    CScanSpeculation later;
    const Ahead ahead = DecodeAhead(later, {Report(kOther), Report(300000000)});
    EXPECT_FALSE(ahead.refused);
    EXPECT_EQ(ahead.events, Emitted({Report(kOther), Report(300000000)}));
    EXPECT_EQ(ahead.events.size(), 4u);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(vdb.writes, 1);
}

} // namespace
