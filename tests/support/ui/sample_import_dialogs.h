#pragma once

#include "dialogs/app_dialogs.h"

// The program's own dialogs, but the import copies the sample without asking.
class SampleImportDialogs final : public CAppDialogs
{
public:
    explicit SampleImportDialogs(IImportDialogs& import) : m_import(import) {}
    int DatabaseImport(DlgDatabaseImportData& data) override
    {
        return static_cast<IDialogs&>(m_import).DatabaseImport(data);
    }

private:
    IImportDialogs& m_import;
};
