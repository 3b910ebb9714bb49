#include "core/opening_imported_vdb.h"
#include "modules/ais/ais_module.h"
#include "shell/app/app_user_interface.h"
#include "shell/colors.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/frame_test_support.h"

#include <optional>

namespace {

// A VDB that has an AIS limit.
class LimitVdb : public FakeVdb
{
public:
    bool ReadAisLimit(CTimeValue& value) override
    {
        value = limit;
        return true;
    }
    CTimeValue limit{2024, 3, 5, 10, 15, 20, 700};
};

class StatusPane : public FrameTest
{
protected:
    std::string Text(const CMainFrame& frame, int pane) const
    {
        std::string text;
        frame.GetStatusBar()->GetPaneText(pane, text);
        return text;
    }
    std::pair<COLORREF, COLORREF> Colors(const CMainFrame& frame, int pane) const
    {
        COLORREF background = 0;
        COLORREF text = 0;
        frame.GetStatusBar()->GetPaneColors(pane, background, text);
        return {background, text};
    }
    // The colour inside the pane, clear of its edge and its text.
    QColor Fill(CMainFrame& frame, int pane) const
    {
        CExtStatusBar& bar = *frame.GetStatusBar();
        const QImage image = bar.grab().toImage();
        const QRect rect = bar.GetItemRect(pane);
        return image.pixelColor(rect.left() + 2, rect.top() + 2);
    }
};

// The AIS module's limit reaches pane 1 of the main frame through the program's user-interface
// services, and goes again when the VDB closes.
TEST_F(StatusPane, TheAisLimitShowsInPaneOneOnYellowAndClears)
{
    CMainFrame frame;
    frame.resize(900, 600);
    CAppUserInterface services;
    services.SetMainFrame(&frame);
    LimitVdb limited;
    root.vdb = &limited;
    root.userInterface = &services;
    auto* ais = new CModuleAIS;
    ais->Init(&root);
    // As after an import: no box to answer.
    OpeningImportedVdb = true;
    ais->OnVdbOpened();
    OpeningImportedVdb = false;

    const COLORREF face = GetSysColorRef(COLOR_BTNFACE);
    const COLORREF menuText = GetSysColorRef(COLOR_MENUTEXT);
    EXPECT_EQ(Text(frame, 1), "No new AIS targets after 2024.03.05 - 10:15:20");
    EXPECT_EQ(Colors(frame, 1), std::make_pair(RGB(255, 255, 0), menuText));
    EXPECT_EQ(Fill(frame, 1), QColor(255, 255, 0));
    EXPECT_GT(frame.GetStatusBar()->GetPaneWidth(1),
              frame.GetStatusBar()->fontMetrics().horizontalAdvance("No new AIS targets after"));

    ais->OnVdbClosed();
    EXPECT_EQ(Text(frame, 1), "");
    EXPECT_EQ(Colors(frame, 1), std::make_pair(face, menuText));
    EXPECT_EQ(Fill(frame, 1), ToQColor(face));
    ais->Destroy();
    root.userInterface = nullptr;
}

} // namespace
