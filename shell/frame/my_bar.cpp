/*
 * Fills a control bar with a single text edit, named after the bar's id and set in the desktop's
 * general font.
 */
#include "shell/frame/my_bar.h"

#include "shell/dialog_units.h"

#include <QFontDatabase>
#include <QFrame>
#include <QPlainTextEdit>

CMyBar::CMyBar(QWidget* parent) : CControlBar(kId, "My Bar", parent), m_edit(new QPlainTextEdit(this))
{
    m_edit->setObjectName(QString::number(kId));
    m_edit->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const QFont guiFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_edit->setFont(TextFont(&guiFont));
    SetContent(m_edit);
}

QFont CMyBar::TextFont(const QFont* guiFont)
{
    // The constructor passes a font, so the fallback serves callers that pass null.
    return guiFont ? *guiFont : DialogFont("MS Sans Serif", 8);
}

QSize CMyBar::sizeHint() const
{
    // The sizing bar kit's first size.
    return {200, 200};
}
