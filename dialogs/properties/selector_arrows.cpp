/*
 * Builds a column of two arrow buttons, kept together in the middle by a stretch at each end. Each
 * button holds its own copy of the callback, and its connection ends when the owner is destroyed.
 */
#include "dialogs/properties/selector_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

QLayout* MakeSelectorArrows(QWidget& owner, int upId, int downId, std::function<void(bool up)> move)
{
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (const bool up : {true, false}) {
        auto* button = new QToolButton(&owner);
        button->setObjectName(QString::number(up ? upId : downId));
        button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        QObject::connect(button, &QToolButton::clicked, &owner, [move, up] { move(up); });
        column->addWidget(button);
    }
    column->addStretch();
    return column;
}
