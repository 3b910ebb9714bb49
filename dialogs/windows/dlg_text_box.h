#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

class QPlainTextEdit;

// Shows a long text, read-only and scrolling, under a caption the opener gives.
class CDlgTextBox : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 237;
    static constexpr int kTextId = 1178;

    explicit CDlgTextBox(QWidget* parent = nullptr);

    // Windows-1252; set before DoModal.
    std::string m_caption;
    std::string m_text;

protected:
    bool OnInitDialog() override;

private:
    QPlainTextEdit* m_edit;
};
