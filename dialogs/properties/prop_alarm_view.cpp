/*
 * Builds the alarm page from the inherited colour and font block, a "Bold" box and a list of
 * titles, and exchanges them all in one pass.
 */
#include "dialogs/properties/prop_alarm_view.h"

#include "dialogs/znr_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

CPropAlarmView::CPropAlarmView(QWidget* parent) : CPropColorPairPage(kPageId, "Alarm view", parent)
{
    // The base class keeps pointers to these fields and works through them, so they have to be
    // bound before the first exchange.
    BindColors(m_background, m_text, m_fontIndex);
    auto* titles = new QComboBox(this);
    titles->setObjectName("1103");
    titles->addItems({"No titles", "Alarm descriptions", "Subchannel names"});
    // A filled combo box would otherwise start on "No titles"; -1 matches the initial m_titles.
    titles->setCurrentIndex(-1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(MakeColorBlock());
    page->addWidget(MakeCheck(1048, "Bold"));
    page->addWidget(titles);
    page->addLayout(MakeDefaultButtons());
    page->addStretch();
}

bool CPropAlarmView::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(1048), m_bold);
    auto* titles = Item<QComboBox>(1103);
    if (exchange == DataExchange::Save) {
        m_titles = titles->currentIndex();
    } else {
        titles->setCurrentIndex(m_titles);
    }
    return ExchangeColors(exchange);
}
