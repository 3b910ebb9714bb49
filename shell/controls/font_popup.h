#pragma once

#include "shell/controls/drop_down_popup.h"
#include "shell/controls/font_popup_model.h"

#include <QFont>
#include <QStringList>
#include <vector>

// The font picker's list: every face written in itself, one under the other. It tells its
// picker of every move of the selection and of the end, then closes.
class CFontPopup : public CDropDownPopup
{
    Q_OBJECT

public:
    // Opens at once at `position` (screen), below `picker`, with one font per face name.
    CFontPopup(QPoint position, std::vector<QFont> fonts, QStringList faceNames, QWidget* picker,
               int selection);

    const CFontPopupModel& Model() const { return m_model; }
    // The face name of the item under `point` (client); empty elsewhere.
    QString ToolTipAt(QPoint point) const;

signals:
    void SelChange(int index);
    void SelEndOk(int index);
    // Always -1.
    void SelEndCancel(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void Cancel() override;

private:
    void ChangeSelection(int index);
    void EndSelection(bool ok, int index);

    CFontPopupModel m_model;
    std::vector<QFont> m_fonts;
    QStringList m_faceNames;
};
