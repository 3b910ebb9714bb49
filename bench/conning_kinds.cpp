// One value update of each indicator kind of the composite display, as playback gives it: a digital
// indicator, the four bar classes (in colours and from pictures), a rotor over its dial and a rotor
// owned by another, a heading tape and a rudder gauge at 400 by 120. Every update alternates between two
// values, so each one draws.
// Aims: under 20 us for a digital or a bar, under 100 us for a rotor, under 200 us for the tape and the
// gauge.
#include "conning/layout_styles.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_windows.h"
#include "events/event.h"
#include "support/fake_root.h"
#include "widget_main.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A display of the program's kinds over a root that knows one Float event type, and a folder for
// pictures.
struct World
{
    World()
    {
        SetZennorith(&root);
        RegisterConningWindows(root.viewClasses);
        CEventTypeRecord heading;
        heading.name = "HDT_TH";
        heading.valueKind = 2;
        heading.decimals = 1;
        type = root.eventTypes.Register(heading, false);
        display.SetWindowProperties({"Bench", RGB(192, 192, 192), "", 640, 480});
    }
    ~World() { SetZennorith(nullptr); }

    CConningIndicators* Add(const std::string& name, QRect rect, const ConningRecord& record)
    {
        const ConningBlock block{KindOfRecord(record),
                                 {name, rect.x(), rect.y(), rect.width(), rect.height(), {{"HDT_TH", ""}}},
                                 record};
        if (!display.AddIndicator(block, 0, GroupSection::Indicator)) {
            std::abort();
        }
        CConningIndicators* indicator = display.Indicators().back().get();
        indicator->SetEventRef({410, 1, 0, type});
        return indicator;
    }

    std::string Picture(const std::string& name, const QImage& picture) const
    {
        const QString path = folder.filePath(QString::fromStdString(name));
        picture.save(path, "BMP");
        return path.toStdString();
    }

    FakeRoot root;
    CConningDisplay display{96};
    QTemporaryDir folder;
    int type = 0;
};

QImage Solid(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Hands the indicator its event with two values in turn.
void Updates(benchmark::State& state, CConningIndicators& indicator, double low, double high)
{
    indicator.ShowNoData();
    CEvent event("");
    event.address = indicator.GetEventRef();
    bool odd = false;
    for (auto _ : state) {
        event.SetValueDouble((odd = !odd) ? high : low);
        indicator.OnEvent(&event);
    }
    state.SetItemsProcessed(state.iterations());
}

void DigitalUpdate(benchmark::State& state)
{
    World world;
    DIGITAL_PROPERTIES record;
    record.digitFormat = "%.1f";
    Updates(state, *world.Add("Heading", {10, 10, 110, 30}, record), 123.4, 124.5);
}
BENCHMARK(DigitalUpdate)->Unit(benchmark::kMicrosecond);

void BarUpdate(benchmark::State& state)
{
    World world;
    BAR_PROPERTIES record;
    record.style = std::uint32_t(state.range(0)) | BI_BORDER;
    record.scaleRangeMin = -100;
    const bool horizontal = record.style & BI_HORZ;
    Updates(state, *world.Add("Bar", horizontal ? QRect(0, 0, 200, 40) : QRect(0, 0, 40, 200), record), -40,
            70);
}
BENCHMARK(BarUpdate)
    ->ArgName("style")
    ->Arg(BI_VERT | BI_DIALRIGHT)
    ->Arg(BI_HORZ | BI_DIALBOTTOM)
    ->Arg(BI_VERT | BI_BIDIRECT)
    ->Arg(BI_HORZ | BI_BIDIRECT | BI_DIALBOTTOM)
    ->Unit(benchmark::kMicrosecond);

void PicturedBarUpdate(benchmark::State& state)
{
    World world;
    BAR_PROPERTIES record;
    record.style = BI_HORZ | BI_DIALBOTTOM | BI_BORDER;
    record.backgroundBarBitmap = world.Picture("empty.bmp", Solid(160, 12, QColor(96, 96, 96)));
    record.barBitmapPlus = world.Picture("plus.bmp", Solid(4, 12, QColor(0, 160, 0)));
    Updates(state, *world.Add("Thrust", {0, 0, 200, 40}, record), 20, 80);
}
BENCHMARK(PicturedBarUpdate)->Unit(benchmark::kMicrosecond);

ROTATE_PROPERTIES Rotor(World& world, const std::string& owner)
{
    ROTATE_PROPERTIES record;
    record.ownerName = owner;
    record.rotorBitmap = world.Picture("needle.bmp", Solid(50, 8, QColor(0, 0, 0)));
    record.bitmap = owner.empty() ? world.Picture("dial.bmp", Solid(120, 120, QColor(200, 220, 255))) : "";
    record.centreRotorX = record.centreRotorY = 60;
    record.rotorPositionX = 60;
    record.rotorPositionY = 56;
    record.angleMin = 90;
    record.angleMax = -270;
    record.scaleRangeMax = 360;
    return record;
}

void RotorUpdate(benchmark::State& state)
{
    World world;
    Updates(state, *world.Add("Wind", {0, 0, 120, 120}, Rotor(world, "")), 30, 75);
}
BENCHMARK(RotorUpdate)->Unit(benchmark::kMicrosecond);

void OwnedRotorUpdate(benchmark::State& state)
{
    World world;
    world.Add("Wind", {0, 0, 120, 120}, Rotor(world, ""));
    CConningIndicators* gust = world.Add("Gust", {0, 0, 120, 120}, Rotor(world, "Wind"));
    world.display.LinkIndicators();
    Updates(state, *gust, 30, 75);
}
BENCHMARK(OwnedRotorUpdate)->Unit(benchmark::kMicrosecond);

void ArcScaleUpdate(benchmark::State& state)
{
    World world;
    Updates(state, *world.Add("Heading tape", {0, 0, 400, 120}, ARCSCALE_PROPERTIES{}), 123.4, 124.5);
}
BENCHMARK(ArcScaleUpdate)->Unit(benchmark::kMicrosecond);

void ArcBarUpdate(benchmark::State& state)
{
    World world;
    ARCBAR_PROPERTIES record;
    record.scaleRangeMin = -35;
    record.scaleRangeMax = 35;
    record.scaleSteps = 7;
    record.barColourPlus = RGB(0, 255, 0);
    record.barColourMinus = RGB(255, 0, 0);
    Updates(state, *world.Add("Rudder", {0, 0, 400, 120}, record), -20, 25);
}
BENCHMARK(ArcBarUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
