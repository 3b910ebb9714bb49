#pragma once

#include <QDialog>
#include <QPointer>

#include <vector>

class CDemoMakerPage;
class CModuleDemoMaker;
class IZennorith;
class QPushButton;
class QStackedWidget;

// The places of the wizard's pages in its sheet.
enum DemoMakerPageIndex : int
{
    kPageStart = 0,
    kPageSelectMedia,
    kPageErase,
    kPageMain,
    kPageSelectDatabase,
    kPageSelectRange,
    kPageDecision,
    kPageConfigs,
    kPageCopyDatabase,
    kPageBurn,
    kPageFinish,
    kPageCount
};

// The demo maker's wizard sheet "Demo Maker": its pages in a stack, so that a page can show any
// other and keep its own place, which a history-based wizard cannot. The pages' button requests
// (WizardButtons) set Back, Next and Finish; Finish stands in Next's place while asked for and is
// hidden otherwise. The main window stays enabled, and the sheet follows its enabled state, so a
// page that disables the main window disables the wizard. Cancelling with a session that is not
// stored asks first.
class CDemoMakerPrSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ID_WIZBACK = 12323;
    static constexpr int ID_WIZNEXT = 12324;
    static constexpr int ID_WIZFINISH = 12325;

    CDemoMakerPrSheet(IZennorith* root, CModuleDemoMaker* module, QWidget* mainWindow);

    IZennorith* GetRoot() const { return m_root; }
    CModuleDemoMaker* GetModule() const { return m_module; }

    // The sheet owns the page; answers its index.
    int AddPage(CDemoMakerPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CDemoMakerPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CDemoMakerPage* GetActivePage() const { return GetPage(m_active); }
    // Shows the page and tells it it is active; false for an index the sheet has no page at.
    bool SetActivePage(int index);
    bool SetActivePage(CDemoMakerPage* page);

    void SetWizardButtons(int buttons);
    int GetWizardButtons() const { return m_buttons; }
    QPushButton* Button(int id) const;

    // Shows the first page and runs the sheet: ID_WIZFINISH after Finish, else IDCANCEL.
    int DoModal();

    // Back, Next, Finish and Cancel as their buttons do them.
    void PressBack();
    void PressNext();
    void PressFinish();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int answer, int by);
    void FollowMainWindow();
    bool QueryCancel();

    IZennorith* m_root;
    CModuleDemoMaker* m_module;
    QPointer<QWidget> m_mainWindow;
    QStackedWidget* m_stack;
    std::vector<CDemoMakerPage*> m_pages;
    std::vector<bool> m_shown;
    int m_active = -1;
    int m_buttons = 0;
};

// The application's main window: the top-level main window, else the active window.
QWidget* DemoMakerMainWindow();
