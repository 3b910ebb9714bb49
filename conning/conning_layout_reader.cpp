/*
 * Turns a composite layout file into calls on the layout target. ReadFile unscrambles the bytes
 * and ReadText runs the generated parser, which calls back into the reader: a block begins,
 * setters fill the record of the current kind, and EndBlock passes the head, the events and a copy
 * of the record to the target. Checks that return false leave a message in the error text, while
 * refused styles, groups and indicators are shown in a message box and reading goes on. Records
 * outlast their blocks, so a value set in one block also stands for later blocks of the same kind.
 */
#include "conning/conning_layout_reader.h"

#include "conning/conning_parser.h"
#include "conning/conning_scan_context.h"
#include "conning/iconning_layout_target.h"
#include "conning/layout_paths.h"
#include "conning/layout_scramble.h"
#include "conning/layout_styles.h"
#include "core/text_utils.h"
#include "platform/message_box.h"
#include "platform/whole_file.h"

// The scanner's declarations need the parser's value types first.
#include "conning/conning_lex.h"

#include <cstring>
#include <stdexcept>

namespace {

// The texts of each kind's faults.
struct KindTexts
{
    int kind;
    const char* invalidName;
    const char* invalidFont;
    const char* failure;
    const char* invalidCoordinate;
};

constexpr KindTexts kKindTexts[] = {
    {kKindArcBar,
     "Invalid Control Name of ArcBar indicator:", "Invalid Font description for ArcBar indicator.",
     "Can't create a ArcBar indicator", "Invalid Coordinate of ArcBar indicator:"},
    {kKindArcScale,
     "Invalid Control Name of ArcScale indicator:", "Invalid Font description for ArcScale indicator.",
     "Can't create a ArcScale indicator", "Invalid Coordinate of ArcScale indicator:"},
    {kKindDigital,
     "Invalid Control Name of Digital indicator:", "Invalid Font description for Digital indicator.",
     "Can't create a Digital indicator", "Invalid Coordinate of Digital indicator:"},
    {kKindBar, "Invalid Control Name of Bar indicator:", "Invalid Font description for Bar indicator.",
     "Can't create a Bar indicator", "Invalid Coordinate of Bar indicator:"},
    {kKindTrackBar,
     "Invalid Control Name of TrackBar indicator:", "Invalid Font description for Trackbar indicator.",
     "Can't create a Trackbar indicator", "Invalid Coordinate of Trackbar indicator:"},
    {kKindRotate,
     "Invalid Control Name of Rotate indicator:", "Invalid Font description for Rotate indicator.",
     "Can't create a Rotate indicator", "Invalid Coordinate of Rotate indicator:"},
    {kKindGraph, "Invalid Control Name of Graph indicator:", "Invalid Font description for Graph indicator.",
     "Can't create a Graph indicator", "Invalid Coordinate of Graph indicator:"},
    {kKindText, "Invalid Control Name of Text label:", "Invalid Font description for Text Label.",
     "Can't create a Text label", "Invalid Coordinate of Text label:"},
    {kKindPicture, "Invalid Control Name of Picture label:", "", "Can't create a Frame label",
     "Invalid Coordinate of Picture label:"},
    {kKindGroup, "Invalid Control Name of Group indicator:", "", "Can't create a Group indicator", ""},
};

const KindTexts& TextsOf(int kind)
{
    for (const KindTexts& texts : kKindTexts) {
        if (texts.kind == kind) {
            return texts;
        }
    }
    // ReadText catches this like other standard exceptions thrown during parsing and reports a
    // parser failure at the current line.
    throw std::logic_error("no texts for the indicator kind");
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

bool SizeInBounds(int size)
{
    return size >= 0 && size <= kMaxLayoutPixels;
}

// A place may be negative where a size may not: x = -1 passes, a width of -1 fails.
bool PlaceInBounds(int place)
{
    return place >= -kMaxLayoutPixels && place <= kMaxLayoutPixels;
}

} // namespace

// The visitor has to compile for each record type in the variant, so the setters test with
// requires whether the field exists; for a record without it the call does nothing. A kind without
// a record, such as a group, makes at() throw.
template <typename Set> void CConningLayoutReader::Apply(Set set)
{
    std::visit(set, m_records.at(m_kind));
}

CConningLayoutReader::CConningLayoutReader(IConningLayoutTarget& target, std::string path)
    : m_target(target), m_path(std::move(path))
{
    // Groups get no record, since the reader keeps only a name for them. The entries must exist
    // before parsing, because the later lookups use at(), which doesn't create them.
    for (const int kind : {kKindDigital, kKindBar, kKindRotate, kKindPicture, kKindText, kKindGraph,
                           kKindTrackBar, kKindArcScale, kKindArcBar}) {
        m_records[kind] = DefaultRecord(kind);
    }
}

bool CConningLayoutReader::ReadFile()
{
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(m_path, bytes, error)) {
        m_errorText += "\n\n" + Quoted(m_path) + "\n" + std::strerror(error);
        return false;
    }
    return ReadText(UnscrambleLayout(std::move(bytes)));
}

