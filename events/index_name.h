#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// An event's index name, read as a string. Most events have none: an empty name is one null pointer,
// and a name's bytes come from the block pool as the event's own do.
class CIndexName
{
public:
    CIndexName() = default;
    CIndexName(const CIndexName& other)
    {
        if (!other.empty()) {
            assign(other.view());
        }
    }
    CIndexName(CIndexName&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    CIndexName& operator=(const CIndexName& other)
    {
        if (!empty() || !other.empty()) {
            assign(other.view());
        }
        return *this;
    }
    CIndexName& operator=(CIndexName&& other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    CIndexName& operator=(std::string_view name)
    {
        assign(name);
        return *this;
    }
    ~CIndexName()
    {
        if (!empty()) {
            clear();
        }
    }

    // The name may be a part of this one.
    void assign(std::string_view name);
    void assign(const char* first, const char* last)
    {
        assign(std::string_view(first, std::size_t(last - first)));
    }
    void clear();

    bool empty() const { return m_block == nullptr; }
    std::size_t size() const
    {
        std::uint32_t size = 0;
        if (m_block != nullptr) {
            std::memcpy(&size, m_block, sizeof size);
        }
        return size;
    }
    // Always NUL-terminated.
    const char* c_str() const { return m_block != nullptr ? m_block + kHeader : ""; }
    std::string_view view() const { return {c_str(), size()}; }
    operator std::string_view() const { return view(); }

    friend bool operator==(const CIndexName& name, std::string_view other) { return name.view() == other; }
    friend std::string operator+(std::string text, const CIndexName& name)
    {
        return text.append(name.view());
    }
    friend std::string operator+(const CIndexName& name, std::string_view text)
    {
        return std::string(name.view()).append(text);
    }

private:
    static constexpr std::size_t kHeader = sizeof(std::uint32_t);

    char* m_block = nullptr; // the size, the bytes and a NUL; null when empty
};
