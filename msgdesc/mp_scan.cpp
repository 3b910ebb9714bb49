/*
 * Ties scan items to the fields they name, passes captured texts to those fields and prints the
 * items in description form. Resolve has to succeed before Extract or BindSources, which use the
 * field pointer unchecked. A capturing item stores its text as its value, and a virtual item later
 * gathers the values of its sources and has its field evaluate them.
 */
#include "msgdesc/mp_scan.h"

#include "core/text_utils.h"
#include "msgdesc/mp_text.h"
#include "msgdesc/mp_virtual.h"

#include <algorithm>

bool CMP_Scan_Separator::Print(const std::string& indent, std::string& out) const
{
    out += indent + "SEPARATOR\n";
    return true;
}

bool CMP_Scan_Field::Print(const std::string& indent, std::string& out) const
{
    out += indent + Word() + QuotedText(m_fieldName) + ")\n";
    return true;
}

bool CMP_Scan_Field::Resolve(const std::vector<std::unique_ptr<CMP_Field>>& fields)
{
    // The search runs once; a later build keeps the field found before. The pointer is not owned
    // and needs the field list's objects to stay alive.
    if (m_field == nullptr) {
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const auto& field) { return field->GetName() == m_fieldName; });
        m_field = it == fields.end() ? nullptr : it->get();
    }
    return m_field != nullptr;
}

void CMP_Scan_Field::Extract(const FieldEmission& emission, const char* text, const std::string& index,
                             std::size_t position)
{
    // The value is stored for the virtual items that read it later; the text must not be null.
    SetValue(text);
    m_field->EmitValue(emission, text, index, position);
}

bool CMP_Scan_Repeat::Print(const std::string& indent, std::string& out) const
{
    // Equal bounds print as one number: REPEAT[3] rather than REPEAT[3,3].
    if (m_least == m_greatest) {
        AppendFormat(out, "%sREPEAT[%d] {\n", indent.c_str(), m_least);
    } else {
        AppendFormat(out, "%sREPEAT[%d,%d] {\n", indent.c_str(), m_least, m_greatest);
    }
    if (m_separatorGiven) {
        out += indent + "   ITERATIONS SEPARATOR = " + CharacterForm(m_separator) + "\n";
    }
    for (const auto& item : m_items) {
        item->Print(indent + "   ", out);
    }
    out += indent + "}\n";
    return true;
}

bool CMP_Scan_Virtual::Print(const std::string& indent, std::string& out) const
{
    out += indent + "VIRTUAL(" + QuotedText(m_fieldName) + ")\n";
    return true;
}

bool CMP_Scan_Virtual::Resolve(const std::vector<std::unique_ptr<CMP_Field>>& fields)
{
    if (m_field == nullptr) {
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& field) {
            // The IsVirtual test is what permits the cast below, and it passes over an ordinary
            // field of the same name.
            return field->IsVirtual() && field->GetName() == m_fieldName;
        });
        m_field = it == fields.end() ? nullptr : static_cast<CMP_Virtual*>(it->get());
    }
    return m_field != nullptr;
}

namespace {

CMP_Scan_Field* FindSource(const std::vector<std::unique_ptr<CMP_Scan>>& scans, const std::string& name)
{
    for (const auto& scan : scans) {
        // Every capturing kind derives from CMP_Scan_Field, so this test must come before the
        // cast. Items not yet resolved are passed over.
        if (scan->IsCapturing()) {
            auto* item = static_cast<CMP_Scan_Field*>(scan.get());
            if (item->GetField() != nullptr && item->GetField()->GetName() == name) {
                return item;
            }
        }
    }
    return nullptr;
}

} // namespace

void CMP_Scan_Virtual::BindSources(const std::vector<std::unique_ptr<CMP_Scan>>& scans,
                                   const std::vector<std::unique_ptr<CMP_Scan>>* inner)
{
    for (const std::string& name : m_field->GetSources()) {
        // Inside a repeat, an item of the same repeat goes before a top-level one of the same
        // name.
        CMP_Scan_Field* source = inner != nullptr ? FindSource(*inner, name) : nullptr;
        source = source != nullptr ? source : FindSource(scans, name);
        // A name without a matching item is skipped without an error, so fewer values than names
        // can reach the field.
        if (source != nullptr) {
            m_sources.push_back(source);
        }
    }
}

void CMP_Scan_Virtual::Extract(const FieldEmission& emission, const std::string& index)
{
    std::vector<std::string> values;
    values.reserve(m_sources.size());
    for (CMP_Scan_Field* source : m_sources) {
        values.push_back(source->GetValue());
    }
    // The values go in the order the sources were bound. A computed value has no place of its own
    // in the sentence, hence kNoPosition.
    m_field->Evaluate(emission, index, values, kNoPosition);
}
