#pragma once

#include "events/src_disp_el.h"

#include <memory>
#include <string>
#include <vector>

class CSSrc;
class CESrc;
class ISourceChannel;

// An index element of a sub source: one numbered item (0 = no index) holding one event source per
// event type.
class CISrc : public CDispEl
{
public:
    CISrc(int number, CSSrc* parent);
    ~CISrc() override;

    int GetKind() const override { return KindIndex; }
    int GetNumber() const { return m_number; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name);
    CSSrc* GetParent() const { return m_parent; }
    // Unnamed elements take the name the dispatcher registered for their number, and keep it.
    std::string GetFullName(bool showNumber, bool showName, bool withMain, bool withSub);

    CESrc* FindEventSource(int eventType) const;
    // Position of the type's source in the list, -1 when there is none.
    int FindEventSourcePosition(int eventType) const;
    CESrc* FindEventSourceWithChannel(const ISourceChannel* channel) const;
    CESrc* AddEventSource(std::unique_ptr<CESrc> source);
    // Takes the source out of the list without deleting it; the caller owns it then.
    std::unique_ptr<CESrc> DetachEventSource(const CESrc* source);
    const std::vector<std::unique_ptr<CESrc>>& EventSources() const { return m_eventSources; }

    void Write(std::string& out) const;

    bool diff = false;
    bool curr = false;

private:
    std::vector<std::unique_ptr<CESrc>> m_eventSources;
    int m_number;
    std::string m_name;
    CSSrc* m_parent;
};
