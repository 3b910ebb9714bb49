/*
 * Joins the source values in order, passes the joined text through the rules and sets it as the
 * string value of the field's event.
 */
#include "msgdesc/mp_virtual.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

int CMP_Concat::GetValueKind() const
{
    return VALUE_STR;
}

bool CMP_Concat::Evaluate(const FieldEmission& emission, const std::string& index,
                          const std::vector<std::string>& sources, std::size_t position) const
{
    CEvent* event = MakeFieldEvent(emission, index, position);
    std::string joined;
    for (const std::string& source : sources) {
        joined += source;
    }
    // The rules see the joined text: with sources "A" and "B", a rule from "AB" applies and one
    // from "A" does not.
    event->SetValueString(m_rules.Apply(joined).c_str());
    return true;
}

void CMP_Concat::PrintOwn(const std::string& indent, std::string& out) const
{
    out += indent + "FIELDS = { ";
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        out += (i == 0 ? "" : ", ") + QuotedText(m_sources[i]);
    }
    out += "}\n";
    m_rules.Print(indent, out);
}
