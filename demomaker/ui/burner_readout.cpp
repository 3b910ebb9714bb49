/*
 * Turns the kit's facts about a burner into field texts and button states, and keeps the flags
 * that carry a job's end between threads. Reading goes from the media letter to the device, then
 * to its medium, and stops at the first obstacle with the reason in the medium field.
 */
#include "demomaker/ui/burner_readout.h"

#include "core/text_utils.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "platform/codepage.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <array>

namespace {

void Show(QLineEdit* field, const std::string& text)
{
    // A page may leave out fields of the read-out; those stay null and are skipped.
    if (field) {
        field->setText(FromCp1252(text));
    }
}

const char* MediumText(int kind)
{
    static constexpr std::array<const char*, 11> kKinds = {"Unknown medium", "CD-ROM",  "CD-R",    "CD-RW",
                                                           "DDCD-R",         "DDCD-RW", "DVD-RAM", "DVD-R",
                                                           "DVD-RW",         "DVD+R",   "DVD+RW"};
    // Kind 6 gives "DVD-RAM"; 0, -1 or 11 gives "Unknown medium", so a kind outside the table
    // never indexes it.
    return kind > 0 && kind < int(kKinds.size()) ? kKinds[std::size_t(kind)] : kKinds[0];
}

} // namespace

std::string BlocksText(std::uint32_t blocks)
{
    // 512 blocks of 2048 bytes make 1048576 bytes. Dividing as double keeps the fraction: 256
    // blocks read "0.5 Mb".
    return FixedText(double(blocks) / 512.0, 1) + " Mb";
}

const char* BurnStateText(int state)
{
    static constexpr std::array<const char*, 9> kStates = {
        "",          "writing",  "erasing",        "backgrond format", "closing track",
        "preparing", "aborting", "import session", "abort on error"};
    return state >= 0 && state < int(kStates.size()) ? kStates[std::size_t(state)] : "";
}

void ShowBurnState(BurnerKitFacade& kit, int& shown, QLineEdit& status)
{
    if (const int state = kit.GetState(); state != shown) {
        shown = state;
        status.setText(BurnStateText(state));
    }
}

bool CBurnerReadout::Read(CModuleDemoMaker& module) const
{
    // The letter is a digit that numbers the device: '3' gives 3, while 'D' gives 20 and is
    // refused.
    const int index = module.GetMediaLetter() - '0';
    if (index < 0 || index > 9) {
        Show(medium, "Internal error #1. Contact to software vendor");
        return false;
    }
    BurnerKitFacade* kit = module.GetKit();
    Show(device, kit ? kit->DeviceName(index) : std::string());
    const char* reason = nullptr;
    // The order matters: readiness and burner type are asked only of a device that was opened.
    if (!kit || !kit->OpenDevice(index)) {
        reason = "Internal error #2. Contact to software vendor.";
    } else if (!kit->IsReady()) {
        reason = "Device is not ready.";
    } else if (!kit->IsBurner()) {
        reason = "Device is not CD/DVD burner.";
    }
    if (reason) {
        Show(medium, reason);
        return false;
    }
    // Set before the writable test, so a medium that takes no more data can still be erased
    // although the read-out returns false.
    const bool erasable = kit->IsErasable();
    for (QAbstractButton* button : {erase, quick}) {
        if (button) {
            button->setEnabled(erasable);
        }
    }
    if (!kit->IsWritable()) {
        Show(medium, "Medium inserted is not writable.");
        return false;
    }
    Show(medium, std::string(MediumText(kit->MediumKind())) + "; " +
                     StringFormat("max write speed is %dx", int(kit->MaxWriteSpeed())));
    Show(free, BlocksText(kit->FreeBlocks()));
    Show(total, BlocksText(kit->TotalBlocks()));
    return true;
}

void CBurnJobFlags::Begin(bool burning)
{
    const std::lock_guard lock(m_lock);
    // Replaces the whole snapshot, so a failure of the previous job does not carry over, and
    // exactly one of burning and erasing is set.
    m_flags = Snapshot{false, false, burning, !burning};
}

void CBurnJobFlags::End(int failure)
{
    const std::lock_guard lock(m_lock);
    m_flags.done = true;
    // Once set, a failure stays until Begin or Clear, even if a later call reports 0.
    m_flags.failed = m_flags.failed || failure != 0;
}

CBurnJobFlags::Snapshot CBurnJobFlags::TakeDone()
{
    const std::lock_guard lock(m_lock);
    // Copied before the flag is reset under the same lock, so one end is handed out once and an
    // end arriving in between is not lost.
    const Snapshot taken = m_flags;
    m_flags.done = false;
    return taken;
}

bool CBurnJobFlags::Busy() const
{
    const std::lock_guard lock(m_lock);
    // Looks at the job kind and not at done, so the page counts as busy from Begin until Clear.
    return m_flags.burning || m_flags.erasing;
}

void CBurnJobFlags::Clear()
{
    const std::lock_guard lock(m_lock);
    m_flags = {};
}
