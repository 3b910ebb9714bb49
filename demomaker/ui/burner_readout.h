#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class BurnerKitFacade;
class CModuleDemoMaker;
class QAbstractButton;
class QLineEdit;

// What the burn and erase pages show of the session's burner: its name, its medium or why it cannot be
// used, the medium's size and free room; the erase controls follow whether the medium can be erased.
struct CBurnerReadout
{
    QLineEdit* device = nullptr;
    QLineEdit* medium = nullptr;
    QLineEdit* total = nullptr;
    QLineEdit* free = nullptr;
    QAbstractButton* erase = nullptr;
    QAbstractButton* quick = nullptr;

    // Opens the burner the session's media letter numbers and shows its facts; true when its medium
    // can be written.
    bool Read(CModuleDemoMaker& module) const;
};

// A number of 2048-byte blocks as "%.1f Mb".
std::string BlocksText(std::uint32_t blocks);
// What a state of the kit reads as.
const char* BurnStateText(int state);
// Shows the kit's state in the field when it differs from the one shown last.
void ShowBurnState(BurnerKitFacade& kit, int& shown, QLineEdit& status);

// The end of a kit job, told on the kit's own thread: only flags under a lock, which the page's timer
// reads on the user-interface thread. Shared with the kit's callback, so a late end finds it alive.
class CBurnJobFlags
{
public:
    struct Snapshot
    {
        bool done = false;
        bool failed = false;
        bool burning = false;
        bool erasing = false;
    };
    void Begin(bool burning);
    void End(int failure);
    // The flags, the done flag cleared when it was set.
    Snapshot TakeDone();
    bool Busy() const;
    void Clear();

private:
    mutable std::mutex m_lock;
    Snapshot m_flags;
};
