#pragma once

#include "instruments/ui/field_view.h"

// The strings window ("STRINGS") of a text-file channel: a text readout for each column of the
// file, as wide as the channel's widest field. Only the columns shown take their values. On any other
// channel it shows nothing and asks for no room.
class CStringViewEx : public CFieldView
{
    Q_OBJECT

public:
    explicit CStringViewEx(QWidget* frame);

    // Builds the readouts again when the channel's value width changed; no scroll-bar width is added.
    QSize GetPreferredSize() const override;
    void ClearValues() override;
    // The first column shown whose address is the event's takes it.
    bool UpdateFromRecord(CEvent* event) override;

protected:
    void BuildFields(std::vector<Field>& fields) override;
    int ReadoutToolId(int) const override { return 0; }
    bool HasSortCommand() const override { return false; }

private:
    int m_valueWidth = -1;
};
