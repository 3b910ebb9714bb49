/*
 * Holds one conning layout: its window settings, its indicators, its fonts and the bitmap they are
 * painted into. Load and ReadLayout run a reader on the layout file, after which LinkIndicators
 * turns names into pointers and a text snapshot of every block is kept. Save compares against that
 * snapshot to find what this display changed and merges it with the file's present state. While
 * running, DispatchEvent hands events to the indicators bound to their address, and Paint draws
 * the indicators over the background. Indicators stand in one list, with group members held by
 * their group, so many methods have to look at both levels.
 */
#include "conning/ui/conning_display.h"

#include "conning/ch_conning.h"
#include "conning/conning_layout_reader.h"
#include "conning/layout_paths.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/group_members.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "dialogs/typed_name.h"
#include "events/event.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/path_text.h"
#include "platform/whole_file.h"
#include "shell/app_font.h"
#include "shell/colors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t kMaxIndicatorName = 31;

// a x b / c, rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    // Worked out in double because the product of two ints may exceed the int range. The divisors
    // used here are 72 and m_dotsPerInch, which the constructor keeps above zero.
    return int(std::lround(double(a) * double(b) / double(c)));
}

// The result is above zero even without a screen, so it can be divided by.
int ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dots = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 0;
    return dots > 0 ? dots : 96;
}

QString FileName(const std::filesystem::path& path)
{
    return PathText(path);
}

// Writes the lowest byte first on any machine: 0x01020304 becomes 04 03 02 01, and negative
// numbers go out in two's complement.
void PutWord(std::uint8_t* at, std::int32_t word)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = std::uint8_t(std::uint32_t(word) >> (8 * i));
    }
}

// Cuts the text so that the closing zero fits: "abcdef" in a field of 4 becomes "abc" and a zero.
// The size must be at least 1, as size - 1 would wrap around otherwise, and bytes after the zero
// are left as they were.
void PutText(std::uint8_t* at, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), n, at);
    at[n] = 0;
}

std::string Joined(const std::vector<std::string>& blocks)
{
    std::string text;
    for (const std::string& block : blocks) {
        text += block;
    }
    return text;
}

} // namespace

CConningDisplay::CConningDisplay(int dotsPerInch)
    : m_dotsPerInch(dotsPerInch > 0 ? dotsPerInch : ScreenDotsPerInch())
{}

CConningDisplay::~CConningDisplay() = default;

// The first time a layout is opened in a folder, its template is copied there, and later calls
// read that copy. A name for which ContainedPath gives no path skips the copying and is turned
// down by ReadLayout.
bool CConningDisplay::Load(const std::string& folder, const std::string& templateFolder,
                           const std::string& fileName)
{
    const std::optional<std::filesystem::path> path = ContainedPath(folder, fileName);
    std::error_code ec;
    if (path && !std::filesystem::exists(*path, ec)) {
        // A store this program does not hold gets no copy: the template is shown as it stands.
        if (IZennorith* root = GetZennorith(); root && !root->MayWriteAt(folder)) {
            return ReadOrTell(templateFolder, templateFolder, fileName);
        }
        std::string bytes;
        int error = 0;
        // The template is carried over byte for byte; it is parsed only when ReadOrTell reads the
        // new file.
        if (!ReadWholeFile(std::filesystem::path(templateFolder) / fileName, bytes, error)) {
            AppMessageBox("Can't open a template config file for conning display");
            return false;
        }
        if (!ReplaceWholeFile(*path, bytes, error)) {
            AppMessageBox("Can't create a new config file for conning display\n\"" + path->string() + "\"\n" +
                          std::strerror(error));
            return false;
        }
    }
    return ReadOrTell(folder, templateFolder, fileName);
}

bool CConningDisplay::ReadOrTell(const std::string& folder, const std::string& templateFolder,
                                 const std::string& fileName)
{
    std::string errorText;
    if (!ReadLayout(folder, templateFolder, fileName, errorText)) {
        AppMessageBox(errorText);
        return false;
    }
    return true;
}

// Reports failure through errorText instead of a message box, which lets MergedLayout try the file
// quietly while ReadOrTell tells the user.
bool CConningDisplay::ReadLayout(const std::string& folder, const std::string& templateFolder,
                                 const std::string& fileName, std::string& errorText)
{
    m_folder = folder;
    m_templateFolder = templateFolder;
    m_fileName = fileName;
    // Cleared first, so that after a failed read Save does not take the file for one this display
    // has read.
    m_readPath.clear();
    const std::optional<std::filesystem::path> path = ContainedPath(folder, fileName);
    CConningLayoutReader reader(*this, path ? path->string() : folder + fileName);
    if (!path || !reader.ReadFile()) {
        errorText = reader.GetErrorText();
        return false;
    }
    LinkIndicators();
    m_readPath = *path;
    // Taken after linking, because linking changes records and rectangles; a snapshot from before
    // could make an untouched layout look changed.
    m_readBlocks = LayoutBlocks();
    return true;
}

