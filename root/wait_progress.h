#pragma once

#include "platform/user_interface.h"

#include <algorithm>
#include <cstdint>

// The wait cursor of one long step, and its progress when asked for; both end with the object.
class CWaitProgress
{
public:
    explicit CWaitProgress(IZnrUserInterface* ui) : m_ui(ui)
    {
        if (m_ui) {
            m_ui->BeginWaitCursor();
        }
    }
    ~CWaitProgress()
    {
        if (m_ui && m_progress) {
            m_ui->EndProgress();
        }
        if (m_ui) {
            m_ui->EndWaitCursor();
        }
    }
    CWaitProgress(const CWaitProgress&) = delete;
    CWaitProgress& operator=(const CWaitProgress&) = delete;

    ProgressCallback Progress(std::int64_t upper)
    {
        if (!m_ui) {
            return {};
        }
        m_ui->BeginProgress(0, int(std::min<std::int64_t>(upper, INT32_MAX)), {}, {});
        m_progress = true;
        return m_ui->GetProgressCallback();
    }

private:
    IZnrUserInterface* m_ui;
    bool m_progress = false;
};
