/*
 * Gives modules neutral answers to the operations they don't override: success, an empty text, a
 * null page or no action. Destroy is the exception, as it ends the object.
 */
#include "core/vdr_module.h"

bool CVdrModule::LoadSettings()
{
    return true;
}

bool CVdrModule::Start()
{
    return true;
}

bool CVdrModule::SaveSettings()
{
    return true;
}

bool CVdrModule::Destroy()
{
    // The inherited virtual destructor makes this reach the derived module. No member may be used
    // afterwards, which is why the result is a constant.
    delete this;
    return true;
}

bool CVdrModule::OnRecorderDataCopied()
{
    return true;
}

bool CVdrModule::InstallVdbConfiguration()
{
    return true;
}

bool CVdrModule::OnVdbDeleted()
{
    return true;
}

bool CVdrModule::OnVdbOpened()
{
    return true;
}

bool CVdrModule::OnVdbClosed()
{
    return true;
}

bool CVdrModule::SaveVdbConfiguration(const std::string&)
{
    return true;
}

bool CVdrModule::StoreConfiguration(const std::string&)
{
    return true;
}

void CVdrModule::OnCommand(int) {}

void CVdrModule::OnUpdateCommandUI(int, CCmdUI&) {}

void CVdrModule::FillDefaultConfiguration(SOURCES*) {}

void CVdrModule::OnImportScanStarting() {}

void CVdrModule::OnImportScanFinished() {}

IConfigPage* CVdrModule::CreateConfigPage()
{
    return nullptr;
}

void CVdrModule::ConfigPageClosed(bool) {}

std::string CVdrModule::GetWaitingFor() const
{
    return {};
}
