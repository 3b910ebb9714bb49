#include "msgdesc/mp_message.h"

#include "events/event.h"
#include "msgdesc/mp_text.h"
#include "msgdesc/pcre_pattern.h"

#include <cstring>

namespace {

const char* const kClassWords[] = {"BASE", "FULL", "PROPRIETARY", "EXCLAM"};

const char* ClassWord(int nmeaClass)
{
    return nmeaClass >= NMEA_CLASS_BASE && nmeaClass <= NMEA_CLASS_EXCLAM ? kClassWords[nmeaClass - 1]
                                                                          : "BASE";
}

void AppendClosings(std::string& body, int count)
{
    for (int i = 0; i < count; ++i) {
        body += ")?";
    }
}

// The captures of one match, freed with it.
class CSubstrings
{
public:
    explicit CSubstrings(PCRE2_UCHAR** list) : m_list(list) {}
    ~CSubstrings() { pcre2_substring_list_free(const_cast<PCRE2_SPTR*>(m_list)); }
    CSubstrings(const CSubstrings&) = delete;
    CSubstrings& operator=(const CSubstrings&) = delete;

    explicit operator bool() const { return m_list != nullptr; }
    const char* operator[](int group) const { return reinterpret_cast<const char*>(m_list[group]); }

private:
    PCRE2_UCHAR** m_list;
};

// The walks of one match over the scan items, one capture per capturing item, until the captures of
// the groups that took part are used up.
class CMatchWalk
{
public:
    CMatchWalk(const CSubstrings& captures, int groups, CFieldValueList& values)
        : m_captures(captures), m_groups(groups), m_values(values)
    {}

    // The value list and the index text: every top-level INDEX value, joined by "~".
    std::string CollectValues(const std::vector<std::unique_ptr<CMP_Scan>>& scans)
    {
        std::string index;
        int capture = 0;
        for (const auto& item : scans) {
            if (capture >= m_groups) {
                break;
            }
            if (item->GetKind() == CMP_Scan::kRepeat) {
                const auto& repeat = static_cast<const CMP_Scan_Repeat&>(*item);
                for (int turn = 0; turn < repeat.GetGreatest() && capture < m_groups; ++turn) {
                    for (const auto& inner : repeat.GetItems()) {
                        if (inner->IsCapturing() && capture < m_groups) {
                            Add(*inner, ++capture);
                        }
                    }
                }
            } else if (item->IsCapturing()) {
                Add(*item, ++capture);
                if (item->GetKind() == CMP_Scan::kIndex) {
                    index += index.empty() ? "" : "~";
                    index += m_captures[capture];
                }
            }
        }
        return index;
    }

    // The events of the fields, top-level fields under the index text, those of a repeat under the
    // index of their turn.
    void Emit(const FieldEmission& emission, const std::vector<std::unique_ptr<CMP_Scan>>& scans,
              const std::string& index)
    {
        for (const auto& item : scans) {
            if (m_capture >= m_groups) {
                break;
            }
            if (item->GetKind() == CMP_Scan::kRepeat) {
                EmitRepeat(emission, static_cast<const CMP_Scan_Repeat&>(*item), index);
            } else {
                EmitItem(emission, *item, index);
            }
        }
    }

private:
    void Add(CMP_Scan& item, int capture)
    {
        auto& field = static_cast<CMP_Scan_Field&>(item);
        m_values.push_back({&item, field.GetField(), m_captures[capture]});
    }

    void EmitItem(const FieldEmission& emission, CMP_Scan& item, const std::string& index)
    {
        if (!item.IsCapturing()) {
            return;
        }
        const char* text = m_captures[++m_capture];
        const std::size_t position = m_position++;
        switch (item.GetKind()) {
        case CMP_Scan::kField:
        case CMP_Scan::kBitField:
            if (*text != '\0') {
                static_cast<CMP_Scan_Field&>(item).Extract(emission, text, index, position);
            }
            break;
        case CMP_Scan::kIndex:
            item.SetValue(text);
            break;
        default:
            break;
        }
    }

    void EmitRepeat(const FieldEmission& emission, const CMP_Scan_Repeat& repeat, const std::string& index)
    {
        for (int turn = 0; turn < repeat.GetGreatest() && m_capture < m_groups; ++turn) {
            std::string turnIndex = TurnIndex(repeat);
            if (turnIndex.empty()) {
                turnIndex = std::to_string(turn);
            }
            if (!index.empty()) {
                turnIndex = index + "~" + turnIndex;
            }
            for (const auto& inner : repeat.GetItems()) {
                if (m_capture >= m_groups) {
                    break;
                }
                EmitItem(emission, *inner, turnIndex);
            }
        }
    }

    // The INDEX values of the coming turn, read ahead without taking their captures.
    std::string TurnIndex(const CMP_Scan_Repeat& repeat) const
    {
        std::string index;
        int capture = m_capture;
        for (const auto& inner : repeat.GetItems()) {
            if (!inner->IsCapturing()) {
                continue;
            }
            if (capture >= m_groups) {
                break;
            }
            ++capture;
            if (inner->GetKind() == CMP_Scan::kIndex) {
                index += index.empty() ? "" : "~";
                index += m_captures[capture];
            }
        }
        return index;
    }

    const CSubstrings& m_captures;
    const int m_groups;
    CFieldValueList& m_values;
    int m_capture = 0;
    std::size_t m_position = 0;
};

} // namespace

CMP_Message::CMP_Message() = default;

CMP_Message::~CMP_Message() = default;

bool CMP_Message::HasPattern() const
{
    return m_compiled != nullptr && m_compiled->IsCompiled();
}

