/*
 * Paints a status bar as a row of panes and reports mouse activity on them through one signal.
 * SetIndicators sets up the panes; text, value and colours of text and digit panes stay in the
 * caller's content objects, which the setters write to and painting reads. No pane rectangle is
 * stored: GetItemRect works it out from the present width, and painting, hit testing, tooltips and
 * the progress bar all use it, so they agree after a resize. Create must run before the progress
 * bar or the tooltip can appear.
 */
#include "shell/frame/ext_status_bar.h"

#include "platform/codepage.h"
#include "platform/lock_keys.h"
#include "platform/path_text.h"
#include "shell/colors.h"
#include "shell/frame_drawing.h"
#include "shell/string_table.h"
#include "shell/system_metrics.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <algorithm>
#include <iterator>

// Drops each ampersand that has a character after it and keeps that character as it is, so a
// doubled one shows once. An ampersand at the very end stays. "R&&D &x&" becomes "R&D x&".
QString PaneDisplayText(const std::string& stored)
{
    std::string shown;
    shown.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '&' && i + 1 < stored.size()) {
            ++i;
        }
        shown.push_back(stored[i]);
    }
    return FromCp1252(shown);
}

namespace {

// The framework's keyboard-lock indicators, and the key each follows.
constexpr unsigned kFirstLockIndicator = 59137;
// The order matters: an indicator's id less kFirstLockIndicator is the index here, so 59137 is
// Caps, 59138 Num and 59139 Scroll.
constexpr LockKey kLockKeys[] = {LockKey::Caps, LockKey::Num, LockKey::Scroll};
constexpr int kLockPollMilliseconds = 500;

// True exactly for the ids that give a valid index into kLockKeys, so callers may index the table
// after this test.
bool IsLockIndicator(unsigned id)
{
    return id >= kFirstLockIndicator && id < kFirstLockIndicator + std::size(kLockKeys);
}

// The reverse of PaneDisplayText: "A&B" is stored as "A&&B" and shows as "A&B" again.
std::string DoubleAmpersands(const std::string& text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (char c : text) {
        doubled.push_back(c);
        if (c == '&') {
            doubled.push_back('&');
        }
    }
    return doubled;
}

// The path within `room` pixels: its folders give way in their middle before its file name does.
QString ElidedPath(const QString& path, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(path) <= room) {
        return path;
    }
    // The name keeps its slash, so that it reads as a file's name behind the ellipsis.
    const qsizetype nameAt = path.lastIndexOf('/');
    const QString name = path.mid(nameAt);
    const int nameWidth = metrics.horizontalAdvance(name);
    // Without a slash nameAt is -1, and with the only slash in front it is 0: either way there are
    // no folders to shorten. The same goes for a name that leaves no room for an ellipsis, and the
    // path is then cut in its middle as a whole.
    if (nameAt <= 0 || nameWidth + metrics.horizontalAdvance(QChar(0x2026)) > room) {
        return metrics.elidedText(path, Qt::ElideMiddle, room);
    }
    // With a room of 200 and a name 60 wide, the folders get 140.
    return metrics.elidedText(path.left(nameAt), Qt::ElideMiddle, room - nameWidth) + name;
}

// `saying`, then the path within `room` pixels. A text fits as the eliding measures it, unrounded: the
// parts' rounded widths can leave the whole a fraction too wide, and the path gives up a pixel more
// rather than the file's name being cut at its end.
QString FittedFileMessage(const QString& saying, const QString& path, const QFontMetrics& metrics, int room)
{
    // With a room of 300 and a saying 80 wide, the path is tried at 220, then 219, and so on until
    // eliding leaves the whole unchanged. The loop also ends once the path's room is 0 or less, so
    // the result can still be too wide; GetShownMessageText elides it once more.
    for (int pathRoom = room - metrics.horizontalAdvance(saying);; --pathRoom) {
        const QString shown = saying + ElidedPath(path, metrics, pathRoom);
        if (pathRoom <= 0 || metrics.elidedText(shown, Qt::ElideRight, room) == shown) {
            return shown;
        }
    }
}

} // namespace