bool CConningLayoutReader::ReadText(std::string_view text)
{
    ConningScanContext context(text);
    yyscan_t scanner = nullptr;
    if (conning_lex_init_extra(&context, &scanner) != 0) {
        return false;
    }
    // Stays 1 when the parser throws, so the method then returns false.
    int result = 1;
    try {
        result = conning_parse(*this, scanner);
    } catch (const std::exception&) {
        SyntaxError(context.line);
    }
    // Runs after a normal end and after a caught exception, and before the context goes out of
    // scope, because the scanner holds a pointer to it.
    conning_lex_destroy(scanner);
    // A parse that stops inside a group would otherwise leave its number and section set.
    EndGroup();
    return result == 0;
}

// Replaces any earlier message, so the last fault recorded is the one reported.
void CConningLayoutReader::Fail(const std::string& message, int line)
{
    m_errorText = StringFormat("%s\"%s\"\n\n%s\nLine %d.", "Composite configuration file:\n", m_path.c_str(),
                               message.c_str(), line);
}

void CConningLayoutReader::SyntaxError(int line)
{
    m_errorText = StringFormat("\"%s\"\n\nConning parser failed !\nLine %d.", m_path.c_str(), line);
}

bool CConningLayoutReader::CheckVersion(int version, int line)
{
    if (version != 1) {
        Fail("Invalid file Version.", line);
        return false;
    }
    return true;
}

bool CConningLayoutReader::SetInterfaceName(const std::string& name, int line)
{
    if (name.empty()) {
        Fail("Invalid Control Name of Conning Window.", line);
        return false;
    }
    m_window.name = name;
    return true;
}

void CConningLayoutReader::SetThrusters(int bow, int stern)
{
    m_window.bowThrusters = bow;
    m_window.sternThrusters = stern;
}

// Only here does the target get m_window, so the name and the thrusters must be set before this
// call.
void CConningLayoutReader::SetInterfaceNumbers(int shafts, int rudders)
{
    m_window.shafts = shafts;
    m_window.rudders = rudders;
    m_target.SetInterface(m_window);
}

bool CConningLayoutReader::SetWindowProperties(const ConningWindowProperties& properties, int line)
{
    if (!SizeInBounds(properties.width) || !SizeInBounds(properties.height)) {
        Fail("Invalid Size of Conning Window.", line);
        return false;
    }
    m_target.SetWindowProperties(properties);
    return true;
}

// The kind is set before the name check, since the setters and error texts that follow go by it.
// Only the head starts afresh; the kind's record keeps what earlier blocks left in it.
bool CConningLayoutReader::BeginBlock(int kind, const std::string& name, int line)
{
    m_kind = kind;
    m_head = ConningBlockHead();
    m_head.name = name;
    if (!m_target.CheckIndicatorName(name, true)) {
        Fail(std::string(TextsOf(kind).invalidName) + "\n" + Quoted(name), line);
        return false;
    }
    return true;
}

void CConningLayoutReader::AddEvent(const std::string& typeName, const std::string& indexText)
{
    m_events.push_back({typeName, indexText});
}

bool CConningLayoutReader::SetCoordinate(int x, int y, int cx, int cy, int line)
{
    // All four are checked before any is stored, so a refused coordinate leaves the head as it
    // was.
    if (!PlaceInBounds(x) || !PlaceInBounds(y) || !SizeInBounds(cx) || !SizeInBounds(cy)) {
        Fail(std::string(TextsOf(m_kind).invalidCoordinate) + "\n" + Quoted(m_head.name), line);
        return false;
    }
    m_head.x = x;
    m_head.y = y;
    m_head.cx = cx;
    m_head.cy = cy;
    return true;
}

