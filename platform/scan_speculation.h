#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// What minutes leave behind that only the last word on it decides: an action under a key replaces the
// one given under that key before, in its place.
class CDeferredActions
{
public:
    void Defer(const void* key, std::function<void()> action);
    // Takes the later actions over, as if each were deferred here in turn.
    void Defer(CDeferredActions&& later);
    bool Empty() const { return m_actions.empty(); }
    // Does the actions in order, and forgets them.
    void Do();

private:
    std::vector<std::pair<const void*, std::function<void()>>> m_actions;
};

// A minute decoded ahead on a worker thread, against what the threads share as the minutes before it
// left it so far. A decoder that would add to that shared state (an index number, a tree element, a
// table read from a file, a message box), or whose result hangs on what an earlier minute leaves
// behind, refuses the minute instead: the scan throws the result away and decodes the minute again in
// order, on its own thread.
class CScanSpeculation
{
public:
    CScanSpeculation() = default;
    CScanSpeculation(const CScanSpeculation&) = delete;
    CScanSpeculation& operator=(const CScanSpeculation&) = delete;

    // While one lives, the speculation is its thread's.
    class Scope
    {
    public:
        explicit Scope(CScanSpeculation& speculation);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CScanSpeculation* m_outer;
    };

    // The thread's speculation; null while the thread decodes for real.
    static CScanSpeculation* Current();
    // Refuses the thread's speculation, if any: true when the caller must leave shared state as it is.
    static bool Refuses();

    void Refuse() { m_refused = true; }
    bool Refused() const { return m_refused; }
    // The decode read the shape of the source tree (which elements exist): the result holds only while
    // no element has been added since the minute was decoded.
    void NoteTreeRead() { m_treeRead = true; }
    bool TreeRead() const { return m_treeRead; }

    // What the minute leaves behind that only its last word on it decides (a table's source, say): the
    // last action given under each key is done once the minute is taken, before the scan changes the
    // tree or decodes a minute in order.
    void Defer(const void* key, std::function<void()> action) { m_deferred.Defer(key, std::move(action)); }
    // Makes the state the minute's copies left the real state and does what it deferred; in minute
    // order, on the scan's thread.
    void InstallCarried();
    // The first half of that: the copies only, leaving the deferred to take.
    void InstallCopies();
    CDeferredActions TakeDeferred() { return std::exchange(m_deferred, {}); }

private:
    template <class T> friend class CCarried;

    struct CopyBase
    {
        virtual ~CopyBase() = default;
        virtual void Install() = 0;
        bool written = false;
    };
    template <class T> struct Copy final : CopyBase
    {
        explicit Copy(T& target) : real(target) {}
        void Install() override { real = value; }
        T& real;
        T value{};
    };

    template <class T> Copy<T>& CopyOf(T& real)
    {
        std::unique_ptr<CopyBase>& copy = m_copies[&real];
        if (!copy) {
            copy = std::make_unique<Copy<T>>(real);
            m_order.push_back(copy.get());
        }
        return static_cast<Copy<T>&>(*copy);
    }

    bool m_refused = false;
    bool m_treeRead = false;
    std::unordered_map<const void*, std::unique_ptr<CopyBase>> m_copies;
    std::vector<CopyBase*> m_order;
    CDeferredActions m_deferred;
};

// State a decoder carries from one line to the next, and so from one minute to the next. A speculating
// thread works on a copy of its own, neutral (T{}) at the minute's start: reading it before the minute
// wrote it refuses the minute, as the real state could differ; what the minute wrote becomes the real
// state when the scan takes the minute.
template <class T> class CCarried
{
public:
    // The state to read (or to change from what it was).
    T& Read()
    {
        CScanSpeculation* speculation = CScanSpeculation::Current();
        if (!speculation) {
            return m_real;
        }
        auto& copy = speculation->CopyOf(m_real);
        if (!copy.written) {
            speculation->Refuse();
        }
        copy.written = true;
        return copy.value;
    }
    // The state to overwrite whatever it was.
    T& Write()
    {
        CScanSpeculation* speculation = CScanSpeculation::Current();
        if (!speculation) {
            return m_real;
        }
        auto& copy = speculation->CopyOf(m_real);
        copy.written = true;
        return copy.value;
    }

private:
    T m_real{};
};
