#pragma once

#include "demomaker/burn_drives.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/iso_image.h"

#include <string>
#include <vector>

// The burning kit: its image on libisofs, its drives on libburn.
class CBurnerKit final : public BurnerKitFacade
{
public:
    // The system's drives, or only the given addresses.
    explicit CBurnerKit(std::vector<std::string> addresses);

    void ClearImage() override
    {
        m_image.Clear();
        m_imported = false;
    }
    int AddFolder(const std::string& parent, const std::string& name) override;
    int AddFile(const std::string& folder, const std::string& file) override;
    void SetVolumeLabel(const std::string& label) override { m_image.SetVolumeLabel(label); }
    bool ImportSession(int session, const std::string& folder) override;
    // An appendable medium in the opened device gets the image as its next session.
    bool LayOut() override { return m_image.LayOut(m_drives.WriteStart()); }
    std::uint32_t ImageBlocks() override { return m_image.Blocks(); }

    std::uint8_t DeviceCount() override { return m_drives.Count(); }
    std::string DeviceName(int index) override { return m_drives.Name(index); }
    bool OpenDevice(int index) override { return m_drives.Open(index); }
    bool IsReady() override { return m_drives.IsReady(); }
    bool IsBurner() override { return m_drives.IsBurner(); }
    bool IsWritable() override { return m_drives.IsWritable(); }
    bool IsErasable() override { return m_drives.IsErasable(); }
    bool HoldsData() override { return m_drives.HoldsData(); }
    bool HasCapability(int code) override { return m_drives.HasCapability(code); }
    int MediumKind() override { return m_drives.MediumKind(); }
    std::uint8_t MaxWriteSpeed() override { return m_drives.MaxWriteSpeed(); }
    std::uint32_t TotalBlocks() override { return m_drives.TotalBlocks(); }
    std::uint32_t FreeBlocks() override { return m_drives.FreeBlocks(); }
    void SetFinalize(bool finalize) override { m_drives.SetFinalize(finalize); }
    // An image that carries files of the medium's last session is written only as the next session of
    // an appendable medium: written from the start it would overwrite what it still has to read.
    bool Burn(DoneCallback callback, void* user) override;
    bool Erase(bool quick, DoneCallback callback, void* user) override
    {
        return m_drives.Erase(quick, callback, user);
    }
    int GetState() override { return m_drives.GetState(); }
    std::uint32_t BlocksWritten() override { return m_drives.BlocksWritten(); }
    void Abort() override { m_drives.Abort(); }
    void Eject() override { m_drives.Eject(); }

private:
    // Declared first, gone last: the image's imported files read through the drives.
    CBurnDrives m_drives;
    CIsoImage m_image;
    bool m_imported = false;
};