void CConningLayoutReader::SetPendingFont(int height, int italic, int weight, int underline,
                                          const std::string& faceName)
{
    // A longer face name is cut to kMaxFaceName characters. The font waits in m_font until
    // TakeFont puts it into the record.
    m_font = FONT_DATA{0, height, italic, weight, underline, faceName.substr(0, FONT_DATA::kMaxFaceName)};
}

bool CConningLayoutReader::TakeFont(int line)
{
    // The target has to accept the font before the record gets it. A record type without a font
    // field still goes through this test, but stores nothing.
    if (!m_target.GetFont(m_font)) {
        Fail(TextsOf(m_kind).invalidFont, line);
        return false;
    }
    Apply([&](auto& r) {
        if constexpr (requires { r.font; }) {
            r.font = m_font;
        }
    });
    return true;
}

void CConningLayoutReader::SetBarStyle(const std::string& text, int line)
{
    // The method returns nothing, so a bad style can't stop the reading: the user sees the message
    // and the block goes on.
    if (!ParseBarStyle(text, Get<BAR_PROPERTIES>().style)) {
        Fail("Invalid Style for Bar indicator.", line);
        AppMessageBox(m_errorText);
    }
}

void CConningLayoutReader::SetArcBarStyle(const std::string& text, int line)
{
    if (!ParseArcBarStyle(text, Get<ARCBAR_PROPERTIES>().style)) {
        Fail("Invalid Style for ArcBar indicator.", line);
        AppMessageBox(m_errorText);
    }
}

ConningRecord CConningLayoutReader::ResolvedRecord() const
{
    // Works on a copy because the record serves later blocks too: joining in place would run an
    // already joined name through TemplatePath again.
    ConningRecord record = m_records.at(m_kind);
    const std::string& folder = m_target.GetTemplateFolder();
    const auto join = [&](std::string& name) { name = TemplatePath(folder, name); };
    std::visit(
        [&](auto& r) {
            if constexpr (requires { r.bitmap; }) {
                join(r.bitmap);
            }
            if constexpr (requires { r.barBitmapPlus; }) {
                join(r.barBitmapPlus);
                join(r.barBitmapMinus);
                join(r.backgroundBarBitmap);
            }
            if constexpr (requires { r.sliderBitmap; }) {
                join(r.sliderBitmap);
            }
            if constexpr (requires { r.rotorBitmap; }) {
                join(r.rotorBitmap);
            }
        },
        record);
    return record;
}

void CConningLayoutReader::EndBlock()
{
    ConningBlock block{m_kind, m_head, ResolvedRecord()};
    block.head.events = std::move(m_events);
    // A moved-from vector has no promised content; clearing it makes sure the next block starts
    // without events.
    m_events.clear();
    // Outside a group m_group is 0 and the section is Indicator. A refused indicator is reported
    // by name, and the reading goes on.
    if (!m_target.AddIndicator(block, m_group, m_section)) {
        AppMessageBox(StringFormat("%s \"%s\".", TextsOf(m_kind).failure, m_head.name.c_str()));
    }
}

bool CConningLayoutReader::BeginGroup(const std::string& name, int line)
{
    m_kind = kKindGroup;
    // Kept in m_name because BeginBlock renews m_head.
    m_name = name;
    if (!m_target.CheckIndicatorName(name, true)) {
        Fail(std::string(TextsOf(kKindGroup).invalidName) + "\n" + Quoted(name), line);
        return false;
    }
    return true;
}

void CConningLayoutReader::CreateGroup(int groupMode)
{
    // A mode other than 0 counts as 1, so 5 becomes 1. If the target returns 0 the user is told,
    // and the member blocks that follow are passed with group 0, just like blocks outside a group.
    m_group = m_target.AddGroup(m_name, groupMode != 0 ? 1 : 0);
    if (m_group == 0) {
        AppMessageBox(StringFormat("%s \"%s\".", TextsOf(kKindGroup).failure, m_name.c_str()));
    }
}

void CConningLayoutReader::BeginSection(GroupSection section, const std::string& name)
{
    m_section = section;
    // A name given with the Indicator section is not passed on, nor is one for a group that
    // couldn't be created. The section itself is noted in either case, because EndBlock hands it
    // to the target.
    if (m_group != 0 && section != GroupSection::Indicator) {
        m_target.SetSectionName(m_group, section, name);
    }
}

void CConningLayoutReader::EndGroup()
{
    m_group = 0;
    m_section = GroupSection::Indicator;
}

