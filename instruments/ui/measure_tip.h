#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The measurement popup of the multi-layer graph window: a frameless, light green window that shows
// one line of text at (2, 2) and never takes the focus.
class CMeasureTip : public QWidget
{
    Q_OBJECT

public:
    CMeasureTip();

    void SetText(const QString& text, const QFont& font);
    const QString& GetText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
};
