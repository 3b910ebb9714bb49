#pragma once

#include "core/ivdb_list.h"
#include "dialogs/znr_dialog.h"

// Dialog 1384: a database's name and description, for saving a VDB under a new name and for
// renaming one. The name is taken without its outer blanks; one of nothing or of blanks, or one another
// VDB has (in any case), is refused: such a VDB could not be told from the other.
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
    // The row renamed, which may keep its name; none when a new VDB is named.
    VdbPosition m_renamed = nullptr;

protected:
    bool DoDataExchange(DataExchange exchange) override;
};
