/*
 * Writes one row of the VDB list as a line of text and reads such a line back. Both directions
 * keep the fields in array order, and the writer passes each value through QuoteSafe, so that the
 * parser meets the closing quote where the writer put it.
 */
#include "demomaker/demo_db_file.h"

#include "core/text_utils.h"
#include "events/src_text.h"

std::string DemoDbLine(const DemoDbFields& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "\"" : ",\"") + QuoteSafe(field) + '"';
    }
    return line + "\n";
}

std::optional<DemoDbFields> ParseDemoDbLine(std::string_view line)
{
    DemoDbFields fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = line.find(',', start);
        const std::size_t quote =
            i > 0 ? line.find('"', start) : (line.starts_with('"') ? 0 : std::string_view::npos);
        std::size_t end = comma;
        // A search without a hit gives npos, the largest value, so a quote counts as nearer than a
        // comma that is not there.
        if (quote < comma) {
            const std::size_t close = line.find('"', quote + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            fields[i] = line.substr(quote + 1, close - quote - 1);
            end = line.find(',', close + 1);
        } else {
            std::string plain(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
            fields[i] = TrimString(plain);
        }
        if (end == std::string_view::npos && i + 1 < fields.size()) {
            return std::nullopt;
        }
        // After the sixth field end may be npos and start wraps to 0, but the loop is over by
        // then.
        start = end + 1;
    }
    if (fields[0].empty() || fields[1].empty() || fields[3].empty()) {
        return std::nullopt;
    }
    return fields;
}