// Block 0 is the window's head and block i + 1 belongs to m_indicators[i]. Save and MergedLayout
// compare blocks by position and depend on this order.
std::vector<std::string> CConningDisplay::LayoutBlocks() const
{
    std::vector<std::string> blocks{LayoutHeadText(m_window, m_properties)};
    for (const auto& indicator : m_indicators) {
        indicator->WriteLayout(blocks.emplace_back());
    }
    return blocks;
}

std::string CConningDisplay::LayoutText() const
{
    return Joined(LayoutBlocks());
}

// Merges three states block by block: as read, as shown here and as the file stands now. If A, B
// was read, this display has A2, B and the file now has A, B2, the result is A2, B2; where both
// changed a block, this display's wins. The blocks must be as many as m_readBlocks, which Save
// checks before calling.
std::string CConningDisplay::MergedLayout(const std::string& folder,
                                          const std::vector<std::string>& blocks) const
{
    std::vector<std::string> merged = blocks;
    CConningDisplay current(m_dotsPerInch);
    std::string errorText;
    if (current.ReadLayout(folder, m_templateFolder, m_fileName, errorText)) {
        const std::vector<std::string> now = current.LayoutBlocks();
        // If the file now has a different number of blocks, positions no longer match, and this
        // display's blocks are written as they are.
        for (std::size_t i = 0; now.size() == merged.size() && i < merged.size(); ++i) {
            if (merged[i] == m_readBlocks[i]) {
                merged[i] = now[i];
            }
        }
    }
    return Joined(merged);
}

bool CConningDisplay::Save(const std::string& folder)
{
    const std::optional<std::filesystem::path> path = ContainedPath(folder, m_fileName);
    const std::vector<std::string> blocks = LayoutBlocks();
    // Each pane's window on a layout has a display of its own: one that shows its file as read leaves
    // the file to the others, and one the user changed writes its changes over the file as they left it.
    const bool read = path && *path == m_readPath && blocks.size() == m_readBlocks.size();
    if (read && blocks == m_readBlocks) {
        return true;
    }
    int error = 0;
    if (path && ReplaceWholeFile(*path, ScrambleLayout(read ? MergedLayout(folder, blocks) : Joined(blocks)),
                                 error)) {
        m_readPath = *path;
        // The snapshot is what this display shows, not the merged text. Blocks that another
        // display changed thus still count as untouched here, and the next merge takes them from
        // the file again.
        m_readBlocks = blocks;
        return true;
    }
    std::string text =
        StringFormat("%s:\n\r%s", "Can't save a config file for conning display", m_fileName.c_str());
    // Only with a path was a write attempted, so only then does the error number say something.
    if (path) {
        text += "\n\"" + path->string() + "\"\n" + std::strerror(error);
    }
    AppMessageBox(text);
    return false;
}

std::vector<IConningIndicator*> CConningDisplay::GetIndicators() const
{
    std::vector<IConningIndicator*> list;
    for (const auto& indicator : m_indicators) {
        list.push_back(indicator.get());
    }
    return list;
}

// Visits what can be bound to one event: top-level indicators that are not groups, and the members
// of groups in place of the group itself.
template <typename Visit> void CConningDisplay::ForEachBindable(Visit visit) const
{
    for (const auto& indicator : m_indicators) {
        if (indicator->GetKind() != kKindGroup) {
            visit(*indicator);
        } else if (const CGroupMembers* members = indicator->GetGroupMembers()) {
            for (const auto& member : members->All()) {
                visit(*member);
            }
        }
    }
}

// A matching group member is bound without ending the search, so a top-level indicator of the same
// name further on is bound as well. The first top-level match ends it.
void CConningDisplay::SetIndicatorEvent(const CSourceAddress& reference, const std::string& name)
{
    for (const auto& indicator : m_indicators) {
        if (const CGroupMembers* members = indicator->GetGroupMembers()) {
            const auto& all = members->All();
            const auto member =
                std::find_if(all.begin(), all.end(), [&](const auto& m) { return m->GetName() == name; });
            if (member != all.end()) {
                (*member)->SetEventRef(reference);
            }
        }
        if (indicator->GetName() == name) {
            indicator->SetEventRef(reference);
            return;
        }
    }
}

