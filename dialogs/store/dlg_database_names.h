#pragma once

#include "dialogs/znr_dialog.h"

// Dialog 1384: a database's name and description, for saving a VDB under a new name and for
// renaming one. A name of nothing or of blanks is refused: such a VDB could not be told from another.
class CDlgDatabaseNames : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 1384;
    static constexpr int kNameId = 1044;
    static constexpr int kDescriptionId = 1046;

    CDlgDatabaseNames(const char* caption, QWidget* parent);

    std::string m_description;
    std::string m_name;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
