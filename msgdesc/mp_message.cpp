/*
 * Turns a message's scan list into one regular expression, matches event sentences against it and
 * dumps the message back as description text. BuildPattern drops the previous result, lets
 * BuildBody tie the scan items to their fields and append their parts, then puts a start before
 * the body that depends on the sentence class. Match leaves matching and emitting to a
 * CDescribedMatch. Fields and scan items must be added before the build, since later ones are not
 * in the expression until it is built again.
 */
#include "msgdesc/mp_message.h"

#include "events/event.h"
#include "msgdesc/described_match.h"
#include "msgdesc/mp_text.h"
#include "msgdesc/pcre_pattern.h"

#include <algorithm>

namespace {

const char* const kClassWords[] = {"BASE", "FULL", "PROPRIETARY", "EXCLAM"};

const char* ClassWord(int nmeaClass)
{
    // The classes count from 1 and the words from 0. A value out of range prints as BASE, just as
    // BuildPattern treats it.
    return nmeaClass >= NMEA_CLASS_BASE && nmeaClass <= NMEA_CLASS_EXCLAM ? kClassWords[nmeaClass - 1]
                                                                          : "BASE";
}

void AppendClosings(std::string& body, int count)
{
    for (int i = 0; i < count; ++i) {
        body += ")?";
    }
}

} // namespace

// Both are defined here because CPcrePattern is only declared in the header, and the unique_ptr
// needs the full type to delete it.
CMP_Message::CMP_Message() = default;

CMP_Message::~CMP_Message() = default;

bool CMP_Message::HasPattern() const
{
    return m_compiled != nullptr && m_compiled->IsCompiled();
}

const std::string& CMP_Message::GetCompileError() const
{
    // Static, so that the returned reference stays valid when there is no expression.
    static const std::string none;
    return m_compiled ? m_compiled->GetError() : none;
}

bool CMP_Message::BuildPattern()
{
    // The old state goes first, so a failed build leaves no earlier expression in use.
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
        // The two dots take a two-character prefix of any kind: an id of "GGA" accepts "GPGGA,".
        m_pattern = "^.." + m_nmeaId + "," + body + ".*$";
        break;
    }
    // The object is kept when compiling fails: HasPattern then answers false and GetCompileError
    // still has the text.
    m_compiled = std::make_unique<CPcrePattern>();
    return m_compiled->Compile(m_pattern);
}

// Separators and captures each open a group that is closed, as optional, only at the end. FIELD a,
// SEPARATOR, FIELD b gives "(?:(A)(?:,(?:(B))?)?)?", so a sentence that ends early still fills the
// groups before the break.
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
    // With ACTION_ERROR the field's own pattern must match; otherwise the group may also capture
    // an empty text, so the items behind an empty field are still reached.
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
    // Needs the field found by Resolve, whose source names it looks up.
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
    // Two turns of X with ';' between them give "(?:X(?:;X)?)?"; the groups are closed here, so
    // items after the repeat do not depend on its turns.
    for (int turn = 0; turn < turns; ++turn) {
        body += "(?:";
        if (repeat.HasIterationsSeparator() && turn != 0) {
            body += PatternLiteral(repeat.GetIterationsSeparator());
        }
        for (const auto& inner : repeat.GetItems()) {
            if (inner->GetKind() == CMP_Scan::kSeparator) {
                // No group of its own here: a turn matches as a whole or not at all.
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
    const char* sentence = event->GetData();
    if (sentence == nullptr) {
        return false;
    }
    CDescribedMatch match(*this, sentence);
    if (!match.IsMatched()) {
        return false;
    }
    match.Emit(queue, event, dispatcher);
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
