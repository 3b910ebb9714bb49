/*
 * Sets up a small conning display with one event type for each of five value kinds, and feeds
 * indicators by hand. A test binds an indicator to a type, sends it a value through the matching
 * Send function, and can paint the display into an image. The constructor publishes the world's
 * root through SetZennorith and the destructor withdraws it, so worlds must not overlap.
 */
#include "support/ui/conning_kind_world.h"

#include "conning/ui/conning_windows.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "events/event.h"

#include <QPainter>

ConningKindWorld::ConningKindWorld(int width, int height)
{
    SetZennorith(&root);
    RegisterConningWindows(root.viewClasses);
    struct TypeRow
    {
        const char* name;
        const char* description;
        int valueKind;
        int unit;
    };
    static const TypeRow kTypes[] = {{"HDT_TH", "HDT True heading", VALUE_DBL, UNIT_DEG},
                                     {"RPM_I", "Shaft speed", VALUE_INT, UNIT_RPM},
                                     {"ALR_L", "Alarm state", VALUE_LOG, UNIT_ALR},
                                     {"ZDA_T", "Time of day", VALUE_TIM, UNIT_DATE_TIME},
                                     {"TXT_S", "Text", VALUE_STR, UNIT_UND}};
    for (const TypeRow& row : kTypes) {
        CEventTypeRecord record;
        record.name = row.name;
        record.description = row.description;
        record.valueKind = row.valueKind;
        record.unit = row.unit;
        // Register's result is kept under the type's name, so tests can speak of "RPM_I" instead
        // of a number.
        m_types[row.name] = root.eventTypes.Register(record, false);
    }
    display.SetWindowProperties({"Kinds", RGB(0, 128, 0), "", width, height});
}

ConningKindWorld::~ConningKindWorld()
{
    // Runs before the members are destroyed, so the global pointer is cleared while the root still
    // exists.
    SetZennorith(nullptr);
}

void ConningKindWorld::Bind(CConningIndicators& indicator, const std::string& type)
{
    // Only the type varies, so two indicators bound to the same type share one address.
    indicator.SetEventRef({410, 1, 0, Type(type)});
}

void ConningKindWorld::Send(CConningIndicators& indicator, CEvent& event, const CESrc* source)
{
    // The event takes the indicator's own reference as its address, so Bind or another SetEventRef
    // has to come first.
    event.address = indicator.GetEventRef();
    // The cast is needed because the event's source pointer is not const; a null source is passed
    // on as it is.
    event.source = const_cast<CESrc*>(source);
    // The Send functions below pass a local event, so the pointer is good only during this call.
    indicator.OnEvent(&event);
}

void ConningKindWorld::SendDouble(CConningIndicators& indicator, double value, const CESrc* source)
{
    CEvent event("");
    event.SetValueDouble(value);
    Send(indicator, event, source);
}

void ConningKindWorld::SendInt(CConningIndicators& indicator, std::int32_t value, const CESrc* source)
{
    CEvent event("");
    // Hands over the integer's four bytes as they lie in memory, hence the fixed-width parameter.
    event.SetValueBytes(&value, sizeof value);
    Send(indicator, event, source);
}

void ConningKindWorld::SendLogic(CConningIndicators& indicator, std::uint8_t value, const CESrc* source)
{
    CEvent event("");
    event.SetValueUChar(value);
    Send(indicator, event, source);
}

void ConningKindWorld::SendTime(CConningIndicators& indicator, CTimeValue value, const CESrc* source)
{
    CEvent event("");
    event.SetValueTime(value);
    Send(indicator, event, source);
}

void ConningKindWorld::SendText(CConningIndicators& indicator, const char* value, const CESrc* source)
{
    CEvent event("");
    event.SetValueString(value);
    Send(indicator, event, source);
}

QImage ConningKindWorld::Paint()
{
    QImage target(display.GetWidth(), display.GetHeight(), QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill makes whatever the display leaves unpainted
    // white, so that pictures can be compared.
    target.fill(Qt::white);
    QPainter painter(&target);
    display.Paint(painter, target.rect());
    return target;
}

std::string ConningKindWorld::PicturePath(const std::string& name) const
{
    // Only forms the path and writes nothing, so it can also name a picture that does not exist.
    return m_folder.filePath(QString::fromStdString(name)).toStdString();
}

std::string ConningKindWorld::SavePicture(const std::string& name, const QImage& picture) const
{
    const std::string path = PicturePath(name);
    // The format is named outright, so the file is a BMP whatever extension `name` has.
    picture.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "BMP");
    return path;
}

QImage SolidPicture(int width, int height, const QColor& colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
