#pragma once

#include "demomaker/module_demo_maker.h"

#include <QWidget>

class CDemoMakerPrSheet;
class IVdbList;
class QLineEdit;
class IZennorith;

// A page of the demo maker's sheet: its dialog number is its object name, its caption its window
// title. The sheet tells it when it becomes active and asks it before a step: -1 keeps the page
// (a page that moved the sheet itself answers so), 0 lets the sheet take its own step, a dialog
// number moves to that page.
class CDemoMakerPage : public QWidget
{
    Q_OBJECT

public:
    CDemoMakerPage(int dialogId, const char* caption, IZennorith* root, CModuleDemoMaker* module);

    int GetDialogId() const { return m_dialogId; }

    virtual void OnSetActive() {}
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // False keeps the sheet open.
    virtual bool OnWizardFinish() { return true; }
    // The sheet is being cancelled.
    virtual void OnReset() {}
    // Asked before a cancel that would lose the session; false keeps the sheet open.
    virtual bool OnQueryCancel() { return true; }
    // The module tells the active page what changed while the wizard runs.
    virtual void OnModuleChange(CModuleDemoMaker::Change) {}

    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

protected:
    // The sheet this page was added to; null before.
    CDemoMakerPrSheet* Sheet() const;
    // From now on the field widens to show each text it is given whole: a path or a size the page
    // sets, which the user cannot scroll through.
    static void KeepTextWhole(QLineEdit* field);

    IZennorith* m_root;
    CModuleDemoMaker* m_module;
    IVdbList* m_vdbList;

private:
    int m_dialogId;
};
