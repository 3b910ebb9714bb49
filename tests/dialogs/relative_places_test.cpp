// A folder or file the user types that is no absolute path is refused before anything is written, with
// the dialog left open for another: the program's working folder is nobody's choice of place.
#include "dialogs/place_refusals.h"
#include "support/expect_message_boxes.h"
#include "support/read_only_folder.h"

#include <QDialog>
#include <string>

namespace {

std::string RefusalText(const std::string& typed)
{
    return "\"" + typed + "\" is no absolute path.\nChoose a full path, starting with \"/\".";
}

class RelativePlaces : public PlaceRefusals
{
};

TEST_F(RelativePlaces, TheExportsAndTheReportRefuseARelativePlace)
{
    const ExpectMessageBoxes expect;
    for (const PlaceDialog& c : ExportDialogs()) {
        for (const std::string typed : {"ZZ", "../ZZ"}) {
            SCOPED_TRACE(std::string(c.what) + " " + typed);
            Refuse(c.command, c.dialog, c.prepare, c.field, typed, RefusalText(typed));
        }
    }
}

// The copy of the recorder data goes where the user typed: ticked, or ticked by the dialog itself for a
// tree whose archives cannot be unpacked where it lies.
TEST_F(RelativePlaces, TheImportRefusesARelativeDestinationForItsCopy)
{
    const ExpectMessageBoxes expect;
    const std::filesystem::path tree = ImportTree();
    for (const std::string typed : {"ZZ", "../ZZ"}) {
        SCOPED_TRACE(typed);
        Refuse(kImport, "185", ImportSource(tree, true), 1038, typed, RefusalText(typed), ProposedFolder);
    }
    const ReadOnlyFolder medium(tree, ReadOnlyWay::Permissions);
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    Refuse(kImport, "185", ImportSource(tree, false), 1038, "../ZZ", RefusalText("../ZZ"), ProposedFolder);
}

} // namespace
