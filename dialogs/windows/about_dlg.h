#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>

struct MemoryStatus;

// The about box: the program's version and the system's figures.
class CAboutDlg : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 100;

    CAboutDlg(QWidget* parent = nullptr);

    // The two memory lines of the box.
    static std::string PhysicalMemoryText(const MemoryStatus& status);
    static std::string PageFileText(const MemoryStatus& status);

    std::string m_system;   // 1032
    std::string m_toolkit;  // 1033
    std::string m_physical; // 1034
    std::string m_pageFile; // 1035
    std::string m_build;    // 1393
    std::string m_version;  // 1139

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
};
