/*
 * Ties the ISO image to the drives: sessions are imported by reading blocks through the drives,
 * and the finished image goes to them as a stream. LayOut has to succeed before Burn, which
 * otherwise returns false without touching the drive.
 */
#include "demomaker/burner_kit.h"

CBurnerKit::CBurnerKit(std::vector<std::string> addresses) : m_drives(std::move(addresses)) {}

int CBurnerKit::AddFolder(const std::string& parent, const std::string& name)
{
    return m_image.AddFolder(parent, name) ? 1 : 0;
}

int CBurnerKit::AddFile(const std::string& folder, const std::string& file)
{
    return m_image.AddFile(folder, file) ? 1 : 0;
}

bool CBurnerKit::ImportSession(int session, const std::string& folder)
{
    std::uint32_t start = 0;
    if (!m_drives.SessionStart(session, start)) {
        return false;
    }
    const bool imported = m_image.Import(
        [this](std::uint32_t lba, std::uint8_t* buffer) { return m_drives.ReadBlock(lba, buffer); }, start,
        folder);
    // A later failed import does not clear this, since files from an earlier one may still be in
    // the image; ClearImage does.
    m_imported = m_imported || imported;
    return imported;
}

bool CBurnerKit::Burn(DoneCallback callback, void* user)
{
    if (!m_image.IsLaidOut() || (m_imported && m_drives.WriteStart() == 0)) {
        return false;
    }
    return m_drives.Burn(m_image.CreateSource(), std::move(callback), user);
}

std::unique_ptr<BurnerKitFacade> MakeBurnerKit(std::vector<std::string> addresses)
{
    return std::make_unique<CBurnerKit>(std::move(addresses));
}