void CConningDisplay::ClearEventRefs()
{
    ForEachBindable([](CConningIndicators& indicator) { indicator.ClearEventRef(); });
}

// Builds the name of the layout file in a fixed field followed by one fixed-size record per bound
// indicator, a group's members before the group. In a record the main source is at byte 0, the sub
// source at 4, the index at 8, the event type at 12 and the name from 16 on.
std::vector<std::uint8_t> CConningDisplay::BuildBindingBlock() const
{
    std::vector<std::uint8_t> block(CChConning::kNameBytes);
    PutText(block.data(), CChConning::kNameBytes, m_fileName);
    const auto append = [&](const CConningIndicators& indicator) {
        const CSourceAddress& reference = indicator.GetEventRef();
        // An event type of 0 means unbound, and such indicators get no record.
        if (reference.eventType == 0) {
            return;
        }
        const std::size_t at = block.size();
        block.resize(at + CChConning::kRecordBytes);
        // The pointer is taken after resize, which may move the block's memory.
        std::uint8_t* record = block.data() + at;
        PutWord(record, reference.mainSource);
        PutWord(record + 4, reference.subSource);
        PutWord(record + 8, reference.index);
        PutWord(record + 12, reference.eventType);
        PutText(record + 16, CChConning::kRecordBytes - 16, indicator.GetName());
    };
    for (const auto& indicator : m_indicators) {
        if (const CGroupMembers* members = indicator->GetGroupMembers()) {
            for (const auto& member : members->All()) {
                append(*member);
            }
        }
        append(*indicator);
    }
    return block;
}

void CConningDisplay::BindToChannel(const CChannel& source, CChConning& target)
{
    // If the target shows some other kind of display the result is null; then no events are
    // copied, but each indicator is still bound to the target channel.
    auto* targetDisplay = dynamic_cast<CConningDisplay*>(target.GetDisplay());
    ForEachBindable([&](CConningIndicators& indicator) {
        if (targetDisplay) {
            targetDisplay->CopyIndicatorEvents(indicator);
        }
        indicator.BindToChannelSource(source, target);
    });
}

// The partner is found by name among the top-level indicators; without one nothing happens. A bar
// also takes over the range, centre and steps, so that it shows the same values at the same marks,
// while its colours, pictures and style stay its own.
void CConningDisplay::CopyIndicatorEvents(const CConningIndicators& indicator)
{
    const auto own = std::find_if(m_indicators.begin(), m_indicators.end(),
                                  [&](const auto& i) { return i->GetName() == indicator.GetName(); });
    if (own == m_indicators.end()) {
        return;
    }
    (*own)->GetEventList().CopyFrom(indicator.GetEvents());
    if ((*own)->GetKind() != kKindBar) {
        return;
    }
    ConningRecord record = (*own)->GetProperties();
    const ConningRecord given = indicator.GetProperties();
    auto* bar = std::get_if<BAR_PROPERTIES>(&record);
    const auto* from = std::get_if<BAR_PROPERTIES>(&given);
    if (bar && from) {
        bar->scaleRangeMax = from->scaleRangeMax;
        bar->scaleCenter = from->scaleCenter;
        bar->scaleRangeMin = from->scaleRangeMin;
        bar->scaleSteps = from->scaleSteps;
        (*own)->SetProperties(record, true);
    }
}

void CConningDisplay::SetInterface(const ConningWindowInterface& window)
{
    m_window = window;
}

void CConningDisplay::SetWindowProperties(const ConningWindowProperties& properties)
{
    m_properties = properties;
    // Dropped before loading, so that properties without a bitmap also remove the former picture.
    m_background = QImage();
    const std::string path = TemplatePath(m_templateFolder, properties.bitmap);
    if (!path.empty() && !m_background.load(FileName(path))) {
        // The name goes too, so a later save does not write a bitmap that could not be loaded.
        m_properties.bitmap.clear();
        AppMessageBox(StringFormat("Can't load bitmap for Composite window.\n%s", path.c_str()),
                      MessageIcon::Warning);
    }
}

