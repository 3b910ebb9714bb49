#pragma once

#include <map>
#include <string>
#include <vector>

class CDispatcher;
class CSSrc;

// The Norcontrol table of a dispatcher: the sub source of the Norcontrol channels and the text of
// every tag, read from the tag tables of "VDR.dat".
class CNorcontrolTable
{
public:
    explicit CNorcontrolTable(CDispatcher& tree) : m_tree(tree) {}

    void Reset();
    // Reads the tag tables of "VDR.dat"; false without the sub source or the file.
    bool ReadFile(int main, int sub, const std::string& path);
    void SetSource(int main, int sub);
    // Both as the sources file gives them back; a tag that keeps nothing is not set.
    void SetText(const std::string& tag, const std::string& text);
    // "[name] text" for a tag with a text, else "[name]".
    std::string Label(const std::string& name) const;
    const std::map<std::string, std::string>& Texts() const { return m_texts; }
    int GetSourceMain() const { return m_main; }
    int GetSourceSub() const { return m_subNumber; }

private:
    void ConvertBlock(const std::vector<std::string>& block);

    CDispatcher& m_tree;
    int m_main = 0;
    int m_subNumber = 0;
    CSSrc* m_sub = nullptr;
    std::map<std::string, std::string> m_texts;
};
