/*
 * Offers a picture's width and height as two number fields and checks both during the exchange.
 */
#include "dialogs/properties/prop_picture_view.h"

#include "dialogs/control_exchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPropPictureView::CPropPictureView(QWidget* parent) : CPropViewPage(kPageId, "Picture view", parent)
{
    auto* size = new QGridLayout;
    size->addWidget(MakeLabel("Picture size:"), 0, 0, 1, 2);
    size->addWidget(MakeLabel("width"), 1, 0);
    size->addWidget(MakeEdit(1060), 1, 1);
    size->addWidget(MakeLabel("height"), 2, 0);
    size->addWidget(MakeEdit(1061), 2, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(size);
    page->addLayout(MakeDefaultButtons());
    page->addStretch();
}

bool CPropPictureView::DoDataExchange(DataExchange exchange)
{
    // The height is exchanged only after the width passes: a width of 10 is below 32, so the
    // result is false and the height is not looked at.
    return DDX_Int(exchange, Item<QLineEdit>(1060), m_width, 32, 4096) &&
           DDX_Int(exchange, Item<QLineEdit>(1061), m_height, 32, 4096);
}
