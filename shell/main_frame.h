#pragma once

#include "core/imain_window.h"

#include <QMainWindow>
#include <memory>

class CExtStatusBar;
class CRuler;
class QLineEdit;
class QProgressDialog;
class QToolBar;

// The program's main window: the ruler bar with the time ruler and its time field, the status bar
// with the message pane. The root's services reach it as their IMainWindow, its ruler as their
// ITimeRuler.
class CMainFrame : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CRuler* GetRuler() const { return m_ruler; }
    QLineEdit* GetTimeEdit() const { return m_timeEdit; }
    QToolBar* GetRulerBar() const { return m_rulerBar; }
    CExtStatusBar* GetStatusBar() const { return m_statusBar; }

    void SetTitle(const std::string& title) override;
    void SetWaitCursor(bool on) override;
    void SetMessageText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    void SetProgressPos(int position) override;
    void SetProgressStep(int step) override;
    void SetProgressWidth(int pixels) override;
    void StepProgress() override;
    bool ShowProgress(bool show) override;
    void OpenWaitBox(const std::string& caption, const std::string& message, int lower, int upper) override;
    void SetWaitBoxPos(int position) override;
    void CloseWaitBox() override;
    void PumpMessages() override;
    // Page tabs come with the panes; until then there are none.
    bool AddPage(int page, const std::string& label) override;
    bool RemovePage(int page) override;
    void RemoveAllPages() override;
    void SelectPages(int leftPage, int rightPage) override;

    QProgressDialog* GetWaitBox() const { return m_waitBox.get(); }

private:
    void CreateBars();

    CRuler* m_ruler = nullptr;
    QLineEdit* m_timeEdit = nullptr;
    QToolBar* m_rulerBar = nullptr;
    CExtStatusBar* m_statusBar = nullptr;
    std::unique_ptr<QProgressDialog> m_waitBox;
    int m_waitCursors = 0;
};
