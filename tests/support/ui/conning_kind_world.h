#pragma once

#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "core/time_value.h"
#include "support/fake_root.h"

#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

// A composite display with the program's own indicator kinds, over a root whose registry knows an event
// type of each value kind the kinds take: "HDT_TH" (Float, degrees, "HDT True heading"), "RPM_I"
// (Integer), "ALR_L" (Logic, OFF/ON), "ZDA_T" (Date&time) and "TXT_S" (text). Pictures are written to a
// folder of its own.
class ConningKindWorld
{
public:
    explicit ConningKindWorld(int width = 200, int height = 150);
    ~ConningKindWorld();
    ConningKindWorld(const ConningKindWorld&) = delete;
    ConningKindWorld& operator=(const ConningKindWorld&) = delete;

    int Type(const std::string& name) const { return m_types.at(name); }

    // Makes the indicator of the block through the display's creators, top-level; null when it cannot
    // be made or is not of the class.
    template <class Kind> Kind* Add(const ConningBlock& block)
    {
        if (!display.AddIndicator(block, 0, GroupSection::Indicator)) {
            return nullptr;
        }
        return dynamic_cast<Kind*>(display.Indicators().back().get());
    }
    template <class Kind, class Record>
    Kind* Add(const std::string& name, const QRect& rect, const Record& record,
              const std::vector<std::string>& eventTypes = {})
    {
        ConningBlock block{
            KindOfRecord(record), {name, rect.x(), rect.y(), rect.width(), rect.height(), {}}, record};
        for (const std::string& type : eventTypes) {
            block.head.events.push_back({type, ""});
        }
        return Add<Kind>(block);
    }

    // Binds the indicator to a source of the type (main source 410, sub source 1).
    void Bind(CConningIndicators& indicator, const std::string& type);
    // Hands the indicator's reference an event with the value, laid out as the value kind keeps it.
    void SendDouble(CConningIndicators& indicator, double value, const CESrc* source = nullptr);
    void SendInt(CConningIndicators& indicator, std::int32_t value, const CESrc* source = nullptr);
    void SendLogic(CConningIndicators& indicator, std::uint8_t value, const CESrc* source = nullptr);
    void SendTime(CConningIndicators& indicator, CTimeValue value, const CESrc* source = nullptr);
    void SendText(CConningIndicators& indicator, const char* value, const CESrc* source = nullptr);

    // The whole display as it paints (background, then the indicators).
    QImage Paint();
    // Saves the picture as a BMP file of the world's folder and gives its path.
    std::string SavePicture(const std::string& name, const QImage& picture) const;
    std::string PicturePath(const std::string& name) const;

    FakeRoot root;
    CConningDisplay display{96};

private:
    void Send(CConningIndicators& indicator, CEvent& event, const CESrc* source);

    std::map<std::string, int> m_types;
    QTemporaryDir m_folder;
};

// A solid picture of the size in one colour.
QImage SolidPicture(int width, int height, const QColor& colour);
