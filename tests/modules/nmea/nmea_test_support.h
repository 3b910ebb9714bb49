#pragma once

#include <string>

// A parser's result and record for one sentence, parsed from a scratch copy as the modules do.
template <class R> struct NmeaParsed
{
    int result;
    R data;
};

template <class R> NmeaParsed<R> ParseLine(int (*parser)(char*, R&), std::string sentence)
{
    NmeaParsed<R> parsed{};
    parsed.result = parser(sentence.data(), parsed.data);
    return parsed;
}
