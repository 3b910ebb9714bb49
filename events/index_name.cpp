/*
 * Stores a name in one pool block: size, bytes, NUL. "AB" takes 4 + 2 + 1 = 7 bytes.
 */
#include "events/index_name.h"

#include "events/block_pool.h"

#include <stdexcept>

void CIndexName::assign(std::string_view name)
{
    char* block = nullptr;
    if (!name.empty()) {
        if (name.size() > UINT32_MAX) {
            throw std::length_error("index name too long");
        }
        const auto size = std::uint32_t(name.size());
        block = static_cast<char*>(TakeBlock(kHeader + size + 1));
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + kHeader, name.data(), size);
        block[kHeader + size] = '\0';
    }
    // Released only after copying, since the new name may lie inside the old block.
    clear();
    m_block = block;
}

void CIndexName::clear()
{
    if (m_block != nullptr) {
        // The size must be read before m_block is reset.
        GiveBlock(m_block, kHeader + size() + 1);
        m_block = nullptr;
    }
}
