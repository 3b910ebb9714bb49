#pragma once

#include "shell/data_exchange.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QGridLayout;

// One page of the simulator's sheet over the values it edits, which it does not own. The page's
// controls come alive the first time it is shown; until then it is neither read nor validated, and
// its values stay as they are.
class CSimulatorPage : public QWidget
{
    Q_OBJECT

public:
    // The tab text is the caption.
    CSimulatorPage(int resourceId, const char* caption);

    const QString& Caption() const { return m_caption; }
    bool HasWindow() const { return m_created; }
    // Into the controls (false) or out of them, checked (true); false when a check failed, with the
    // focus on the refused field.
    bool UpdateData(bool save);
    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

protected:
    void AddEdit(int id, const char* label, int& value, int low, int high);
    void AddCheck(int id, const char* label, bool& value);
    void AddList(int id, const char* label, int& value, const QStringList& items);
    void AddLabel(const char* text);
    void showEvent(QShowEvent* event) override;

private:
    int NextRow();

    QGridLayout* m_layout;
    int m_row = 0;
    QString m_caption;
    bool m_created = false;
    std::vector<std::function<bool(DataExchange)>> m_exchange;
};
