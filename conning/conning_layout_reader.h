#pragma once

#include "conning/iconning_indicator.h"
#include "conning/indicator_properties.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IConningLayoutTarget;

// The largest size and the farthest place, in pixels either way, of the display and its indicators:
// beyond it a picture would take more memory than any screen shows.
inline constexpr int kMaxLayoutPixels = 16384;

// One read of a conning layout into a target (the composite display). The layout is decoded in
// memory and parsed there; the generated parser's actions land here. The first fault ends the read
// with its text; style warnings and indicators that cannot be made are shown at once and the read
// goes on. Nothing of one read survives into another.
class CConningLayoutReader
{
public:
    // The path names the layout in messages.
    CConningLayoutReader(IConningLayoutTarget& target, std::string path);

    // Reads the stored (scrambled) file at the path.
    bool ReadFile();
    // Reads a plain layout text, with CR LF, LF or lone-CR line ends.
    bool ReadText(std::string_view text);
    // Why the read failed.
    const std::string& GetErrorText() const { return m_errorText; }

    // The parser's actions; the lines are those of the tokens they act on.
    bool CheckVersion(int version, int line);
    bool SetInterfaceName(const std::string& name, int line);
    void SetInterfaceNumbers(int shafts, int rudders);
    void SetThrusters(int bow, int stern);
    bool SetWindowProperties(const ConningWindowProperties& properties, int line);
    bool BeginBlock(int kind, const std::string& name, int line);
    void ClearEvents() { m_events.clear(); }
    void AddEvent(const std::string& typeName, const std::string& indexText);
    bool SetCoordinate(int x, int y, int cx, int cy, int line);
    void SetPendingFont(int height, int italic, int weight, int underline, const std::string& faceName);
    bool TakeFont(int line);
    void SetBarStyle(const std::string& text, int line);
    void SetArcBarStyle(const std::string& text, int line);
    void EndBlock();
    bool BeginGroup(const std::string& name, int line);
    void CreateGroup(int groupMode);
    void BeginSection(GroupSection section, const std::string& name);
    void EndGroup();
    void SyntaxError(int line);

    // The record of a kind, kept from block to block of the read.
    template <typename Record> Record& Get()
    {
        static const int kind = KindOfRecord(Record{});
        return std::get<Record>(m_records.at(kind));
    }

    // Keys several kinds share, set in the record of the block being read.
    void SetBorder(int value);
    void SetBackgroundMode(int value);
    void SetBitmap(const std::string& name);
    void SetBackgroundColour(COLORREF colour);
    void SetIndentation(int horz, int vert);
    void SetAlign(const std::string& text);
    void SetMarkerLength(int value);
    void SetRangeMax(int value);
    void SetCenter(int value);
    void SetRangeMin(int value);
    void SetSteps(int value);
    void SetScaleWidth(int value);
    void SetScaleColour(COLORREF colour);
    void SetScaleIndentation(int value);
    void SetScaleStyle(int value);
    void SetStartValue(int value);
    void SetLabels(const std::string& nameLabel, const std::string& unitLabel);
    void SetArcRadius(int value);
    void SetBarColours(int thick, COLORREF plus, COLORREF minus, COLORREF border);
    void SetBackgroundBarColour(COLORREF colour);

private:
    template <typename Set> void Apply(Set set);
    void Fail(const std::string& message, int line);
    // The block's record with its bitmap names joined with the template folder.
    ConningRecord ResolvedRecord() const;

    IConningLayoutTarget& m_target;
    std::string m_path;
    std::string m_errorText = "Composite parser - Unknown error!";
    std::map<int, ConningRecord> m_records;
    ConningWindowInterface m_window;
    int m_kind = 0;
    std::string m_name;
    ConningBlockHead m_head;
    std::vector<EVENT_DATA> m_events;
    FONT_DATA m_font;
    int m_group = 0;
    GroupSection m_section = GroupSection::Indicator;
};

// Reads the layout file at the path into the target; false with the error text set.
bool ReadConningLayout(const std::string& path, IConningLayoutTarget& target, std::string& errorText);
