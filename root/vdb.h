#pragma once

#include "core/ivdb.h"
#include "core/ivdb_list.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChannelsList;
class CDispatcher;
class CEventGroups;
class CMessageFilter;
class CPostScanFilter;
class CTimeIndexTable;
class IImportScans;
class IZennorith;

// One VDB: its identity and directories, and the parts that hold it while it is open. The root's VDB
// opens, closes and saves the files of its directory; the parts live as long as the VDB.
class CVdb : public IVdb
{
public:
    static constexpr const char* kAisLimitFileName = "ais_limit.znr";

    // A real VDB's time index reports to the root's time controller.
    CVdb(IZennorith* root, bool real);
    ~CVdb() override;
    CVdb(const CVdb&) = delete;
    CVdb& operator=(const CVdb&) = delete;

    void SetIdentity(const std::string& directory, const std::string& dataDirectory, const std::string& name,
                     const std::string& description, bool inherit, const std::string& identifier) override;
    // Builds the closed VDB's configuration from the recorder data in its data directory: the recorder's
    // stored configuration, an earlier VDB of the same recording the user picks, or a fresh scan, each
    // copied configuration checked by a scan and kept or refused by the user. False, shown, when the
    // VDB is open, when the scan found no recorded minute, or when a file could not be written.
    bool Import() override;
    std::vector<std::string> GetImportErrors() const override { return m_importErrors; }
    // Whether the next Import asks which sub source carries the Norcontrol data; SetIdentity clears it.
    void SetAskNorcontrolChannel(bool ask) { m_askNorcontrol = ask; }
    // One "TEXTFILE" channel per text file in the data directory's "TxtImport".
    void ImportTextFiles() override;
    // Writes the sources, channel configuration, source mapping and time index into the directory (the
    // VDB's own when empty), made when missing, then lets the modules write theirs. Each file is
    // written beside its old self and put in its place whole. False when the directory could not be
    // made or a file not written. A directory that is a symbolic link or holds one is refused, shown,
    // and nothing is written; nor is anything where the root's gate refuses it (IZennorith::MayWriteAt):
    // a store this program does not hold, a relative path.
    bool SaveConfiguration(const std::string& directory) override;
    // Only the root's current VDB opens. It reads, by absolute path, the time index, the sources, the
    // source mapping, then readies the playback clock and reads the channel configuration, and tells
    // the modules. What fails is shown; the parts are then emptied again and the VDB stays closed. A VDB
    // whose directory, an entry of it, or data directory is a symbolic link (FindVdbLink) is refused
    // before anything is read; minute folders that are links are named and passed by.
    bool Open() override;
    // Forgets the directories, name and description and empties the parts; the identifiers stay.
    void Close() override;
    CDispatcher* GetDispatcher() override;
    CEventGroups* GetEventGroups() override;
    IEventLoader* GetEventLoader() override { return m_eventLoader.get(); }
    CTimeIndexTable* GetTimeTable() override;
    CMessageFilter* GetMessageFilter() override;
    IVdbChannelsList* GetChannelsList() override;
    IPostScanFilter* GetPostScanFilter() override;
    bool IsOpen() const override { return m_open; }
    void SetSourceAddress(const CSourceAddress& address) override;
    bool HasSourceAddress() const { return m_hasSourceAddress; }
    const CSourceAddress& GetSourceAddress() const { return m_sourceAddress; }
    void SetExtraTextA(const std::string& fileIdentifier) override;
    void SetExtraTextB(const std::string& vesselIdentifier) override;
    void SetNumber(int configNumber) override { m_number = configNumber; }
    const std::string& GetFileIdentifier() const { return m_fileIdentifier; }
    const std::string& GetVesselIdentifier() const { return m_vesselIdentifier; }
    int GetNumber() const { return m_number; }
    // Copies the VDB directory's files and folders without the minute folders of recorder data.
    bool CopyTo(const std::string& destination) override;
    bool ScanHourDirectories(CTimeValue first, CTimeValue last, std::uint64_t& bytes, std::int64_t& files,
                             std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                             const ProgressCallback& callback, const std::string& dataDirectory) override;
    bool WriteAisLimit(CTimeValue limit) override;
    bool ReadAisLimit(CTimeValue& limit) override;
    const std::string& GetText1() const override { return m_name; }
    const std::string& GetText2() const override { return m_description; }
    const std::string& GetText3() const override { return m_identifier; }
    const std::string& GetDirectory() const override { return m_directory; }
    const std::string& GetDirectoryPath() const override { return m_directoryPath; }
    const std::string& GetSecondDirectory() const override { return m_dataDirectory; }
    const std::string& GetSecondDirectoryPath() const override { return m_dataDirectoryPath; }
    bool IsReal() const { return m_real; }
    bool GetInherit() const { return m_inherit; }

protected:
    IZennorith* m_root;

private:
    enum class PassResult
    {
        Kept,
        Refused,
        Failed
    };

    // The loader's import scans; null without a loader.
    IImportScans* GetImportScans();
    // Copies another VDB's directory into this one through a temporary VDB of that identity.
    void CopyConfiguration(const std::string& directory, const std::string& dataDirectory,
                           const std::string& name, const std::string& description,
                           const std::string& identifier);
    // Reads the copied files, checks the recorder data against them and asks about sources they lack.
    PassResult ScanCopiedConfiguration(bool notify);
    VdbPosition ChooseEarlierVdb();
    bool ImportFresh();
    // The Norcontrol question: a chosen sub source's XDR data becomes XDR_NORCONTROL, the mapping is
    // written and the VDB keeps the source. False when the mapping could not be written.
    bool AskNorcontrolChannel();
    bool ReadMediumMapping(const std::string& name);
    bool CheckScanned();
    bool CheckWritten(bool written);
    // The time index and the sources as Open reads them; what does not read is shown.
    bool ReadsBack();
    bool ReadTimeIndex(CTimeIndexTable& table) const;
    // What of the VDB is a symbolic link, the first found: its directory or an entry of it, or its data
    // directory.
    std::optional<std::filesystem::path> FindVdbLink() const;
    void NoteMinuteLinks() const;
    // Empties the parts and tells the modules that the VDB closed; the identity stays.
    void ResetParts();
    void ResetForNextPass();
    // Channel list, dispatcher, message filter, time index and event groups, in that order.
    void EmptyParts();
    bool FailOpen();

    // Made in this order and destroyed in the reverse one; the loader, made through the factory of the
    // event-loading layer, may be missing.
    std::unique_ptr<CPostScanFilter> m_postScanFilter;
    std::unique_ptr<CDispatcher> m_dispatcher;
    std::unique_ptr<CEventGroups> m_eventGroups;
    std::unique_ptr<CTimeIndexTable> m_timeTable;
    std::unique_ptr<CMessageFilter> m_messageFilter;
    std::unique_ptr<CChannelsList> m_channelsList;
    std::unique_ptr<IEventLoader> m_eventLoader;
    std::string m_directory;
    std::string m_dataDirectory;
    std::string m_directoryPath;
    std::string m_dataDirectoryPath;
    std::string m_name;
    std::string m_description;
    std::string m_identifier;
    std::string m_fileIdentifier;
    std::string m_vesselIdentifier;
    std::vector<std::string> m_importErrors;
    int m_number = 0;
    CSourceAddress m_sourceAddress;
    bool m_hasSourceAddress = false;
    bool m_open = false;
    bool m_real;
    bool m_inherit = false;
    bool m_askNorcontrol = false;
};