void CConningLayoutReader::SetBorder(int value)
{
    // Record types without a border field drop the value silently; the setters below that go
    // through Apply work the same way.
    Apply([&](auto& r) {
        if constexpr (requires { r.border; }) {
            r.border = value;
        }
    });
}

void CConningLayoutReader::SetBackgroundMode(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.backgroundMode; }) {
            r.backgroundMode = value;
        }
    });
}

void CConningLayoutReader::SetBitmap(const std::string& name)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.bitmap; }) {
            // Stored as the file gives it; ResolvedRecord adds the template folder when the block
            // ends.
            r.bitmap = name;
        }
    });
}

void CConningLayoutReader::SetBackgroundColour(COLORREF colour)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.backgroundColour; }) {
            r.backgroundColour = colour;
        }
    });
}

void CConningLayoutReader::SetIndentation(int horz, int vert)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.indentHorz; }) {
            r.indentHorz = horz;
            r.indentVert = vert;
        }
    });
}

void CConningLayoutReader::SetAlign(const std::string& text)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.alignText; }) {
            r.alignText = text;
            // The flags are derived from the text by the target, so the two must be set together.
            r.alignFlags = m_target.ParseAlign(text);
        }
    });
}

void CConningLayoutReader::SetMarkerLength(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleMarkerLength; }) {
            r.scaleMarkerLength = value;
        }
    });
}

// Maximum and minimum come in separate calls and aren't compared here, so either may be set first.
void CConningLayoutReader::SetRangeMax(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleRangeMax; }) {
            r.scaleRangeMax = value;
        }
    });
}

void CConningLayoutReader::SetCenter(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleCenter; }) {
            r.scaleCenter = value;
        }
    });
}

void CConningLayoutReader::SetRangeMin(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleRangeMin; }) {
            r.scaleRangeMin = value;
        }
    });
}

void CConningLayoutReader::SetSteps(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleSteps; }) {
            r.scaleSteps = value;
        }
    });
}

void CConningLayoutReader::SetScaleWidth(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleWidth; }) {
            r.scaleWidth = value;
        }
    });
}

void CConningLayoutReader::SetScaleColour(COLORREF colour)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleColour; }) {
            r.scaleColour = colour;
        }
    });
}

void CConningLayoutReader::SetScaleIndentation(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleIndentation; }) {
            r.scaleIndentation = value;
        }
    });
}

void CConningLayoutReader::SetScaleStyle(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.scaleStyle; }) {
            r.scaleStyle = value;
        }
    });
}

void CConningLayoutReader::SetStartValue(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.startValue; }) {
            r.startValue = value;
        }
    });
}

void CConningLayoutReader::SetLabels(const std::string& nameLabel, const std::string& unitLabel)
{
    Apply([&](auto& r) {
        // Both labels are replaced together, so an empty unit label clears the one an earlier
        // block of this kind left.
        if constexpr (requires { r.nameLabelName; }) {
            r.nameLabelName = nameLabel;
            r.unitLabelName = unitLabel;
        }
    });
}

void CConningLayoutReader::SetArcRadius(int value)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.arcRadius; }) {
            r.arcRadius = value;
        }
    });
}

void CConningLayoutReader::SetBarColours(int thick, COLORREF plus, COLORREF minus, COLORREF border)
{
    Apply([&](auto& r) {
        // This one field marks the record types that have all four; a type with only some of them
        // would not compile.
        if constexpr (requires { r.barColourPlus; }) {
            r.barThick = thick;
            r.barColourPlus = plus;
            r.barColourMinus = minus;
            r.barBorderColour = border;
        }
    });
}

void CConningLayoutReader::SetBackgroundBarColour(COLORREF colour)
{
    Apply([&](auto& r) {
        if constexpr (requires { r.backgroundBarColour; }) {
            r.backgroundBarColour = colour;
        }
    });
}

bool ReadConningLayout(const std::string& path, IConningLayoutTarget& target, std::string& errorText)
{
    // A new reader for each file, so records start from their defaults and nothing carries over
    // from an earlier layout. Blocks ended before a fault have already reached the target and are
    // not taken back here.
    CConningLayoutReader reader(target, path);
    const bool read = reader.ReadFile();
    // A refused style leaves its message behind even when the reading succeeds, so the text is
    // emptied then.
    errorText = read ? std::string() : reader.GetErrorText();
    return read;
}