// Compares with the top-level indicators only, not with members of groups. A name of 31 bytes is
// accepted and one of 32 refused; with report off, the answer comes without a message.
bool CConningDisplay::CheckIndicatorName(const std::string& name, bool report)
{
    const char* refusal = nullptr;
    // A name of blanks is as good as none: the indicator could not be told apart in the bindings.
    if (IsBlankText(name) || name.size() > kMaxIndicatorName) {
        refusal = "Incorrect length of a conning indicator name:\n";
    } else if (std::any_of(m_indicators.begin(), m_indicators.end(),
                           [&](const auto& indicator) { return indicator->GetName() == name; })) {
        refusal = "Duplicate name of conning indicator:\n";
    }
    if (refusal && report) {
        AppMessageBox(refusal + ("\"" + name + "\""));
    }
    return refusal == nullptr;
}

// Finds or makes the font and stores its handle in the description given. Negative heights are
// device pixels and are turned into points first, so equal sizes share one font: at 96 dots per
// inch -16 becomes 12 points, and from that a device height of -16 again.
bool CConningDisplay::GetFont(FONT_DATA& font)
{
    // A height beyond the largest display is drawn at that height; the description keeps its own.
    const int height = std::clamp(font.height, -kMaxLayoutPixels, kMaxLayoutPixels);
    const int points = height < 0 ? -MulDiv(72, height, m_dotsPerInch) : height;
    FONT_DATA wanted = font;
    wanted.height = points;
    // Cut before the search, since the stored descriptions carry the shortened name and a longer
    // one might not match them.
    wanted.faceName = font.faceName.substr(0, FONT_DATA::kMaxFaceName);
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].description.SameAs(wanted)) {
            // Handles are list positions plus one, which leaves 0 free; GetFontByHandle takes the
            // one off again and returns null for anything outside the list.
            font.handle = int(i + 1);
            return true;
        }
    }
    const int deviceHeight = points > 0 ? -MulDiv(points, m_dotsPerInch, 72) : points;
    QFont made;
    if (!CreateAppFont(made, FromCp1252(wanted.faceName), deviceHeight, false)) {
        return false;
    }
    // Qt takes weights from 1 to 1000, so a weight of 0 becomes 1.
    made.setWeight(QFont::Weight(std::clamp(wanted.weight, 1, 1000)));
    made.setItalic(wanted.italic != 0);
    made.setUnderline(wanted.underline != 0);
    wanted.height = -MulDiv(72, deviceHeight, m_dotsPerInch);
    m_fonts.push_back({wanted, made});
    font.handle = int(m_fonts.size());
    return true;
}

const QFont* CConningDisplay::GetFontByHandle(int handle) const
{
    return handle >= 1 && handle <= int(m_fonts.size()) ? &m_fonts[std::size_t(handle - 1)].font : nullptr;
}

bool CConningDisplay::AddIndicator(const ConningBlock& block, int group, GroupSection section)
{
    const ConningKindCreator create = GetConningKindCreator(block.kind);
    std::unique_ptr<CConningIndicators> indicator = create ? create(*this, block) : nullptr;
    if (!indicator) {
        return false;
    }
    CConningIndicators* owner = FindGroup(group);
    // If no group has the given id, the indicator is placed at the top level instead of being
    // refused.
    if (CGroupMembers* members = owner ? owner->GetGroupMembers() : nullptr) {
        members->Append(section, std::move(indicator));
    } else {
        AddTopLevel(std::move(indicator));
    }
    return true;
}

void CConningDisplay::AddTopLevel(std::unique_ptr<CConningIndicators> indicator)
{
    const bool group = indicator->GetKind() == kKindGroup;
    // The entry points at the indicator's own reference, so binding it anew needs no change here;
    // a group has a null reference and receives every event. The entry must be made before the
    // move, which leaves the local pointer null. The indicator itself stays at its address, as
    // only its owner changes.
    m_dispatch.push_back({group ? nullptr : &indicator->GetEventRef(), indicator.get()});
    m_indicators.push_back(std::move(indicator));
}

// The group starts with zeros in its head, and LinkIndicators gives it a rectangle once its
// members are there. Returns the id for later AddIndicator calls, or 0 if no group could be made.
int CConningDisplay::AddGroup(const std::string& name, int groupMode)
{
    const ConningKindCreator create = GetConningKindCreator(kKindGroup);
    std::unique_ptr<CConningIndicators> group =
        create ? create(*this, ConningBlock{kKindGroup, {name, 0, 0, 0, 0, {}}, std::monostate{}}) : nullptr;
    if (!group || !group->GetGroupMembers()) {
        return 0;
    }
    group->GetGroupMembers()->SetGroupMode(groupMode);
    AddTopLevel(std::move(group));
    return m_indicators.back()->GetId();
}

