// A folder or file left empty, or typed as blanks only, names no place: trimmed, blanks would become the
// file system's root. Every dialog that takes a place refuses it before anything is written and stays
// open, and the place it proposed is still proposed when it is opened again.
#include "dialogs/place_refusals.h"
#include "support/expect_message_boxes.h"
#include "support/read_only_folder.h"

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kNoPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";
const std::string kBadLocation = "Bad VDB Location for export.";
const std::string kUseCopy =
    "Cannot import data from the selected source drive.\n\nPlease use 'Copy source data files' option "
    "(recommended) and specify 'Destination data directory',\n or copy the source data manually to another "
    "drive.";

class ExportPlaceBlank : public PlaceRefusals
{
};

TEST_F(ExportPlaceBlank, TheExportsAndTheReportRefuseAnEmptyPlace)
{
    const ExpectMessageBoxes expect;
    for (const PlaceDialog& c : ExportDialogs()) {
        for (const std::string typed : {"", "   ", " \t "}) {
            SCOPED_TRACE(std::string(c.what) + " \"" + typed + "\"");
            Refuse(c.command, c.dialog, c.prepare, c.field, typed, c.vdbExport ? kBadLocation : kNoPlace);
        }
    }
}

// The VDB's copy is a folder of its name in the location: a name of blanks names none that anyone could
// tell from the location.
TEST_F(ExportPlaceBlank, TheVdbExportRefusesANameOfBlanks)
{
    const ExpectMessageBoxes expect;
    const std::string location = program.environment.Path("exports");
    for (const std::string name : {"", "   ", " \t ", "\u00A0\u00A0", "\u3000"}) {
        SCOPED_TRACE("\"" + name + "\"");
        Refuse(
            kExportVdb, "222", [name](QDialog& d) { Edit(d, 1101).setText(QString::fromStdString(name)); },
            1037, location, "Bad VDB Name for export.");
    }
}

// The configuration's folder is shown only for a location that names a place, and follows it as the
// export will take it.
TEST_F(ExportPlaceBlank, TheConfigurationFolderFollowsOnlyAPlace)
{
    CModalScript script;
    script.Then("348", [](QDialog& d) {
        for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
                 {"   ", ""}, {"ZZ", ""}, {" /tmp/a/ ", "/tmp/a/ZNRConfig"}, {"/", "/ZNRConfig"}}) {
            Edit(d, 1037).setText(QString::fromStdString(typed));
            EXPECT_EQ(Edit(d, 1038).text().toStdString(), shown) << typed;
        }
        d.reject();
    });
    Run(kExportConfiguration);
    EXPECT_TRUE(script.Done());
}

TEST_F(ExportPlaceBlank, TheImportRefusesAnEmptyDestinationForItsCopy)
{
    const ExpectMessageBoxes expect;
    const std::filesystem::path tree = ImportTree();
    for (const std::string typed : {"", "   "}) {
        SCOPED_TRACE("\"" + typed + "\"");
        Refuse(kImport, "185", ImportSource(tree, true), 1038, typed, kNoPlace, ProposedFolder);
    }
    // A tree whose archives cannot be unpacked where it lies asks for a destination to copy it to.
    const ReadOnlyFolder medium(tree, ReadOnlyWay::Permissions);
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    Refuse(kImport, "185", ImportSource(tree, false), 1038, "     ", kUseCopy, ProposedFolder);
}

} // namespace
