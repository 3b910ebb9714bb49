/*
 * Builds a page of labelled controls row by row and ties each control to a value held elsewhere.
 * The Add methods create a control, name it by its id so that GetDlgItem can find it, and append a
 * closure to m_exchange. UpdateData runs those closures in the order they were added, in either
 * direction. The first show loads the values into the controls.
 */
#include "dialogs/simulator/simulator_page.h"

#include "dialogs/control_exchange.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CSimulatorPage::CSimulatorPage(int resourceId, const char* caption)
    : m_layout(new QGridLayout(this)), m_caption(FromCp1252(caption))
{
    setObjectName(QString::number(resourceId));
    m_layout->setColumnStretch(2, 1);
}

bool CSimulatorPage::UpdateData(bool save)
{
    const DataExchange exchange = save ? DataExchange::Save : DataExchange::Load;
    // Stops at the first field that refuses: on a save, the fields before it have already been
    // exchanged and those after it keep their old values.
    for (const auto& field : m_exchange) {
        if (!field(exchange)) {
            return false;
        }
    }
    return true;
}

QWidget* CSimulatorPage::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

// The closure keeps a reference to the value, so the value must live for as long as the page may
// exchange data.
void CSimulatorPage::AddEdit(int id, const char* label, int& value, int low, int high)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setMaximumWidth(80);
    // Placed at m_row without advancing; the label's NextRow() then returns the same row and moves
    // on.
    m_layout->addWidget(edit, m_row, 0);
    m_layout->addWidget(new QLabel(FromCp1252(label), this), NextRow(), 1, 1, 2);
    m_exchange.push_back([edit, &value, low, high](DataExchange exchange) {
        return DDX_Int(exchange, edit, value, low, high);
    });
}

void CSimulatorPage::AddCheck(int id, const char* label, bool& value)
{
    auto* box = new QCheckBox(FromCp1252(label), this);
    box->setObjectName(QString::number(id));
    m_layout->addWidget(box, NextRow(), 0, 1, 3);
    m_exchange.push_back([box, &value](DataExchange exchange) {
        DDX_Check(exchange, box, value);
        return true;
    });
}

void CSimulatorPage::AddList(int id, const char* label, int& value, const QStringList& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    list->addItems(items);
    m_layout->addWidget(list, m_row, 0);
    m_layout->addWidget(new QLabel(FromCp1252(label), this), NextRow(), 1, 1, 2);
    m_exchange.push_back([list, &value](DataExchange exchange) {
        DDX_CBIndex(exchange, list, value);
        return true;
    });
}

void CSimulatorPage::AddLabel(const char* text)
{
    m_layout->addWidget(new QLabel(FromCp1252(text), this), NextRow(), 0, 1, 3);
}

// The space left over goes below the last row.
int CSimulatorPage::NextRow()
{
    // With m_row at 2, row 2 loses its stretch, row 3 takes it and 2 is returned.
    m_layout->setRowStretch(m_row, 0);
    m_layout->setRowStretch(m_row + 1, 1);
    return m_row++;
}

void CSimulatorPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading again on a later show would overwrite what the user has entered since.
    if (!m_created) {
        m_created = true;
        UpdateData(false);
    }
}
