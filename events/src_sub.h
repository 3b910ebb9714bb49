/*
 * Declares the middle level of the source tree, between a main source and its indexes. An index is
 * owned from AddIndex on and handed out as a raw pointer, which stays valid when the list grows
 * because only the unique_ptrs move.
 */
#pragma once

#include "events/src_disp_el.h"

#include <memory>
#include <string>
#include <vector>

class CMSrc;
class CISrc;
class CESrc;

// A sub source of a main source (one talker or line of a recorder input).
class CSSrc : public CDispEl
{
public:
    CSSrc(int number, CMSrc* parent, const std::string& name = {});
    ~CSSrc() override;

    int GetKind() const override { return KindSub; }
    int GetNumber() const { return m_number; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name);
    const std::string& GetComment() const { return m_comment; }
    void SetComment(const std::string& comment);
    CMSrc* GetParent() const { return m_parent; }
    std::string GetFullName(bool showNumber, bool showName, bool withMain) const;

    CISrc* FindIndex(int number) const;
    CESrc* FindEventSource(int eventType, int index) const;
    CISrc* AddIndex(std::unique_ptr<CISrc> index);
    const std::vector<std::unique_ptr<CISrc>>& Indexes() const { return m_indexes; }

    void Write(std::string& out) const;

    bool diff = false;
    bool curr = false;

private:
    std::vector<std::unique_ptr<CISrc>> m_indexes;
    int m_number;
    std::string m_name;
    std::string m_comment;
    // Not owned. GetFullName reads it when the main's part is asked for, so it must be valid then.
    CMSrc* m_parent;
};
