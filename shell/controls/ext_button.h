#pragma once

#include "shell/controls/ext_button_state.h"

#include <QPixmap>
#include <QWidget>
#include <array>

// A picture button with its own normal, hot and pressed looks. Its click goes out as the command
// of its control id, for the main frame rather than the button's parent.
class CExtButton : public QWidget
{
    Q_OBJECT

public:
    explicit CExtButton(QWidget* parent = nullptr);

    // The pictures of the normal, pressed, hot and pressed-away looks; a null one shows the normal.
    void LoadBitmaps(const QPixmap& normal, const QPixmap& selected = {}, const QPixmap& focus = {},
                     const QPixmap& disabled = {});
    int GetState() const { return m_state.Get(); }
    const QPixmap& BitmapOfState() const;

signals:
    void Command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The state's picture, greyed while the button is disabled.
    QPixmap PictureToDraw() const;
    void OnEvent(CExtButtonState::Event event);
    void Track(QPoint point);

    CExtButtonState m_state;
    // By state: normal, hot (the focus picture), pressed (the selected picture), pressed away (the
    // disabled picture).
    std::array<QPixmap, 4> m_bitmaps;
};
