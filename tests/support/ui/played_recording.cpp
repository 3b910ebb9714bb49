/*
 * Plays an imported recording through the real event loader without waiting in real time. The
 * constructor needs an open root and a ZNREventLoader before it shows the frame; Play then moves
 * the fake clock and calls the timer handler by hand.
 */
#include "support/ui/played_recording.h"

#include "core/ivdb.h"
#include "events/znr_event_loader.h"
#include "root/zennorith.h"
#include "shell/frame/main_frame.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QApplication>

PlayedRecording::PlayedRecording(const std::string& recording, std::vector<ModuleCreator> modules)
    : m_root(ImportAndOpen(recording, std::move(modules)))
{
    m_loader = m_root ? dynamic_cast<ZNREventLoader*>((*m_root)->GetEventLoader()) : nullptr;
    if (!m_loader) {
        // Dropping the root makes IsOpen false for a missing loader too.
        m_root.reset();
        return;
    }
    m_loader->SetClock(m_clock);
    m_frame = std::make_unique<CMainFrame>();
    m_frame->show();
    QApplication::processEvents();
}

PlayedRecording::~PlayedRecording()
{
    // The frame goes first, while the root and the open VDB still exist.
    m_frame.reset();
    if (m_root) {
        (*m_root)->GetVdb()->Close();
    }
}

void PlayedRecording::Play(int ticks)
{
    m_loader->Play(0);
    for (int tick = 0; tick < ticks; ++tick) {
        // The clock moves before the handler runs, so each call finds one tick elapsed.
        m_clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        m_loader->OnTimer();
    }
    m_loader->Stop(false);
}