CExtStatusBar::CExtStatusBar(int progressWidth, QWidget* parent)
    : QStatusBar(parent), m_progressWidth(progressWidth),
      m_lockKeyOn([](LockKey key) { return IsLockKeyOn(key); })
{
    setSizeGripEnabled(false);
    // Without tracking, moves would arrive only while a button is down, and neither the move
    // reports nor the hiding of an outdated tooltip would work for a plain hover.
    setMouseTracking(true);
    // Qt then does not clear the background first, which holds because paintEvent fills the whole
    // rectangle before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The lock keys change outside the program: their panes look again now and then.
    m_lockPoll.setInterval(kLockPollMilliseconds);
    // The timer only asks for a repaint; the key's state is read while painting, in
    // GetStandardPaneTextColour.
    connect(&m_lockPoll, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// An index out of range counts as id 0, which is no lock indicator, and so gets the normal text
// colour. A lock pane whose key is off gets half the face colour: a face of 240, 240, 240 gives
// 120, 120, 120.
QColor CExtStatusBar::GetStandardPaneTextColour(int index) const
{
    const unsigned id = index >= 0 && index < GetPaneCount() ? m_panes[size_t(index)].info.id : 0;
    if (!IsLockIndicator(id) || m_lockKeyOn(kLockKeys[id - kFirstLockIndicator])) {
        return GetSysColor(COLOR_MENUTEXT);
    }
    const QColor face = GetSysColor(COLOR_BTNFACE);
    return QColor(face.red() / 2, face.green() / 2, face.blue() / 2);
}

CExtStatusBar::~CExtStatusBar() = default;

// Calling it again makes nothing twice. Both widgets are children of the bar, which deletes them.
bool CExtStatusBar::Create()
{
    if (!m_progress) {
        // Not added through the status bar's own addWidget, so the base class does not lay it out;
        // PositionProgress places it.
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QString::number(kProgressId));
        m_progress->setTextVisible(false);
        m_progress->setGeometry(0, 0, m_progressWidth, 10);
        QPalette white = m_progress->palette();
        white.setColor(QPalette::Base, Qt::white);
        white.setColor(QPalette::Window, Qt::white);
        m_progress->setPalette(white);
        m_progress->hide();
    }
    if (!m_tip) {
        // The tooltip flag makes the label a window of its own, so it can reach beyond the bar's
        // edges.
        m_tip = new QLabel(this, Qt::ToolTip);
        m_tip->setAutoFillBackground(true);
        QPalette colours = m_tip->palette();
        colours.setColor(QPalette::Window, QColor(142, 253, 148));
        colours.setColor(QPalette::WindowText, Qt::black);
        m_tip->setPalette(colours);
        m_tip->setMargin(2);
        m_tip->hide();
    }
    return true;
}

// Replaces all panes, dropping earlier widths and messages. A bad count or a null array changes
// nothing and returns false. A single pane whose string or content is missing also makes the
// result false, but it keeps its place with the default values and the panes after it are still
// set up, so later indexes do not shift. Content objects are pointed to, not copied, and must
// outlive their use here.
bool CExtStatusBar::SetIndicators(const SB_PANE_INFO* panes, int count)
{
    if (count < 0 || (count > 0 && !panes)) {
        return false;
    }
    bool result = true;
    m_panes.assign(size_t(count), Pane{});
    for (int i = 0; i < count; ++i) {
        Pane& pane = m_panes[size_t(i)];
        pane.info = panes[i];
        switch (pane.info.kind) {
        case SB_PANE_STANDARD:
            if (pane.info.id != 0) {
                const std::string text = LoadAppString(int(pane.info.id));
                if (text.empty()) {
                    result = false;
                    continue;
                }
                pane.message = text;
                pane.text = FromCp1252(text);
                pane.width = TextWidth(pane.text);
            } else {
                // A pane without a string has nothing to measure: on a screen 1920 wide it gets
                // 480. In first place it also becomes the stretching pane, without an edge, which
                // suits the message text shown there.
                pane.width = GetSystemMetrics().screenWidth / 4;
                if (i == 0) {
                    pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
                }
            }
            break;
        case SB_PANE_TEXT: {
            const auto* content = dynamic_cast<const CExtSBTextPane*>(pane.info.pane);
            if (!content) {
                result = false;
                continue;
            }
            // Measured as shown, since doubled ampersands in the stored text would make the pane
            // too wide.
            pane.width = TextWidth(PaneDisplayText(content->m_text));
            break;
        }
        case SB_PANE_DIGIT: {
            const auto* content = dynamic_cast<const CExtSBDigitPane*>(pane.info.pane);
            if (!content) {
                result = false;
                continue;
            }
            // The added space leaves some room beside the digits.
            pane.width = TextWidth(QString::number(content->m_value) + ' ');
            break;
        }
        default:
            break;
        }
    }
    const bool lockPanes = std::any_of(m_panes.begin(), m_panes.end(), [](const Pane& pane) {
        return pane.info.kind == SB_PANE_STANDARD && IsLockIndicator(pane.info.id);
    });
    // Without a lock pane nothing changes behind the program's back, so the timer rests.
    lockPanes ? m_lockPoll.start() : m_lockPoll.stop();
    update();
    return result;
}

// Null for an index out of range, a pane of another kind or one without content. Callers cast the
// content to the class that belongs to the kind they asked for, so the kind passed here and the
// cast must match.
const CExtStatusBar::Pane* CExtStatusBar::PaneOf(int index, int kind) const
{
    if (index < 0 || index >= GetPaneCount() || m_panes[size_t(index)].info.kind != kind ||
        !m_panes[size_t(index)].info.pane) {
        return nullptr;
    }
    return &m_panes[size_t(index)];
}

void CExtStatusBar::SetMessageText(const std::string& text)
{
    SetFileMessageText(text, {});
}

// Only a standard pane in first place takes the message; otherwise the call does nothing. The
// message is kept twice: as given, for GetMessageText, and converted, for display. pathAt counts
// in the converted text, so a saying shown as 5 characters puts the path at 5; -1 means there is
// no path to shorten separately.
void CExtStatusBar::SetFileMessageText(const std::string& saying, const std::string& path)
{
    if (!m_panes.empty() && m_panes[0].info.kind == SB_PANE_STANDARD) {
        m_panes[0].message = saying + path;
        m_panes[0].text = FromMessageText(saying) + PathText(path);
        m_panes[0].pathAt = path.empty() ? -1 : FromMessageText(saying).size();
        // Painted at once rather than with the next events, so a message shows even when the
        // caller goes straight on to long work.
        repaint();
    }
}

// A text that fits is returned unchanged, which ToolTipAt relies on to tell whether the message
// was cut. Otherwise a path is shortened first, keeping its file name as long as possible, and the
// last eliding cuts at the end whatever is still too wide or has no path.
QString CExtStatusBar::GetShownMessageText() const
{
    if (m_panes.empty()) {
        return {};
    }
    const Pane& pane = m_panes[0];
    const int room = GetItemRect(0).width() - kPaneBorder;
    if (TextWidth(pane.text) <= room) {
        return pane.text;
    }
    QString shown = pane.text;
    if (pane.pathAt >= 0) {
        shown =
            FittedFileMessage(pane.text.left(pane.pathAt), pane.text.mid(pane.pathAt), fontMetrics(), room);
    }
    return fontMetrics().elidedText(shown, Qt::ElideRight, room);
}

std::string CExtStatusBar::GetMessageText() const
{
    return m_panes.empty() || m_panes[0].info.kind != SB_PANE_STANDARD ? std::string() : m_panes[0].message;
}

// Takes plain text and doubles its ampersands for storage. The pane's width changes only with
// SB_PANE_FIT_TEXT, and then the whole bar is repainted because the other panes may move.
bool CExtStatusBar::SetPaneText(int index, const std::string& text)
{
    const Pane* pane = PaneOf(index, SB_PANE_TEXT);
    if (!pane) {
        return false;
    }
    auto* content = static_cast<CExtSBTextPane*>(pane->info.pane);
    content->m_text = DoubleAmpersands(text);
    if (pane->info.flags & SB_PANE_FIT_TEXT) {
        SetPaneWidth(index, TextWidth(PaneDisplayText(content->m_text)));
        update();
    }
    return true;
}

// Works for text and digit panes alike; a standard pane has no colours of its own, so the result
// is false.
bool CExtStatusBar::SetPaneColors(int index, COLORREF background, COLORREF text)
{
    const Pane* pane = PaneOf(index, SB_PANE_TEXT);
    if (pane) {
        auto* content = static_cast<CExtSBTextPane*>(pane->info.pane);
        content->m_background = background;
        content->m_textColour = text;
        return true;
    }
    pane = PaneOf(index, SB_PANE_DIGIT);
    if (pane) {
        auto* content = static_cast<CExtSBDigitPane*>(pane->info.pane);
        content->m_background = background;
        content->m_textColour = text;
        return true;
    }
    return false;
}

bool CExtStatusBar::SetPaneValue(int index, int value)
{
    const Pane* pane = PaneOf(index, SB_PANE_DIGIT);
    if (!pane) {
        return false;
    }
    static_cast<CExtSBDigitPane*>(pane->info.pane)->m_value = value;
    if (pane->info.flags & SB_PANE_FIT_TEXT) {
        SetPaneWidth(index, TextWidth(QString::number(value)) + 2);
    }
    return true;
}

// The width is that of the content alone: GetItemRect adds kPaneBorder to it. An index out of
// range is ignored.
void CExtStatusBar::SetPaneWidth(int index, int width)
{
    if (index >= 0 && index < GetPaneCount()) {
        m_panes[size_t(index)].width = width;
    }
}

int CExtStatusBar::GetPaneWidth(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_panes[size_t(index)].width : 0;
}

// Gives the stored form, so a text set as "A&B" comes back as "A&&B"; passing it to SetPaneText
// again would double it once more. On failure the caller's string is left untouched.
bool CExtStatusBar::GetPaneText(int index, std::string& text) const
{
    const Pane* pane = PaneOf(index, SB_PANE_TEXT);
    if (!pane) {
        return false;
    }
    text = static_cast<const CExtSBTextPane*>(pane->info.pane)->m_text;
    return true;
}

// On failure neither output is written.
bool CExtStatusBar::GetPaneColors(int index, COLORREF& background, COLORREF& text) const
{
    if (const Pane* pane = PaneOf(index, SB_PANE_TEXT)) {
        const auto* content = static_cast<const CExtSBTextPane*>(pane->info.pane);
        background = content->m_background;
        text = content->m_textColour;
        return true;
    }
    if (const Pane* pane = PaneOf(index, SB_PANE_DIGIT)) {
        const auto* content = static_cast<const CExtSBDigitPane*>(pane->info.pane);
        background = content->m_background;
        text = content->m_textColour;
        return true;
    }
    return false;
}

bool CExtStatusBar::GetPaneValue(int index, int& value) const
{
    const Pane* pane = PaneOf(index, SB_PANE_DIGIT);
    if (!pane) {
        return false;
    }
    value = static_cast<const CExtSBDigitPane*>(pane->info.pane)->m_value;
    return true;
}

unsigned CExtStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_panes[size_t(index)].style : 0;
}

