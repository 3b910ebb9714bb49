/*
 * Appends the closing part of a fault message: the words for the code at c.info and, for some
 * codes, the detail bytes behind it. All reads go through CMessage, so a missing detail byte
 * counts as 0 here and BuildString refuses the text afterwards.
 */
#include "msgtext/gas_detector.h"
#include "msgtext/message.h"

namespace quendel {

int BuildFaultString(const PrintContext& c)
{
    const char language = c.settings.language;
    const auto p = [&c](std::size_t k) -> std::uint8_t { return c.message[c.info + k]; };
    const std::uint8_t f = c.message[c.info];
    const char* text = Text(language, TextGroup::C, f);
    switch (f) {
    case 11:
    case 12: {
        const bool known = p(1) <= 10;
        AppendFormat(c.text, "%s %s ", text, Text(language, TextGroup::H, known ? p(1) : 0));
        return known ? 1 : -1;
    }
    case 13: {
        const bool known = p(1) <= 5;
        AppendFormat(c.text, "%s %s ", text, Text(language, TextGroup::G, known ? p(1) : 0));
        return known ? 1 : -1;
    }
    case 62:
        AppendFormat(c.text, "%s (%02X%02X) ", text, p(1), p(2));
        return 1;
    case 97: {
        const MessageClass cls = AskMeMsgType(c.message);
        std::string fault;
        // The class value places the detector type byte: a zone is 4, so object 171 has it at byte
        // 7, where MSG_D_SecGasDet reads it too. Changing the MessageClass values would move this
        // read.
        if (cls == MSG_TYPE_UNKNOWN || GasFaultText(c.message[cls + 3], p(1), language, fault) != 1) {
            return -1;
        }
        c.text += fault;
        return 1;
    }
    default: {
        // With no room left the standard text is appended all the same, and BuildString then
        // refuses the length.
        const int room = c.Room();
        if (room > 0) {
            // An override longer than the room is not read, as the registry refused it.
            const std::string override = FaultTextOverride(f);
            if (!override.empty() && static_cast<int>(override.size()) < room) {
                c.text += override;
                return 1;
            }
        }
        AppendFormat(c.text, "%s ", text);
        return 1;
    }
    }
}

} // namespace quendel
