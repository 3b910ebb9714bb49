/*
 * Converts a configured object to the flat byte block that its event source keeps, and back.
 * NewPxovqObject appends the texts first and then fills in the fixed words, which hold the sizes
 * and positions found on the way; ReadPxovqObject takes the same offsets in reverse. The two must
 * change together, and a changed offset would misread blocks that are already stored.
 */
#include "modules/pxovq/pxovq_object.h"

#include <algorithm>

namespace {

// Sixteen words of four bytes; the name's size is word 11, at byte 44, and the text positions
// start with word 12, at byte 48.
constexpr std::size_t kTexts = 64;
constexpr std::size_t kNameSize = 44;
constexpr std::size_t kTextPositions = 48; // active, deactive, object and supplementary text

void PutWord(std::vector<std::uint8_t>& block, std::size_t offset, std::int32_t value)
{
    for (std::size_t k = 0; k < 4; ++k) {
        // Shifting the unsigned value fixes the byte order whatever the machine: 0x0400 is stored
        // as 00 04 00 00.
        block[offset + k] = std::uint8_t(std::uint32_t(value) >> (8 * k));
    }
}

std::int32_t GetWord(const std::vector<std::uint8_t>& block, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The byte is widened first, as a shift by 24 could otherwise reach the sign bit of an
        // int.
        value |= std::uint32_t(block[offset + k]) << (8 * k);
    }
    return std::int32_t(value);
}

std::string GetText(const std::vector<std::uint8_t>& block, std::int32_t field, std::size_t position)
{
    const std::size_t at = kTexts + position;
    // A zero field marks an absent text. That is unambiguous for the four later texts, because the
    // name and its zero take at least one byte before them.
    if (field == 0 || at >= block.size()) {
        return {};
    }
    const auto begin = block.begin() + std::ptrdiff_t(at);
    const auto end = std::find(begin, block.end(), std::uint8_t(0));
    // A text without its closing zero is dropped whole, not returned in part.
    return end == block.end() ? std::string() : std::string(begin, end);
}

} // namespace

std::vector<std::uint8_t> NewPxovqObject(const PXOVQ_OBJECT& o)
{
    const std::string* texts[] = {&o.objectName, &o.activeText, &o.deactiveText, &o.objectText, &o.supplText};
    std::vector<std::uint8_t> block(kTexts);
    std::int32_t positions[5] = {};
    for (std::size_t k = 0; k < 5; ++k) {
        // With the name "D7" and its zero, the active text gets position 3, which is byte 67 of
        // the block.
        positions[k] = std::int32_t(block.size() - kTexts);
        block.insert(block.end(), texts[k]->begin(), texts[k]->end());
        block.push_back(0);
    }
    const std::int32_t words[] = {std::int32_t(block.size()),
                                  o.address.central,
                                  o.address.loop,
                                  o.address.section,
                                  o.address.address,
                                  o.address.subAddress,
                                  o.activeMask,
                                  o.deactiveMask,
                                  o.activeState,
                                  o.deactiveState,
                                  o.objectType,
                                  std::int32_t(o.objectName.size() + 1),
                                  positions[1],
                                  positions[2],
                                  positions[3],
                                  positions[4]};
    for (std::size_t k = 0; k < std::size(words); ++k) {
        PutWord(block, 4 * k, words[k]);
    }
    return block;
}

std::optional<PXOVQ_OBJECT> ReadPxovqObject(const std::vector<std::uint8_t>& block)
{
    // This one test covers the GetWord calls below, which do not check their offsets.
    if (block.size() < kTexts) {
        return std::nullopt;
    }
    PXOVQ_OBJECT o;
    o.address = {GetWord(block, 4), GetWord(block, 8), GetWord(block, 12), GetWord(block, 16),
                 GetWord(block, 20)};
    o.activeMask = GetWord(block, 24);
    o.deactiveMask = GetWord(block, 28);
    o.activeState = GetWord(block, 32);
    o.deactiveState = GetWord(block, 36);
    o.objectType = GetWord(block, 40);
    // The name starts at position 0, so its size word serves just to tell whether it is there.
    o.objectName = GetText(block, GetWord(block, kNameSize), 0);
    std::string* texts[] = {&o.activeText, &o.deactiveText, &o.objectText, &o.supplText};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::int32_t position = GetWord(block, kTextPositions + 4 * k);
        *texts[k] = GetText(block, position, std::uint32_t(position));
    }
    return o;
}
