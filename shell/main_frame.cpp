#include "shell/main_frame.h"

#include "platform/codepage.h"
#include "shell/ext_status_bar.h"
#include "shell/ruler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QToolBar>

namespace {

constexpr int kRulerHeight = 15;

const SB_PANE_INFO kPanes[] = {
    {0, SB_PANE_STANDARD, nullptr, "Message/progress pane", 0},
};

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setCentralWidget(new QWidget(this));
    CreateBars();
    resize(1024, 700);
}

CMainFrame::~CMainFrame()
{
    while (m_waitCursors > 0) {
        SetWaitCursor(false);
    }
}

void CMainFrame::CreateBars()
{
    m_rulerBar = new QToolBar(this);
    m_rulerBar->setObjectName("59427");
    m_rulerBar->setWindowTitle("Ruler");
    m_rulerBar->setMovable(false);
    auto* content = new QWidget(m_rulerBar);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    m_ruler = new CRuler(content);
    m_ruler->setObjectName("1000");
    m_ruler->setFixedHeight(kRulerHeight);
    m_ruler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_timeEdit = new QLineEdit(content);
    m_timeEdit->setObjectName("1036");
    m_timeEdit->setReadOnly(true);
    m_timeEdit->setAlignment(Qt::AlignCenter);
    m_timeEdit->setFocusPolicy(Qt::NoFocus);
    m_timeEdit->setFixedWidth(m_timeEdit->fontMetrics().horizontalAdvance("0000.00.00 - 00:00:00") + 16);
    layout->addWidget(m_ruler, 1);
    layout->addWidget(m_timeEdit);
    m_rulerBar->addWidget(content);
    addToolBar(Qt::TopToolBarArea, m_rulerBar);
    m_ruler->Model().SetScale(CRulerModel::kMillisecondScale, 0);
    m_ruler->Model().SetMaxMajorTicks(5, 0);
    m_ruler->SetTimeEdit(m_timeEdit);

    m_statusBar = new CExtStatusBar(100, this);
    m_statusBar->setObjectName("59393");
    m_statusBar->Create();
    m_statusBar->SetIndicators(kPanes, int(std::size(kPanes)));
    setStatusBar(m_statusBar);
}

void CMainFrame::SetTitle(const std::string& title)
{
    setWindowTitle(FromCp1252(title));
}

void CMainFrame::SetWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_waitCursors;
    } else if (m_waitCursors > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitCursors;
    }
}

void CMainFrame::SetMessageText(const std::string& text)
{
    m_statusBar->SetMessageText(text);
}

void CMainFrame::SetProgressRange(int lower, int upper)
{
    m_statusBar->SetProgressRange(lower, upper);
}

void CMainFrame::SetProgressPos(int position)
{
    m_statusBar->SetProgressPos(position);
}

void CMainFrame::SetProgressStep(int step)
{
    m_statusBar->SetProgressStep(step);
}

void CMainFrame::SetProgressWidth(int pixels)
{
    m_statusBar->SetProgressWidth(pixels);
}

void CMainFrame::StepProgress()
{
    m_statusBar->StepProgress();
}

bool CMainFrame::ShowProgress(bool show)
{
    return m_statusBar->ShowProgress(show);
}

void CMainFrame::OpenWaitBox(const std::string& caption, const std::string& message, int lower, int upper)
{
    m_waitBox = std::make_unique<QProgressDialog>(FromCp1252(message), QString(), lower, upper, this);
    m_waitBox->setWindowTitle(FromCp1252(caption));
    m_waitBox->setCancelButton(nullptr);
    m_waitBox->setAutoClose(false);
    m_waitBox->setAutoReset(false);
    m_waitBox->setMinimumDuration(0);
    m_waitBox->setWindowModality(Qt::WindowModal);
    m_waitBox->setValue(lower);
    m_waitBox->show();
}

void CMainFrame::SetWaitBoxPos(int position)
{
    if (m_waitBox) {
        m_waitBox->setValue(position);
    }
}

void CMainFrame::CloseWaitBox()
{
    m_waitBox.reset();
}

void CMainFrame::PumpMessages()
{
    QCoreApplication::processEvents();
    if (m_waitBox) {
        m_waitBox->repaint();
    }
}

bool CMainFrame::AddPage(int, const std::string&)
{
    return false;
}

bool CMainFrame::RemovePage(int)
{
    return false;
}

void CMainFrame::RemoveAllPages() {}

void CMainFrame::SelectPages(int, int) {}
