#include "bridge_sample.h"

#include "core/text_utils.h"
#include "support/audio_fixtures.h"
#include "support/picture_fixtures.h"

#include <cmath>
#include <numbers>

namespace {

namespace fs = std::filesystem;

constexpr int kPictureStep = 15;
constexpr int kRadarSize = 240;
constexpr double kRadarRange = 3.0; // nautical miles from the centre to the edge
constexpr int kCameraWidth = 320;
constexpr int kCameraHeight = 180;
constexpr double kDegree = std::numbers::pi / 180;

fs::path MinuteFolder(const fs::path& tree, int second)
{
    return tree / "00" / "00" / "00" / StringFormat("%02d", second / 60);
}

// The radar's echoes: every target within range, in pixels from the centre, north up.
std::vector<std::pair<double, double>> Echoes(int second)
{
    const ShipState own = OwnShipAt(second);
    const double pixelsPerMile = kRadarSize / 2.0 / kRadarRange;
    std::vector<std::pair<double, double>> echoes;
    for (const TrafficTarget& target : TrafficTargets()) {
        const ShipState state = TargetAt(target, second);
        const double north = (state.latitude - own.latitude) * 60;
        const double east = (state.longitude - own.longitude) * 60 * std::cos(own.latitude * kDegree);
        echoes.emplace_back(kRadarSize / 2.0 + east * pixelsPerMile,
                            kRadarSize / 2.0 - north * pixelsPerMile);
    }
    return echoes;
}

PixelAt RadarPixels(int second)
{
    const auto echoes = Echoes(second);
    const double heading = OwnShipAt(second).course * kDegree;
    return [echoes, heading](int x, int y) {
        const double dx = x - kRadarSize / 2.0;
        const double dy = kRadarSize / 2.0 - y;
        const double radius = std::hypot(dx, dy);
        for (const auto& [ex, ey] : echoes) {
            if (std::hypot(x - ex, y - ey) < 3.5) {
                return Rgb{255, 220, 40};
            }
        }
        const double ring = std::fmod(radius, kRadarSize / 2.0 / kRadarRange);
        const bool headingLine = radius < kRadarSize / 2.0 &&
                                 std::fabs(dx * std::cos(heading) - dy * std::sin(heading)) < 0.7 &&
                                 dx * std::sin(heading) + dy * std::cos(heading) > 0;
        if (radius >= kRadarSize / 2.0) {
            return Rgb{30, 30, 30};
        }
        if (headingLine || ring < 1.0) {
            return Rgb{90, 200, 90};
        }
        return Rgb{0, std::uint8_t(40 + radius / 6), 0};
    };
}

// A bow camera: sky and sea, the horizon rolling gently.
PixelAt CameraPixels(int second)
{
    const double roll = 4 * std::sin(second / 5.0) * kDegree;
    return [roll](int x, int y) {
        const double horizon = kCameraHeight * 0.45 + (x - kCameraWidth / 2.0) * std::tan(roll);
        if (y < horizon) {
            return Rgb{std::uint8_t(120 + y / 2), std::uint8_t(160 + y / 3), 230};
        }
        const int depth = int(y - horizon);
        return Rgb{20, std::uint8_t(60 + depth / 3), std::uint8_t(110 + depth / 2)};
    };
}

// The radar's pictures are PNG files, but for one each of the recorder's packed forms.
std::string WriteRadar(const fs::path& folder, int second, int slot)
{
    const std::string stem = "radar_" + SentenceTime(second).substr(0, 6);
    const PixelAt pixels = RadarPixels(second);
    if (slot == 2 || slot == 4 || slot == 6) {
        const std::string bmp = MakeBmpImage(kRadarSize, kRadarSize, pixels);
        const std::string name = stem + (slot == 2 ? ".zip" : slot == 4 ? ".bin" : ".bmp.gz");
        WriteSampleFile(folder / name, slot == 2   ? WrapAsZip(bmp)
                                       : slot == 4 ? WrapAsBin(bmp)
                                                   : WrapAsGz(bmp));
        return name;
    }
    WritePng(folder / (stem + ".png"), kRadarSize, kRadarSize, pixels);
    return stem + ".png";
}

// One camera picture is cut short, as a recorder leaves one it could not finish.
std::string WriteCamera(const fs::path& folder, int second, int slot)
{
    const std::string name = "camera_" + SentenceTime(second).substr(0, 6) + ".jpg";
    WriteJpeg(folder / name, kCameraWidth, kCameraHeight, CameraPixels(second));
    if (slot == 3) {
        fs::resize_file(folder / name, 600);
    }
    return name;
}

} // namespace

void AddPictures(MinuteLogs& logs, const fs::path& tree)
{
    for (int slot = 0; slot * kPictureStep < kSampleSeconds; ++slot) {
        const int second = slot * kPictureStep;
        const fs::path folder = MinuteFolder(tree, second);
        AddRecord(logs, 11, second * 1000 + 500, 50, 1, WriteRadar(folder, second, slot));
        AddRecord(logs, 11, second * 1000 + 700, 51, 1, WriteCamera(folder, second, slot));
    }
}

// The first microphone records without a break in files of 15 s, MPEG audio in RIFF; the second only
// while someone speaks near it, in Ogg files of 10 s, and is silent for two minutes in the middle.
void AddAudio(MinuteLogs& logs, const fs::path& tree)
{
    constexpr int kFileSeconds = 15;
    constexpr int kFrameMilliseconds = 36; // 576 samples at 16 kHz
    for (int second = 0; second < kSampleSeconds; second += kFileSeconds) {
        const std::string name = "mic1_" + SentenceTime(second).substr(0, 6) + ".wav";
        WriteSampleFile(MinuteFolder(tree, second) / name,
                        WrapInRiff(MakeMpegFrames(false, kFileSeconds * 1000 / kFrameMilliseconds)));
        AddRecord(logs, 12, second * 1000 + 300, 60, 1, name);
    }
    for (int second : {5, 35, 65, 185, 215, 245}) {
        const std::string name = "mic2_" + SentenceTime(second).substr(0, 6) + ".ogg";
        WriteOgg(MinuteFolder(tree, second) / name, 8000, 1, 10);
        AddRecord(logs, 12, second * 1000 + 400, 60, 2, name);
    }
}
