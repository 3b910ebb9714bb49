/*
 * Takes an instrument window through layout, event drawing and painting. Each of these makes its
 * own device context, selects the page's fonts and colours, calls the subclass hooks and restores
 * the fonts. Layout runs the cells through the flow of CIndicator and turns the result into size
 * limits. An event that changes something draws the values into the backing image and asks for a
 * repaint, which fills that image again and starts the record of drawn cells anew.
 */
#include "instruments/ui/digit_view.h"

#include "channels/channel.h"
#include "core/page_view_data.h"
#include "events/event.h"
#include "instruments/ui/indicator.h"
#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/sys_command.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <algorithm>

namespace {

// The face of the settings when the settings name none of the three.
constexpr int kDefaultFace = 1;

DigitViewSettings SettingsOf(const CBaseWnd& window)
{
    const PAGE_VIEW_DATA* page = window.GetPageState();
    return page ? page->settings.digit : DigitViewSettings();
}

const QFont* FontOf(const CBaseWnd& window, int heightIndex)
{
    const DigitViewSettings settings = SettingsOf(window);
    const int face = settings.fontFaceIndex >= 0 && settings.fontFaceIndex < CBaseWnd::kFontFaces
                         ? settings.fontFaceIndex
                         : kDefaultFace;
    return CBaseWnd::GetSharedFont(face, heightIndex, settings.bold);
}

} // namespace

CDigitView::CDigitView(QWidget* frame) : CBaseWnd(frame)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDigitView::~CDigitView() = default;

void CDigitView::Create()
{
    CBaseWnd::Create();
    // Comes before the layout, because LayoutReadouts refreshes the tooltips only once their
    // control exists.
    m_toolTips.Create();
    CDC dc;
    SelectFonts(dc);
    SetLabels();
    // A flow of its own, so that the tooltips registered now sit where the cells will be.
    CIndicator::BeginFlow();
    LayoutReadouts(dc);
    RestoreFont(dc);
}

int CDigitView::GetFontSizeIndex() const
{
    // The clamp keeps the font height indexes within 0 to 8: size index 1 gives small 0 and main
    // 2, size index 7 gives small 6 and main 8.
    return std::clamp(GetSizeIndex(), kMinSizeIndex, kMaxSizeIndex);
}

const QFont* CDigitView::GetMainFont() const
{
    return FontOf(*this, GetFontSizeIndex() + 1);
}

const QFont* CDigitView::GetSmallFont() const
{
    return FontOf(*this, GetFontSizeIndex() - 1);
}

void CDigitView::SelectFonts(CDC& dc) const
{
    CIndicator::SetSmallFont(GetSmallFont());
    if (const QFont* main = GetMainFont()) {
        dc.SelectFont(*main);
    }
    const DigitViewSettings settings = SettingsOf(*this);
    dc.SetTextColor(ToQColor(settings.text));
    dc.SetBkColor(ToQColor(settings.background));
}

void CDigitView::RestoreFont(CDC& dc) const
{
    dc.SelectFont(QFont());
    // The small font is held by CIndicator, not by the context, so it would stay set after the
    // context is gone.
    CIndicator::SetSmallFont(nullptr);
}

std::string CDigitView::GetChannelName() const
{
    const CChannel* channel = GetChannel();
    return channel ? channel->GetName() : std::string();
}

bool CDigitView::SupportsSysCommand(int command) const
{
    switch (command) {
    case kScZoomUp:
    case kScZoomDown:
    case kScCaption:
    case SC_MINIMIZE:
    case SC_RESTORE:
        return true;
    default:
        return false;
    }
}

int CDigitView::PreferredWidth(int laidOut, bool captionShown, int captionWidth)
{
    int width = laidOut;
    if (captionShown) {
        // The limit also cuts a wide layout: 900 laid out becomes 800 with the caption shown but
        // stays 900 without it.
        width = std::min(std::max(width, captionWidth + kCaptionMargin), kCaptionWidthLimit);
    }
    // A layout of 230 with a caption of 300 needs 340 and is raised to 400, while an exact 300
    // stays 300.
    return width % kWidthStep == 0 ? width : width / kWidthStep * kWidthStep + kWidthStep;
}

// Laying out changes nothing the window shows, only where the cells go and the size limits, which
// every request for the size brings up to date.
QSize CDigitView::GetPreferredSize() const
{
    return const_cast<CDigitView*>(this)->Layout();
}

QSize CDigitView::Layout()
{
    CDC dc;
    SelectFonts(dc);
    CIndicator::BeginFlow();
    LayoutReadouts(dc);
    const QSize laidOut = CIndicator::EndFlow();
    const CChildWnd* frame = GetFrame();
    // Without a frame the width is worked out as for a hidden caption.
    const bool caption = frame && frame->GetCaptionFlag();
    const int width =
        PreferredWidth(laidOut.width(), caption, caption ? frame->GetCaptionTextExtent().width() : 0);
    SetMinWidth(width);
    SetFixedHeight(laidOut.height());
    RestoreFont(dc);
    return {width, laidOut.height()};
}

void CDigitView::OnEvent(CEvent* event)
{
    CBaseWnd::OnEvent(event);
    bool draw = false;
    bool full = false;
    if (event->command == RESET) {
        ClearValues();
        draw = full = true;
    } else if (event->command == SHOW) {
        Reset();
        draw = full = true;
    } else {
        // The command is tested last, so UPDATE_NON_SHOW still brings the readouts up to date and
        // only the drawing is left out.
        draw = CEvent::HasData(event) && UpdateFromRecord(event) && event->command != UPDATE_NON_SHOW;
    }
    if (!draw) {
        return;
    }
    CDC dc(GetBackingImage());
    SelectFonts(dc);
    dc.SetRecord(&m_drawn);
    DrawValues(dc, full);
    RestoreFont(dc);
    update();
}

void CDigitView::SetSizeIndex(int sizeIndex)
{
    CBaseWnd::SetSizeIndex(std::clamp(sizeIndex, kMinSizeIndex, kMaxSizeIndex));
}

void CDigitView::Reset() {}

void CDigitView::LayoutReadouts(CDC&)
{
    if (m_toolTips.IsWindow()) {
        RefreshToolTips();
    }
}

void CDigitView::DrawValues(CDC&, bool) {}

void CDigitView::ClearValues() {}

void CDigitView::DrawAll(CDC&) {}

bool CDigitView::UpdateFromRecord(CEvent*)
{
    return false;
}

void CDigitView::SetLabels() {}

void CDigitView::RefreshToolTips() {}

bool CDigitView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        return CBaseWnd::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const CToolTipCtrl::Tool* tool = m_toolTips.ToolAt(help->pos())) {
        // Given the tool's rectangle, Qt hides the tip once the mouse leaves it.
        QToolTip::showText(help->globalPos(), FromCp1252(tool->text), this, tool->rect, 0);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void CDigitView::paintEvent(QPaintEvent* event)
{
    QImage& image = GetBackingImage();
    {
        // The inner block ends the context, and its painter with it, before the base class paints.
        CDC dc(image);
        SelectFonts(dc);
        dc.FillSolidRect(image.rect(), dc.GetBkColor());
        // Cleared first, so that cells no longer drawn drop out; event drawing only replaces or
        // adds entries.
        m_drawn.clear();
        dc.SetRecord(&m_drawn);
        DrawAll(dc);
        RestoreFont(dc);
    }
    CBaseWnd::paintEvent(event);
}
