#include "modules/psaebar/extra_psaebar.h"

#include <algorithm>

namespace {

void PutWord(std::vector<std::uint8_t>& block, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        block.push_back(std::uint8_t(value >> shift));
    }
}

// The word at the offset, when it lies whole before `end`.
bool GetWord(const std::uint8_t* bytes, std::size_t end, std::size_t& offset, std::uint32_t& value)
{
    if (end - offset < 4) {
        return false;
    }
    value = std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
            std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
    offset += 4;
    return true;
}

} // namespace

void CExtraPsaebar::SetData(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t offset = 0;
    std::uint32_t records = 0;
    if (bytes == nullptr || !GetWord(bytes, count, offset, records)) {
        return;
    }
    for (std::uint32_t k = 0; k < records; ++k) {
        std::uint32_t number = 0;
        std::uint32_t length = 0;
        if (!GetWord(bytes, count, offset, number) || !GetWord(bytes, count, offset, length) ||
            length > count - offset) {
            return;
        }
        const auto* text = reinterpret_cast<const char*>(bytes + offset);
        this->records.push_back({std::int32_t(number), std::string(text, length)});
        offset += length;
    }
}

std::vector<std::uint8_t> CExtraPsaebar::GetData() const
{
    std::vector<std::uint8_t> block;
    PutWord(block, std::uint32_t(records.size()));
    for (const CExtraPsaebarRecord& record : records) {
        PutWord(block, std::uint32_t(record.number));
        PutWord(block, std::uint32_t(record.text.size()));
        block.insert(block.end(), record.text.begin(), record.text.end());
    }
    return block;
}

const std::string* CExtraPsaebar::FindText(std::int32_t number) const
{
    const auto it = std::find_if(records.begin(), records.end(),
                                 [number](const CExtraPsaebarRecord& r) { return r.number == number; });
    return it == records.end() ? nullptr : &it->text;
}
