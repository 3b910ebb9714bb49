#pragma once

#include "events/event.h"

#include <cstddef>
#include <vector>

class CEventQueue;

// A module that acts on the decoded events of the sources it selected: it may change the event or
// append events derived from it to the queue.
class IPostScanFilterAction
{
public:
    virtual void Process(CEventQueue& queue, CEvent* event) = 0;

protected:
    ~IPostScanFilterAction() = default;
};

// One selection: an event matches when each address component whose mask is non-zero equals the
// selection's value.
struct CPostScanFilterRecord
{
    CSourceAddress values;
    CSourceAddress mask;
    IPostScanFilterAction* action = nullptr; // not owned

    bool Matches(const CSourceAddress& address) const;
};

// Hands every decoded event to the first selection that matches it.
class IPostScanFilter
{
public:
    virtual ~IPostScanFilter() = default;
    virtual void Apply(CEventQueue& queue, CEvent* event) = 0;
    virtual void Add(CPostScanFilterRecord record) = 0;
    // Removes every selection of the action, so that none outlives the configuration it came from.
    virtual void Remove(const IPostScanFilterAction* action) = 0;
};

class CPostScanFilter final : public IPostScanFilter
{
public:
    void Apply(CEventQueue& queue, CEvent* event) override;
    void Add(CPostScanFilterRecord record) override;
    void Remove(const IPostScanFilterAction* action) override;
    std::size_t GetCount() const { return m_records.size(); }

private:
    std::vector<CPostScanFilterRecord> m_records;
};