void CConningDisplay::SetSectionName(int group, GroupSection section, const std::string& name)
{
    if (CConningIndicators* owner = FindGroup(group)) {
        owner->GetGroupMembers()->SetSectionName(section, name);
    }
}

// Finds an indicator only if it also has a member list, which is why SetSectionName can use that
// list without testing it.
CConningIndicators* CConningDisplay::FindGroup(int id) const
{
    for (const auto& indicator : m_indicators) {
        if (indicator->GetId() == id && indicator->GetGroupMembers()) {
            return indicator.get();
        }
    }
    return nullptr;
}

// Looks up the label and owner names in a copy of the indicator's properties and writes the copy
// back after each find, without a rebuild, since only pointers have changed.
void CConningDisplay::LinkLabels(CConningIndicators& indicator)
{
    ConningRecord record = indicator.GetProperties();
    std::visit(
        [&](auto& r) {
            // Decided at compile time for each record type: records without label names compile to
            // nothing here.
            if constexpr (requires { r.nameLabelName; }) {
                std::string ownerName;
                if constexpr (requires { r.ownerName; }) {
                    ownerName = r.ownerName;
                }
                if (r.nameLabelName.empty() && r.unitLabelName.empty() && ownerName.empty()) {
                    return;
                }
                for (const auto& other : m_indicators) {
                    const int kind = other->GetKind();
                    const std::string& name = other->GetName();
                    if (other.get() == &indicator) {
                        continue;
                    }
                    if constexpr (requires { r.owner; }) {
                        // An indicator with an owner is registered with it and takes over its
                        // rectangle, so the two cover the same area.
                        if ((kind == kKindRotate || kind == kKindArcScale) && name == ownerName) {
                            r.owner = other.get();
                            other->AddDependent(&indicator);
                            indicator.SetProperties(record, false);
                            indicator.SetRect(other->GetRect());
                            continue;
                        }
                    }
                    if (kind != kKindText) {
                        continue;
                    }
                    // One text indicator serves as one label only; if both names are the same, it
                    // becomes the name label.
                    if (!r.nameLabelName.empty() && name == r.nameLabelName) {
                        r.nameLabel = other.get();
                        indicator.SetProperties(record, false);
                    } else if (!r.unitLabelName.empty() && name == r.unitLabelName) {
                        r.unitLabel = other.get();
                        indicator.SetProperties(record, false);
                    }
                }
            }
        },
        record);
}

// Runs once all indicators have been read, because a label or owner may stand later in the file
// than the indicator naming it. A group's rectangle becomes the smallest one around its members:
// 10 x 10 at (0, 0) and 10 x 10 at (20, 5) give 30 x 15 at (0, 0).
void CConningDisplay::LinkIndicators()
{
    for (const auto& indicator : m_indicators) {
        switch (indicator->GetKind()) {
        case kKindDigital:
        case kKindBar:
        case kKindTrackBar:
        case kKindArcScale:
        case kKindArcBar:
        case kKindRotate:
            LinkLabels(*indicator);
            break;
        case kKindGroup:
            if (const CGroupMembers* members = indicator->GetGroupMembers();
                members && !members->All().empty()) {
                QRect bounds = members->All().front()->GetRect();
                for (const auto& member : members->All()) {
                    bounds = bounds.united(member->GetRect());
                }
                indicator->SetRect(bounds);
            }
            break;
        default:
            break;
        }
    }
}

void CConningDisplay::CreateBitmap()
{
    m_bitmap = QImage(std::max(1, GetWidth()), std::max(1, GetHeight()), QImage::Format_RGB32);
    m_bitmap.fill(ToQColor(m_properties.backgroundColour));
}

void CConningDisplay::Paint(QPainter& painter, const QRect& area)
{
    if (m_bitmap.isNull()) {
        CreateBitmap();
    }
    {
        // The inner block ends this painter before the bitmap is copied to the screen. Drawing in
        // memory first keeps half-drawn states off the screen.
        QPainter memory(&m_bitmap);
        memory.setClipRect(area);
        memory.fillRect(area, ToQColor(m_properties.backgroundColour));
        if (!m_background.isNull()) {
            memory.drawImage(area.topLeft(), m_background, area);
        }
        // Drawn from last to first, so the first indicator in the list ends up on top, in line
        // with HitTest, which asks the first one first.
        for (auto it = m_indicators.rbegin(); it != m_indicators.rend(); ++it) {
            (*it)->Draw(memory, area);
        }
    }
    painter.drawImage(area.topLeft(), m_bitmap, area);
}