// A maximized window cannot be resized by its corner; GetItemRect then hands the grip's width to
// the panes.
bool CExtStatusBar::HasGrip() const
{
    return !window()->isMaximized();
}

// Each pane takes its width, the border and a gap, but no gap follows the last, hence the gap
// added back to the total. Say the width is 500, the grip 12, the gap 2, the border 6, and the
// panes are 100 (stretching), 50 and 50: 490 less 224 leaves 266. The first pane becomes 372 wide,
// the others start at 374 and 432, and the last ends at 488, where the grip begins.
QRect CExtStatusBar::GetItemRect(int index) const
{
    if (index < 0 || index >= GetPaneCount()) {
        return {};
    }
    // What the panes leave of the width goes to the first stretching pane; where they need more than
    // the width, that pane gives it up first, so that the panes right of it stay whole.
    int extra = width() - (HasGrip() ? kGripWidth : 0) + kPaneGap;
    for (const Pane& pane : m_panes) {
        extra -= pane.width + kPaneBorder + kPaneGap;
    }
    int x = 0;
    for (int i = 0; i < GetPaneCount(); ++i) {
        const Pane& pane = m_panes[size_t(i)];
        int paneWidth = pane.width + kPaneBorder;
        if (pane.style & SBPS_STRETCH) {
            // The surplus may be negative: at a width of 200 in the same example it is -34, and
            // the pane shrinks from 106 to 72, but never below 0. Setting it to 0 afterwards keeps
            // a second stretching pane at its own width.
            paneWidth = std::max(0, paneWidth + extra);
            extra = 0;
        }
        if (i == index) {
            return QRect(x, kTopBorder, paneWidth, height() - kTopBorder);
        }
        x += paneWidth + kPaneGap;
    }
    return {};
}

