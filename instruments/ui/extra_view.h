#pragma once

#include "instruments/ui/field_view.h"

class CSwitchStates;

// The extra-fields window ("EXTRA"): a text readout for each source of the channel with a value, as
// the value window has but without a filter, and in front of each logic field a picture of the
// switch state its last value selects. The windows of this kind share a table of the pictures of
// their own, loaded with the first window and freed with the last.
class CExtraView : public CFieldView
{
    Q_OBJECT

public:
    explicit CExtraView(QWidget* frame);
    ~CExtraView() override;

    // Readouts show their masks, pictures their sources' undefined states.
    void ClearValues() override;
    // True only when a logic value changed a picture; only then is the line redrawn.
    bool UpdateFromRecord(CEvent* event) override;

    static CSwitchStates& States();

protected:
    void BuildFields(std::vector<Field>& fields) override;
    int ReadoutToolId(int index) const override { return 2 * index + 3; }
    int PictureToolId(int index) const override { return 2 * index + 2; }
};
