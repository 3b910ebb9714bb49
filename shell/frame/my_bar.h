#pragma once

#include "shell/frame/control_bar.h"

class QPlainTextEdit;

// "My Bar": a resizable bar with one multi-line edit. The frame keeps it hidden and empty; its
// docked and floating sizes go with the bar layouts.
class CMyBar : public CControlBar
{
    Q_OBJECT

public:
    static constexpr int kId = 123;

    explicit CMyBar(QWidget* parent);

    QPlainTextEdit* GetEdit() const { return m_edit; }
    // The desktop's font for controls when there is one, else 8-point "MS Sans Serif".
    static QFont TextFont(const QFont* guiFont);

    QSize sizeHint() const override;

private:
    QPlainTextEdit* m_edit;
};
