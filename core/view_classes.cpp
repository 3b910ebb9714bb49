/*
 * Keeps the table of data-window kinds and a separate map of the factories that make their
 * windows. The two meet only by key: CreateView takes a row index, reads the row's key and looks
 * the factory up. A factory may therefore be set before or after its row is registered. Rows are
 * only ever appended, so an index once given out stays good.
 */
#include "core/view_classes.h"

#include <algorithm>

// Each id must equal the row's position, because RegisterViewClass returns an id where the other
// methods take an index.
CViewClasses::CViewClasses()
{
    // The "NULL" row keeps id 0, so a later row keyed "NULL" is appended rather than matched.
    m_rows = {
        {0, "NULL", "NULL", true, VIEW_KIND_TEXT, true},
        {1, "PICTURE", "Picture", false, VIEW_KIND_PICTURE, false},
        {2, "GRAPH", "Graph", true, VIEW_KIND_GRAPH, true},
        {3, "SWITCH", "Switches", false, VIEW_KIND_SWITCH, false},
        {4, "TEXT", "Text", true, VIEW_KIND_TEXT, true},
        {5, "STRINGS", "Strings view", false, VIEW_KIND_VALUE, false},
        {6, "VALUES", "Value view", false, VIEW_KIND_VALUE, false},
        {7, "MESSAGES", "Messages", true, VIEW_KIND_TEXT, true},
        {8, "EXTRA", "Value & switch view", false, VIEW_KIND_VALUE, false},
        {9, "MULTY_G", "Multy channels graph view", true, VIEW_KIND_MULTI_GRAPH, true},
        {10, "DIGITEX", "Digital data view", false, VIEW_KIND_VALUE, false},
        {11, "DIGIT", "Digit", false, VIEW_KIND_VALUE, false},
        {12, "CONNING", "Composite display", false, VIEW_KIND_CONNING, false},
    };
}

int CViewClasses::RegisterViewClass(const VIEW_CLASS_INFO& row)
{
    if (row.id != 0) {
        return 0;
    }
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const VIEW_CLASS_INFO& r) { return r.id != 0 && r.key == row.key; });
    if (it != m_rows.end()) {
        return it->id;
    }
    m_rows.push_back(row);
    // The row is already in, so the count less one is its position: the first row added to the 13
    // built-in ones gets 13.
    m_rows.back().id = GetCount() - 1;
    return m_rows.back().id;
}

bool CViewClasses::CreateView(CChannel* channel, int rowIndex, QWidget* parent, QWidget*& window) const
{
    // Cleared first, so the caller never keeps an old pointer when no factory is found.
    window = nullptr;
    const auto it = m_factories.find(m_rows[size_t(rowIndex)].key);
    if (it == m_factories.end() || !it->second) {
        return false;
    }
    window = it->second(channel, rowIndex, parent);
    return window != nullptr;
}

void CViewClasses::SetViewFactory(const std::string& key, ViewFactory factory)
{
    // A second factory for the same key replaces the first; an empty one makes the key count as
    // having none.
    m_factories[key] = std::move(factory);
}

bool CViewClasses::HasViewFactory(int rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= GetCount()) {
        return false;
    }
    const auto it = m_factories.find(m_rows[size_t(rowIndex)].key);
    return it != m_factories.end() && it->second;
}

int CViewClasses::GetId(int rowIndex) const
{
    return m_rows[size_t(rowIndex)].id;
}

const char* CViewClasses::GetKey(int rowIndex) const
{
    // The pointer stays good while the registry lives, as appending to a deque does not move its
    // elements.
    return m_rows[size_t(rowIndex)].key.c_str();
}

const char* CViewClasses::GetCaption(int rowIndex) const
{
    return m_rows[size_t(rowIndex)].caption.c_str();
}

bool CViewClasses::IsScaled(int rowIndex) const
{
    return m_rows[size_t(rowIndex)].scaled;
}

bool CViewClasses::HasNoZoom(int rowIndex) const
{
    return m_rows[size_t(rowIndex)].noZoom;
}

int CViewClasses::GetKind(int rowIndex) const
{
    return m_rows[size_t(rowIndex)].kind;
}

int CViewClasses::FindByKey(const std::string& key) const
{
    const auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const VIEW_CLASS_INFO& r) { return r.key == key; });
    // A result of 0 is ambiguous: both the key "NULL" and an unknown key give it.
    return it == m_rows.end() ? 0 : int(it - m_rows.begin());
}

int CViewClasses::GetCount() const
{
    return int(m_rows.size());
}
