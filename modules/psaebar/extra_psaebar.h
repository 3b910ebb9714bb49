#pragma once

#include "events/extra_dispatcher_data.h"

#include <cstdint>
#include <string>
#include <vector>

// One alarm text of "psaebar-config.txt": its number is the alarm address, the unit in the high 16
// bits and the alarm in the low 16 bits.
struct CExtraPsaebarRecord
{
    std::int32_t number = 0;
    std::string text;
};

// The alarm texts of one VDB, kept by its dispatcher under "PSAEBAR" and stored in its sources file as
// a block of 32-bit little-endian words: the record count, then per record its number, the length of
// its text and the text's bytes.
class CExtraPsaebar : public CExtraDispatcherData
{
public:
    static constexpr const char* kClassName = "CExtraPsaebar";

    std::string GetClassName() const override { return kClassName; }
    // Appends the records of the block in block order, as long as each lies whole inside the block.
    void SetData(const std::uint8_t* bytes, std::size_t count) override;
    std::vector<std::uint8_t> GetData() const override;

    // The text of the first record of the number; null when there is none.
    const std::string* FindText(std::int32_t number) const;

    std::vector<CExtraPsaebarRecord> records;
    // Whether the configuration file of the import scan was read or failed; not stored.
    bool loaded = false;
    bool failed = false;
};
