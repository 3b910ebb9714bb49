#pragma once

#include "support/ui/fake_dialogs.h"

#include <functional>
#include <utility>

// The scripted dialogs with an import dialog that does the import the test gives it.
class ImportingDialogs final : public FakeDialogs
{
public:
    explicit ImportingDialogs(std::function<bool(DlgDatabaseImportData&)> import)
        : m_import(std::move(import))
    {}
    int DatabaseImport(DlgDatabaseImportData& data) override
    {
        calls.emplace_back("DatabaseImport");
        return m_import(data) ? IDOK : IDCANCEL;
    }

private:
    std::function<bool(DlgDatabaseImportData&)> m_import;
};