const std::string& CMP_Message::GetCompileError() const
{
    static const std::string none;
    return m_compiled ? m_compiled->GetError() : none;
}

bool CMP_Message::BuildPattern()
{
    m_compiled.reset();
    m_virtuals.clear();
    m_pattern.clear();
    std::string body;
    if (m_scans.empty() || !BuildBody(body)) {
        return false;
    }
    switch (m_nmeaClass) {
    case NMEA_CLASS_EXCLAM:
        m_pattern = "^\\!" + m_nmeaId + "," + body + ".*$";
        break;
    case NMEA_CLASS_FULL:
    case NMEA_CLASS_PROPRIETARY:
        m_pattern = "^" + m_nmeaId + "," + body + ".*$";
        break;
    default:
        m_pattern = "^.." + m_nmeaId + "," + body + ".*$";
        break;
    }
    m_compiled = std::make_unique<CPcrePattern>();
    if (!m_compiled->Compile(m_pattern)) {
        return false;
    }
    return true;
}

bool CMP_Message::BuildBody(std::string& body)
{
    int open = 0;
    for (const auto& item : m_scans) {
        switch (item->GetKind()) {
        case CMP_Scan::kSeparator:
            body += "(?:" + PatternLiteral(m_separator);
            ++open;
            break;
        case CMP_Scan::kVirtual:
            if (!AddVirtual(*item, nullptr)) {
                return false;
            }
            break;
        case CMP_Scan::kRepeat:
            if (!AppendRepeat(static_cast<CMP_Scan_Repeat&>(*item), body)) {
                return false;
            }
            break;
        default:
            body += "(?:";
            ++open;
            if (!AppendCapture(*item, body)) {
                return false;
            }
            break;
        }
    }
    AppendClosings(body, open);
    return true;
}

bool CMP_Message::AppendCapture(CMP_Scan& item, std::string& body) const
{
    auto& capturing = static_cast<CMP_Scan_Field&>(item);
    if (!capturing.Resolve(m_fields)) {
        return false;
    }
    const CMP_Field& field = *capturing.GetField();
    std::string fragment;
    field.AppendPattern(fragment);
    body += field.GetEmptyAction() == ACTION_ERROR ? "(" + fragment + ")" : "((?:" + fragment + ")?)";
    return true;
}

bool CMP_Message::AddVirtual(CMP_Scan& item, const std::vector<std::unique_ptr<CMP_Scan>>* inner)
{
    auto& computed = static_cast<CMP_Scan_Virtual&>(item);
    if (!computed.Resolve(m_fields)) {
        return false;
    }
    m_virtuals.push_back(&computed);
    computed.BindSources(m_scans, inner);
    return true;
}

bool CMP_Message::AppendRepeat(CMP_Scan_Repeat& repeat, std::string& body)
{
    const int turns = repeat.GetGreatest();
    // Each turn nests one group deeper; more than the compiler takes is refused before it is built.
    if (turns > int(CPcrePattern::kNestLimit)) {
        return false;
    }
    for (int turn = 0; turn < turns; ++turn) {
        body += "(?:";
        if (repeat.HasIterationsSeparator() && turn != 0) {
            body += PatternLiteral(repeat.GetIterationsSeparator());
        }
        for (const auto& inner : repeat.GetItems()) {
            if (inner->GetKind() == CMP_Scan::kSeparator) {
                body += PatternLiteral(m_separator);
            } else if (inner->GetKind() == CMP_Scan::kVirtual) {
                if (!AddVirtual(*inner, &repeat.GetItems())) {
                    return false;
                }
            } else if (!AppendCapture(*inner, body)) {
                return false;
            }
        }
    }
    AppendClosings(body, std::max(turns, 0));
    return true;
}

bool CMP_Message::Match(CEvent* event, CEventQueue& queue, CDispatcher* dispatcher)
{
    const char* subject = event->GetData();
    if (!HasPattern() || subject == nullptr) {
        return false;
    }
    const int result = m_compiled->Match(subject, std::strlen(subject));
    if (result <= 0) {
        return false;
    }
    const CSubstrings captures(m_compiled->GetSubstrings());
    if (!captures) {
        return false;
    }
    m_values.clear();
    CMatchWalk walk(captures, result - 1, m_values);
    const std::string index = walk.CollectValues(m_scans);
    const FieldEmission emission{queue, event, dispatcher, m_values};
    walk.Emit(emission, m_scans, index);
    for (CMP_Scan_Virtual* computed : m_virtuals) {
        computed->Extract(emission, index);
    }
    m_values.clear();
    return true;
}

bool CMP_Message::Print(const std::string& indent, std::string& out) const
{
    out += indent + "MESSAGE {\n";
    out += indent + "   NMEA CLASS = " + ClassWord(m_nmeaClass) + "\n";
    out += indent + "   NMEA ID = " + QuotedText(m_nmeaId) + "\n";
    if (!m_id.empty()) {
        out += indent + "   ID = " + QuotedText(m_id) + "\n";
    }
    out += indent + "   SEPARATOR = " + CharacterForm(m_separator) + "\n";
    out += indent + "   DESCRIPTION = " + QuotedText(m_description) + "\n";
    out += indent + "   CHANNEL = " + QuotedText(m_channel) + "\n";
    if (!m_fields.empty()) {
        out += indent + "   FIELDS {\n";
        for (const auto& field : m_fields) {
            field->Print(indent + "      ", out);
        }
        out += indent + "   }\n";
    }
    if (!m_scans.empty()) {
        out += indent + "   SCAN {\n";
        for (const auto& item : m_scans) {
            item->Print(indent + "      ", out);
        }
        out += indent + "   }\n";
    }
    out += indent + "}\n";
    return true;
}
