#pragma once

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "instruments/ui/dc.h"
#include "instruments/ui/indicator.h"
#include "support/fake_root.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// What the cells of a drawing show, line by line in reading order: a value as its text, the no-value
// bar as "_", asterisks as "*" and a new line as "|".
inline std::string Shown(std::vector<DrawnCell> cells)
{
    std::sort(cells.begin(), cells.end(), [](const DrawnCell& a, const DrawnCell& b) {
        return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
    });
    std::string text;
    int line = cells.empty() ? 0 : cells.front().rect.y();
    for (const DrawnCell& cell : cells) {
        if (cell.rect.y() != line) {
            text += '|';
            line = cell.rect.y();
        }
        text += cell.mark == CellMark::NoValue ? "_" : cell.mark == CellMark::OutOfRange ? "*" : cell.text;
    }
    return text;
}

// A readout laid out on its own and drawn into a picture in a 16-pixel Arial, grey on white; the
// drawing's cells are kept.
class ReadoutDrawing
{
public:
    ReadoutDrawing() : image(400, 120, QImage::Format_RGB32)
    {
        font.setPixelSize(16);
        image.fill(Qt::white);
    }

    template <class Readout> QSize Layout(Readout& readout)
    {
        CDC dc;
        dc.SelectFont(font);
        CIndicator::BeginFlow();
        readout.PlaceCells(dc);
        return CIndicator::EndFlow();
    }
    // Lays the readout out when asked, draws it whole and returns what it shows.
    template <class Readout> std::string Draw(Readout& readout, bool layout = true)
    {
        if (layout) {
            Layout(readout);
        }
        cells.clear();
        CDC dc(image);
        dc.SelectFont(font);
        dc.SetTextColor(QColor(0x40, 0x40, 0x40));
        dc.SetBkColor(Qt::white);
        dc.SetRecord(&cells);
        readout.Draw(dc);
        return Shown(cells);
    }

    QFont font{"Arial"};
    QImage image;
    std::vector<DrawnCell> cells;
};

// A root whose event-type registry holds the types the test names (value kind and unit as given),
// set as the process's root while it lives.
class TypesRoot
{
public:
    TypesRoot() : m_previous(GetZennorith()) { SetZennorith(&root); }
    ~TypesRoot() { SetZennorith(m_previous); }
    TypesRoot(const TypesRoot&) = delete;
    TypesRoot& operator=(const TypesRoot&) = delete;

    int Register(const char* name, int valueKind = VALUE_UND, int unit = 0)
    {
        CEventTypeRecord record;
        record.name = name;
        record.valueKind = valueKind;
        record.unit = unit;
        return root.eventTypes.Register(record, false);
    }

    FakeRoot root;

private:
    IZennorith* m_previous;
};

// A decoded event of the sentence type with a copy of the record as its value.
template <class Record> std::unique_ptr<CEvent> SentenceEvent(int eventType, const Record& record)
{
    auto event = std::make_unique<CEvent>("");
    event->address.eventType = eventType;
    *event->AttachRecord<Record>() = record;
    return event;
}

inline std::unique_ptr<CEvent> CommandEvent(int command)
{
    return std::unique_ptr<CEvent>(CEvent::CEventCommand(CTimeValue::Invalid(), command));
}