// The gaps between panes, the strip above them and the grip belong to no pane and give -1.
int CExtStatusBar::HitTestPane(const QPoint& point) const
{
    for (int i = 0; i < GetPaneCount(); ++i) {
        if (GetItemRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

// A message cut short in the first pane comes before that pane's own tooltip, so the full text can
// be read. An empty result means no tooltip.
QString CExtStatusBar::ToolTipAt(const QPoint& point) const
{
    const int pane = HitTestPane(point);
    if (pane == 0 && m_panes[0].info.kind == SB_PANE_STANDARD && GetShownMessageText() != m_panes[0].text) {
        return m_panes[0].text;
    }
    if (pane < 0 || !m_panes[size_t(pane)].info.tooltip) {
        return {};
    }
    return FromCp1252(m_panes[size_t(pane)].info.tooltip);
}

int CExtStatusBar::TextWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

// Returns whether the bar showed before, so a caller can put that state back. Before Create it
// changes nothing.
bool CExtStatusBar::ShowProgress(bool show)
{
    const bool previous = m_progressShown;
    if (show == previous || !m_progress) {
        return previous;
    }
    m_progressShown = show;
    if (show) {
        PositionProgress();
        m_progress->show();
        repaint();
    } else {
        m_progress->hide();
    }
    return previous;
}

// The progress bar starts 10 pixels behind the message, at 130 for a text 120 wide, and leaves a
// pixel free above and below for the pane's edge.
void CExtStatusBar::PositionProgress()
{
    if (!m_progress || m_panes.empty()) {
        return;
    }
    const QRect pane = GetItemRect(0);
    const int left = TextWidth(m_panes[0].text) + 10;
    m_progress->setGeometry(left, pane.top() + 1, m_progressWidth, pane.height() - 2);
}

void CExtStatusBar::SetProgressRange(int low, int high)
{
    if (m_progress) {
        m_progress->setRange(low, high);
    }
}

void CExtStatusBar::SetProgressPos(int position)
{
    if (m_progress) {
        m_progress->setValue(position);
    }
}

void CExtStatusBar::StepProgress()
{
    if (!m_progress) {
        return;
    }
    // Past the end the bar starts over, as a stepping progress control does.
    int position = m_progress->value() + m_progressStep;
    if (position > m_progress->maximum()) {
        // Only the part beyond the maximum carries over: in a range of 0 to 100 with a step of 10,
        // 95 goes to 105 and so to 5. Landing exactly on 100 stays there, so a full bar can be
        // seen.
        position = m_progress->minimum() + (position - m_progress->maximum());
    }
    m_progress->setValue(position);
}

// Expects text panes at 2, 3 and 4 and a digit pane at 5. Where the panes differ, the setters
// return false and that pane is left alone.
void CExtStatusBar::ResetPanes()
{
    const COLORREF face = GetSysColorRef(COLOR_BTNFACE);
    const COLORREF text = GetSysColorRef(COLOR_MENUTEXT);
    for (int pane : {3, 2, 4, 5}) {
        SetPaneColors(pane, face, text);
    }
    SetPaneText(3, "Playback minute id");
    SetPaneText(2, "Vessel IMO ID and Name");
    SetPaneText(4, "No database is opened");
    SetPaneValue(5, 0);
}

QSize CExtStatusBar::sizeHint() const
{
    return {QStatusBar::sizeHint().width(), fontMetrics().height() + kTopBorder + 6};
}

// A minimum width of 0 lets the window become narrower than the panes need; GetItemRect then takes
// the shortage from the stretching pane.
QSize CExtStatusBar::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

// The index must be valid, as it is not checked here; paintEvent passes only existing ones. Fills
// come first and the edge last, since a fill covers the full rectangle and would paint over the
// edge.
void CExtStatusBar::DrawPane(QPainter& painter, int index) const
{
    const Pane& pane = m_panes[size_t(index)];
    const QRect rect = GetItemRect(index);
    // Half the border on each side, so a text measured by TextWidth fits exactly into the pane
    // made for it.
    const QRect textRect = rect.adjusted(kPaneBorder / 2, 0, -kPaneBorder / 2, 0);
    const int align = Qt::AlignVCenter | Qt::TextSingleLine | (index == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    switch (pane.info.kind) {
    case SB_PANE_STANDARD:
        painter.setPen(GetStandardPaneTextColour(index));
        painter.drawText(textRect, align, index == 0 ? GetShownMessageText() : pane.text);
        break;
    case SB_PANE_TEXT:
        if (const auto* content = dynamic_cast<const CExtSBTextPane*>(pane.info.pane)) {
            painter.fillRect(rect, ToQColor(content->m_background));
            painter.setPen(ToQColor(content->m_textColour));
            painter.drawText(textRect, align, PaneDisplayText(content->m_text));
        }
        break;
    case SB_PANE_DIGIT:
        if (const auto* content = dynamic_cast<const CExtSBDigitPane*>(pane.info.pane)) {
            painter.fillRect(rect, ToQColor(content->m_background));
            painter.setPen(ToQColor(content->m_textColour));
            painter.drawText(rect.adjusted(0, 0, -1, 0),
                             Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine,
                             QString::number(content->m_value));
        }
        break;
    // Other kinds get no content, but the edge below is still drawn unless their style forbids it.
    default:
        break;
    }
    if (pane.style & SBPS_NOBORDERS) {
        return;
    }
    DrawEdge(painter, rect, (pane.style & SBPS_POPOUT) ? kRaisedInner : kSunkenOuter, palette());
}

void CExtStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetSysColor(COLOR_BTNFACE));
    painter.setFont(font());
    for (int i = 0; i < GetPaneCount(); ++i) {
        DrawPane(painter, i);
    }
    if (!HasGrip()) {
        return;
    }
    // Diagonal lines across the bottom-right corner, each ending one pixel short of the edge.
    const int right = width();
    const int bottom = height();
    for (int i = 1; i <= kGripWidth; ++i) {
        // The lines repeat in fours: 1 is light, 2 is left out so that the face shows through, 3
        // and 4 are dark, and 5 is light again.
        if (i % 4 == 2) {
            continue;
        }
        painter.setPen(GetSysColor(i % 4 == 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        painter.drawLine(right - i, bottom, right - 1, bottom - i + 1);
    }
}

void CExtStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // While hidden it needs no placing, because ShowProgress places it before showing it.
    if (m_progressShown) {
        PositionProgress();
    }
}

// Tooltip requests end here, even without a text, so the base class does not answer them with a
// tooltip of its own. A Leave event hides the label and still goes on to the base.
bool CExtStatusBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipAt(help->pos());
        if (m_tip && !tip.isEmpty()) {
            m_tip->setText(tip);
            m_tip->adjustSize();
            // Set 20 pixels below the pointer so that the pointer does not cover the text.
            m_tip->move(help->globalPos() + QPoint(0, 20));
            m_tip->show();
        } else if (m_tip) {
            m_tip->hide();
        }
        return true;
    }
    if (event->type() == QEvent::Leave && m_tip) {
        m_tip->hide();
    }
    return QStatusBar::event(event);
}

// The flags give the state after the event, as Qt does: a left press with Shift held reports 5,
// while the release of the left button no longer has bit 1 set.
void CExtStatusBar::Report(QMouseEvent* event, unsigned message)
{
    const QPoint point = event->position().toPoint();
    unsigned keys = 0;
    keys |= event->buttons() & Qt::LeftButton ? 0x1 : 0;
    keys |= event->buttons() & Qt::RightButton ? 0x2 : 0;
    keys |= event->modifiers() & Qt::ShiftModifier ? 0x4 : 0;
    keys |= event->modifiers() & Qt::ControlModifier ? 0x8 : 0;
    keys |= event->buttons() & Qt::MiddleButton ? 0x10 : 0;
    emit Notify(SB_NOTIFY_DATA{this, message, point.x(), point.y(), keys, HitTestPane(point)});
}

namespace {

// The message number of a press, release or double click, by button; 0 for the middle button.
unsigned ButtonMessage(Qt::MouseButton button, unsigned left, unsigned right)
{
    // Side buttons give 0 as well, and the handlers then send no report.
    return button == Qt::LeftButton ? left : button == Qt::RightButton ? right : 0;
}

} // namespace

void CExtStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (const unsigned message = ButtonMessage(event->button(), 0x201, 0x204)) {
        Report(event, message);
    }
    QStatusBar::mousePressEvent(event);
}

void CExtStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (const unsigned message = ButtonMessage(event->button(), 0x202, 0x205)) {
        Report(event, message);
    }
    QStatusBar::mouseReleaseEvent(event);
}

void CExtStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const unsigned message = ButtonMessage(event->button(), 0x203, 0x206)) {
        Report(event, message);
    }
    // Not handed on: the base would take the double click for a second press.
    event->accept();
}

void CExtStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    // The label belongs to the text under the pointer when it was shown. Once the pointer reaches
    // a place with another text it is hidden, and the next tooltip event brings up the new one.
    if (m_tip && m_tip->isVisible() && ToolTipAt(event->position().toPoint()) != m_tip->text()) {
        m_tip->hide();
    }
    Report(event, 0x200);
    QStatusBar::mouseMoveEvent(event);
}
