#pragma once

#include "events/src_disp_el.h"

#include <memory>
#include <string>
#include <vector>

class CDispatcher;
class CSSrc;
class CESrc;

// A main source: one input of the recorder, or the recorder itself (number 999999999).
class CMSrc : public CDispEl
{
public:
    static constexpr int kInternalNumber = 999999999;
    static constexpr const char* kInternalName = "VDR Internal";

    // The dispatcher that owns the tree; index names are looked up there.
    CMSrc(int number, const std::string& name, const CDispatcher* owner);
    ~CMSrc() override;

    int GetKind() const override { return KindMain; }
    int GetNumber() const { return m_number; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name);
    // The displayed name: "[n] name", "[n]" or the name; the recorder itself is always "VDR Internal".
    std::string GetName(bool showNumber, bool showName) const;

    CSSrc* FindSub(int number) const;
    CESrc* FindEventSource(int eventType, int index) const;
    CSSrc* AddSub(std::unique_ptr<CSSrc> sub);
    const std::vector<std::unique_ptr<CSSrc>>& Subs() const { return m_subs; }
    const CDispatcher* GetOwner() const { return m_owner; }

    void Write(std::string& out) const;

    bool diff = false;
    bool curr = false;

private:
    std::vector<std::unique_ptr<CSSrc>> m_subs;
    int m_number;
    std::string m_name;
    const CDispatcher* m_owner;
};
