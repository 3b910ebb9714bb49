#pragma once

#include "channels/value_filter.h"
#include "instruments/ui/field_view.h"

// The value window ("VALUES"): a text readout for each source of the channel with a value, less the
// event types and index elements that the window's filter ignores. The filter lives with the window.
class CValueView : public CFieldView
{
    Q_OBJECT

public:
    explicit CValueView(QWidget* frame);
    ~CValueView() override;

    // Every readout shows the mask of its source's values.
    void ClearValues() override;

    CValueFilter& GetFilter() { return m_filter; }

protected:
    void BuildFields(std::vector<Field>& fields) override;
    bool CanFilter() const override { return GetChannel() != nullptr; }
    // "Filter values" over the channel's event types and index elements; after OK the readouts are
    // built again and the frame fits itself to them.
    void OnSetupFilter() override;

private:
    CValueFilter m_filter;
};
