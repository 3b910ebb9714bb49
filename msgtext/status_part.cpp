/*
 * Appends the status part of a message to the text in the print context. BuildStatusString takes
 * the status code at the info offset, looks up its text and chooses a layout for the bytes that
 * follow. Countdowns, weekday masks and guard names have helpers that append to the same text or
 * return a piece of it. The result is 1, except for a security-guard status with an unknown
 * sub-code, which gives -1 and appends nothing.
 */
#include "msgtext/message.h"

namespace quendel {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Minutes left of the countdown that began at the reference time of day and lasts hours:minutes.
int RemainingMinutes(const Settings& settings, int hours, int minutes)
{
    const LocalTime now = settings.clock();
    const int nowMinutes = now.hour * 60 + now.minute;
    const int start = settings.referenceHour * 60 + settings.referenceMinute;
    int elapsed = nowMinutes - start;
    // A start later than now means the countdown began yesterday. From 23:30 to 00:10 is 10 - 1410
    // + 1440 = 40 minutes, which leaves 20 of an hour.
    if (start > nowMinutes) {
        elapsed += kMinutesPerDay;
    }
    const int duration = hours * 60 + minutes;
    // A countdown that has run out still shows one minute, never zero or less.
    return elapsed < duration ? duration - elapsed : 1;
}

// Bits 0 to 6 of days are Monday to Sunday.
void Weekdays(const PrintContext& c, std::uint8_t days)
{
    const char language = c.settings.language;
    if (days == 127) {
        AppendFormat(c.text, "%s ", Word(language, 40));
        return;
    }
    AppendFormat(c.text, "%s", Word(language, 41));
    for (int day = 0; day < 7; ++day) {
        const char* name = Text(language, TextGroup::D, static_cast<std::uint8_t>(day + 1));
        // A day that is not set leaves a dot, so each letter keeps its place: days = 5 gives the
        // first letters of Monday and Wednesday with a dot between them and four after. The D
        // texts count from 1, hence day + 1.
        c.text.push_back((days & (1 << day)) != 0 ? name[0] : '.');
    }
    c.text.push_back(' ');
}

// The guard's 12-character name that a security-guard status carries.
std::string GuardText(const PrintContext& c)
{
    std::string name;
    // Bytes 3 to 14 after the status code; a shorter name ends at its first zero byte.
    for (std::size_t k = 3; k < 15; ++k) {
        const char ch = static_cast<char>(c.message[c.info + k]);
        if (ch == '\0') {
            break;
        }
        name.push_back(ch);
    }
    return name;
}

int SecurityGuard(const PrintContext& c)
{
    const char language = c.settings.language;
    switch (c.message[c.info + 1]) {
    case 1:
        AppendFormat(c.text, "%s %s ", Word(language, 57), GuardText(c).c_str());
        return 1;
    case 2:
        AppendFormat(c.text, "%s %s ", Word(language, 58), GuardText(c).c_str());
        return 1;
    case 3:
        AppendFormat(c.text, "%s ", Word(language, 59));
        return 1;
    case 4:
        AppendFormat(c.text, "%s %s ", Word(language, 60), GuardText(c).c_str());
        return 1;
    default:
        return -1;
    }
}

} // namespace

int BuildStatusString(const PrintContext& c)
{
    const Settings& settings = c.settings;
    const char language = settings.language;
    // p(k) is the k-th byte after the status code, widened to int as the %i formats need.
    const auto p = [&c](std::size_t k) -> int { return c.message[c.info + k]; };
    const std::uint8_t s = c.message[c.info];
    const char* b = Text(language, TextGroup::B, s);
    switch (s) {
    case 95:
    case 120:
        // Installation 1 prints the duration just as the message carries it; any other value
        // prints what is left. With 01:30 in the message and 40 minutes gone, that is 00:50.
        if (settings.installation == 1) {
            AppendFormat(c.text, "%s (%s %02i:%02i) ", b, Word(language, 39), p(3), p(4));
        } else {
            const int remaining = RemainingMinutes(settings, p(3), p(4));
            AppendFormat(c.text, "%s (%s %02i:%02i) ", b, Word(language, 55), remaining / 60, remaining % 60);
        }
        return 1;
    case 101:
        AppendFormat(c.text, "%s %i.%i ", b, p(1), p(2));
        return 1;
    case 105:
    case 106:
    case 107:
    case 116:
        AppendFormat(c.text, "%s %i ", Word(language, 20), p(1));
        // Values 0 to 3 pick words 35 to 38; with a higher one only the number is printed.
        if (p(2) <= 3) {
            AppendFormat(c.text, "%s", Word(language, static_cast<std::uint8_t>(35 + p(2))));
        }
        return 1;
    case 108:
        AppendFormat(c.text, "%s %i %i %i %i ", b, p(1), p(2), p(3), p(4));
        return 1;
    case 109:
    case 182:
    case 183:
        AppendFormat(c.text, "%s %i ", b, p(1));
        return 1;
    case 121:
    case 122:
        // The weekday mask comes before the four time bytes in the message but is printed after
        // them.
        AppendFormat(c.text, "%s %02i:%02i - %02i:%02i ", b, p(2), p(3), p(4), p(5));
        Weekdays(c, static_cast<std::uint8_t>(p(1)));
        return 1;
    case 124:
        AppendFormat(c.text, "%s (%s %02i:%02i) ", b, Word(language, 39), p(3), p(4));
        return 1;
    case 125:
        // No space follows this text, unlike in the default case.
        AppendFormat(c.text, "%s", b);
        return 1;
    case 165:
        return SecurityGuard(c);
    case 181:
    case 190:
        AppendFormat(c.text, "%s %i %i ", b, p(1), p(2));
        return 1;
    case 191:
    case 192:
        AppendFormat(c.text, "%s %i %i %i ", b, p(1), p(2), p(3));
        return 1;
    case 203:
    case 204:
    case 205:
    case 206:
        AppendFormat(c.text, "%s", b);
        // Each of the 13 bytes brings its own leading space, so one space after the loop ends the
        // list.
        for (std::size_t k = 1; k <= 13; ++k) {
            AppendFormat(c.text, " %i", p(k));
        }
        c.text.push_back(' ');
        return 1;
    default:
        AppendFormat(c.text, "%s ", b);
        return 1;
    }
}

} // namespace quendel
