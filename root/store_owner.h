#pragma once

#include "platform/file_lock.h"

#include <string>

class IZnrCommon;

// One program writes a database store at a time: the one that holds the lock file in it. A second
// program on a held store leaves it untouched, as its user chooses at its start: its VDBs are opened
// and played, and nothing in the store is cleaned up, imported, deleted, saved or listed by it. A store
// whose lock file cannot be had (a folder or a link in its place, no locks on its file system) is left
// the same way, with a word of why.
class CStoreOwner
{
public:
    static constexpr const char* kFileName = "store.lock";

    explicit CStoreOwner(IZnrCommon* common) : m_common(common) {}

    // The store at the program's start, held when nobody else holds it. On a store another program
    // holds, the user is asked whether to leave it untouched or to quit; false means quit.
    bool Start(const std::string& store);
    // A store named later (the options), or the same one again while not held: held when nobody else
    // holds it, else left with a note that names the holder or why its lock cannot be had.
    void Change(const std::string& store);
    // Whether this program may write the store: it holds it, taking hold now (making the store's folder,
    // as an import would) when nobody does and it was not left to another program. Why not is shown
    // once; a store found held by another from then on is left to it.
    bool Hold();
    bool IsHeld() const { return m_lock.IsHeld(); }
    bool IsLeft() const { return m_left; }

private:
    CFileLock::Result Take();
    bool StoreExists() const;
    std::string LockFile() const;
    void LeaveUnavailable();
    // "The database store ... is in use by another Zennorith program (process N)".
    std::string InUseText() const;
    // The lock file and why it cannot be had.
    std::string UnavailableText() const;

    IZnrCommon* m_common;
    std::string m_store;
    CFileLock m_lock;
    bool m_left = false;
};
