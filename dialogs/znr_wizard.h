#pragma once

#include "shell/data_exchange.h"

#include <QWizard>
#include <QWizardPage>

class CZnrWizard;

// The buttons a page asks the wizard for.
enum WizardButtons : int
{
    PSWIZB_BACK = 1,
    PSWIZB_NEXT = 2,
    PSWIZB_FINISH = 4,
};

// A page of the program's wizards and property sheets: its number is its object name. The wizard
// tells it when it becomes active and asks it before it moves on (-1 stays) or back, and before it
// finishes. A sheet exchanges its values like a dialog's and asks it to apply.
class CZnrPropertyPage : public QWizardPage
{
    Q_OBJECT

public:
    CZnrPropertyPage(int pageId, const char* caption, QWidget* parent = nullptr);

    virtual void OnSetActive() {}
    virtual int OnWizardNext() { return 0; }
    virtual void OnWizardBack() {}
    virtual bool OnWizardFinish() { return true; }
    // After the wizard ended with Finish.
    virtual void OnSheetFinished() {}

    // Into the controls (false) or out of them, checked (true); false when a check failed.
    bool UpdateData(bool save = true);
    // The sheet's Apply and OK: the page commits what it edits beyond its exchanged values.
    virtual bool OnApply() { return true; }

    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

    bool validatePage() override;
    void cleanupPage() override;

protected:
    virtual bool DoDataExchange(DataExchange) { return true; }
    // The wizard this page runs in; null before it was added to one.
    CZnrWizard* Sheet() const;
};

// A property sheet in wizard mode: the pages' button requests become the states of its Back, Next
// and Finish buttons, which it keeps until the next request.
class CZnrWizard : public QWizard
{
    Q_OBJECT

public:
    // DoModal's answer after Finish.
    static constexpr int ID_WIZFINISH = 12325;

    CZnrWizard(const char* caption, QWidget* parent);

    int AddPage(CZnrPropertyPage* page);
    // Adds a page that is no wizard page of ours (a module's); it is asked nothing.
    int AddPage(QWizardPage* page);
    void SetWizardButtons(int buttons);
    int GetWizardButtons() const { return m_buttons; }
    // ID_WIZFINISH after Finish, IDCANCEL otherwise.
    int DoModal();

private:
    void OnPageChanged(int id);
    void ApplyButtons();

    int m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
};
