#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CCheckedSourceTree;
class CESrc;
class QComboBox;
class QHBoxLayout;

// "Create channel": a DIGIT, SWITCH, TEXT or type-specific channel over chosen event sources.
class CDlgCreateChannel : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 305;
    static constexpr int kTreeId = 1292;
    static constexpr int kTypeId = 1291;
    static constexpr int kNameId = 1293;
    static constexpr int kBySourceId = 1037;
    static constexpr int kByTypeId = 1119;
    static constexpr int kNmeaId = 1120;
    static constexpr int kDataId = 1038;

    // The tree's filter: boxes on the sources, neither the recorder's own nor the system's main
    // sources, no audio or video; NMEA sentences (0) or sources with a value (1).
    static std::uint32_t TreeFlags(int eventKind);

    explicit CDlgCreateChannel(QWidget* parent = nullptr);

    std::string m_name;
    int m_typeIndex = -1;
    int m_order = 1;     // 0 "Sort by source", 1 "Sort by type"
    int m_eventKind = 0; // 0 "NMEA events", 1 "Data events"
    std::vector<CESrc*> m_events;
    int m_channelType = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    // A tree of the sources the event kind takes, in place of the one shown.
    void NewTree();
    void ShowTree();
    void OnListChanged(bool hasSelection);
    void OfferTypes();
    void OnOrder();
    void OnEventKind();

    QHBoxLayout* m_layout;
    CCheckedSourceTree* m_tree = nullptr;
    QComboBox* m_types;
};