void CConningDisplay::SetShowUnconfigured(int show)
{
    for (const auto& indicator : m_indicators) {
        indicator->SetShowUnconfigured(show);
    }
    // Members follow their group, so that showing unconfigured indicators shows them too.
    ForEachBindable([&](CConningIndicators& indicator) { indicator.SetShowUnconfigured(show); });
}

void CConningDisplay::AttachAll(QWidget* parent, int attached)
{
    for (const auto& indicator : m_indicators) {
        indicator->Attach(parent, attached);
    }
}

void CConningDisplay::ShowNoData()
{
    for (const auto& indicator : m_indicators) {
        indicator->ShowNoData();
    }
}

void CConningDisplay::OnPlayStart()
{
    for (const auto& indicator : m_indicators) {
        indicator->OnPlayStart();
    }
}

void CConningDisplay::OnPlayStop()
{
    for (const auto& indicator : m_indicators) {
        indicator->OnPlayStop();
    }
}

void CConningDisplay::OnPlayPause()
{
    for (const auto& indicator : m_indicators) {
        indicator->OnPlayPause();
    }
}

// Several indicators may be bound to the same address, and all of them receive the event, in the
// order in which they were added.
void CConningDisplay::DispatchEvent(CEvent* event)
{
    const CSourceAddress address = event->address;
    for (const DispatchEntry& entry : m_dispatch) {
        if (!entry.reference || *entry.reference == address) {
            entry.indicator->OnEvent(event);
        }
    }
}

// Compares only the event type, not the sources. A match inside a group returns the group, and the
// excluded indicator is passed over at both levels.
CConningIndicators* CConningDisplay::FindIndicatorByRef(int eventType,
                                                        const CConningIndicators* excluded) const
{
    const auto bound = [&](const CConningIndicators& indicator) {
        return &indicator != excluded && indicator.GetEventRef().eventType == eventType;
    };
    for (const auto& indicator : m_indicators) {
        if (const CGroupMembers* members = indicator->GetGroupMembers()) {
            if (std::any_of(members->All().begin(), members->All().end(),
                            [&](const auto& m) { return bound(*m); })) {
                return indicator.get();
            }
        }
        if (bound(*indicator)) {
            return indicator.get();
        }
    }
    return nullptr;
}

// Texts, pictures and rotating indicators with an owner let the point through to what lies behind.
// A group is hit only over one of its members; a point in a gap between them gives null and ends
// the search, even if another indicator lies there.
CConningIndicators* CConningDisplay::HitTest(int x, int y) const
{
    const QPoint point(x, y);
    for (const auto& indicator : m_indicators) {
        const int kind = indicator->GetKind();
        if (indicator->IsHidden() || !indicator->GetRect().contains(point) || kind == kKindText ||
            kind == kKindPicture || (kind == kKindRotate && indicator->GetOwner())) {
            continue;
        }
        if (const CGroupMembers* members = indicator->GetGroupMembers()) {
            const auto& all = members->All();
            return std::any_of(all.begin(), all.end(),
                               [&](const auto& m) { return m->GetRect().contains(point); })
                       ? indicator.get()
                       : nullptr;
        }
        return indicator.get();
    }
    return nullptr;
}

void CConningDisplay::AddTooltips(CToolTipCD& tooltip) const
{
    ForEachBindable([&](const CConningIndicators& indicator) { indicator.AddTooltip(tooltip); });
}

// Top-level names come before member names, and within each pass the first match wins. The first
// pass is also the one that finds groups, which ForEachBindable leaves out.
CConningIndicators* CConningDisplay::FindByName(const std::string& name) const
{
    CConningIndicators* found = nullptr;
    for (const auto& indicator : m_indicators) {
        if (!found && indicator->GetName() == name) {
            found = indicator.get();
        }
    }
    ForEachBindable([&](CConningIndicators& indicator) {
        if (!found && indicator.GetName() == name) {
            found = &indicator;
        }
    });
    return found;
}

// Gives null while there is no root object, as does GetDispatcher, so callers have to allow for
// it.
IEventTypes* CConningDisplay::GetEventTypes() const
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

CDispatcher* CConningDisplay::GetDispatcher() const
{
    IZennorith* root = GetZennorith();
    return root ? root->GetDispatcher() : nullptr;
}

// Has to run before displays are asked for through the factory, which is how other code gets one
// without naming this class.
void InstallConningDisplayFactory()
{
    SetConningDisplayFactory([] { return std::make_unique<CConningDisplay>(); });
}
