/*
 * Decodes picture files into images on a worker thread. SetRequest stores a request, Start
 * releases it to the worker, Run decodes it without holding the lock and stores the outcome, and
 * TakeResult moves that out. The mutex guards the request, the result and the counters, and one
 * condition variable wakes both the worker and WaitDone. Every SetRequest or Clear raises the
 * generation, by which Run recognises a result that nobody wants any more.
 */
#include "channels/ui/picture_loader.h"

#include "events/picture_files.h"
#include "platform/path_containment.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The decoders name the file they opened; the window shows the name as it was recorded.
std::string Recorded(std::string text, const std::string& file, const std::string& request)
{
    // An empty file name would match at every position, so it is ruled out. The search goes on
    // behind the inserted text, so a request that itself contains the path is not replaced again
    // without end.
    for (std::size_t at = 0; !file.empty() && (at = text.find(file, at)) != std::string::npos;
         at += request.size()) {
        text.replace(at, file.size(), request);
    }
    return text;
}

// Rows of 24-bit blue-green-red pixels padded to 4 bytes, bottom-up for a positive height, or of
// 32-bit ones.
QImage ToImage(const std::uint8_t* pixels, const BitmapInfoHeader& header)
{
    const int width = header.width;
    const int height = std::abs(header.height);
    const bool wide = header.bitCount == 32;
    const auto stride = std::size_t(wide ? std::int64_t(width) * 4 : BitmapRowBytes(width));
    QImage image(width, height, wide ? QImage::Format_RGB32 : QImage::Format_BGR888);
    if (image.isNull()) {
        return image;
    }
    // Only the pixels are copied, row by row, as QImage keeps its own line length: five 24-bit
    // pixels are 15 bytes of a 16-byte row.
    const auto rowBytes = std::size_t(width) * (wide ? 4 : 3);
    for (int y = 0; y < height; ++y) {
        const int from = header.height > 0 ? height - 1 - y : y;
        std::memcpy(image.scanLine(y), pixels + std::size_t(from) * stride, rowBytes);
    }
    return image;
}

using ImageLoader = bool (*)(const std::string&, std::string&, std::vector<std::uint8_t>&);

ImageLoader BitmapFileLoader(const std::string& name)
{
    if (PictureNameEndsWith(name, ".zip")) {
        return LoadZipPicture;
    }
    if (PictureNameEndsWith(name, ".bin")) {
        return LoadBinPicture;
    }
    // The ending has 7 characters, so 8 asks for at least one in front of it. Null makes
    // DecodePictureFile report an unknown file type.
    return name.size() >= 8 && PictureNameEndsWith(name, ".bmp.gz") ? LoadGzPicture : nullptr;
}

} // namespace

PICTURE_DATA DecodePictureFile(const std::string& dataFolder, const std::string& request)
{
    PICTURE_DATA data;
    // A request may carry the data folder in front; the lookup wants the part behind it. With an
    // empty data folder no file is found.
    const std::string name = request.starts_with(dataFolder) ? request.substr(dataFolder.size()) : request;
    std::error_code ec;
    const std::optional<std::filesystem::path> file =
        dataFolder.empty() ? std::nullopt : FindContainedPath(dataFolder, name);
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        data.text = "Can't find file\r\n\"" + request + "\"";
        return data;
    }
    // Four characters are no more than an ending such as ".jpg".
    if (request.size() <= 4) {
        data.text = "Bad file name: " + request;
        return data;
    }
    const std::string path = file->string();
    std::vector<std::uint8_t> buffer;
    BitmapInfoHeader header;
    // Decoded JPEG and PNG pixels begin at the start of the buffer. A bitmap file has headers in
    // front, and CheckBmpImage returns where its pixels begin, or 0 when it rejects the data.
    std::size_t offset = 0;
    bool decoded = false;
    if (PictureNameEndsWith(request, ".jpg")) {
        decoded = DecodeJpeg(path, data.text, buffer, header);
    } else if (PictureNameEndsWith(request, ".png")) {
        decoded = DecodePng(path, data.text, buffer, header);
    } else if (const ImageLoader load = BitmapFileLoader(request)) {
        if (load(path, data.text, buffer)) {
            offset = CheckBmpImage(header, buffer.data(), buffer.size());
            decoded = offset != 0;
            if (!decoded) {
                data.text = "Error reading bitmap data\r\n\"" + request + "\"";
            }
        }
    } else {
        data.text = "Unknown file type: " + request;
        return data;
    }
    if (decoded) {
        data.bitmap = ToImage(buffer.data() + offset, header);
        data.width = data.bitmap.width();
        data.height = data.bitmap.height();
        data.text.clear();
    }
    data.text = Recorded(data.text, path, request);
    return data;
}

// The thread starts within this initializer list and Run uses the other members at once, so
// m_thread has to be declared after them in the class.
CPictureLoader::CPictureLoader(PictureDecoder decoder)
    : m_decoder(std::move(decoder)), m_thread(&CPictureLoader::Run, this)
{}

CPictureLoader::~CPictureLoader()
{
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between its
        // test and its sleep. A decode already running is finished before join returns.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool CPictureLoader::SetRequest(const std::string& dataFolder, const std::string& name)
{
    // An empty name changes nothing: the earlier request and its result stay.
    if (name.empty()) {
        return false;
    }
    const std::lock_guard lock(m_mutex);
    m_result = PICTURE_DATA();
    m_ready = false;
    m_folder = dataFolder;
    m_request = name;
    ++m_generation;
    return true;
}

bool CPictureLoader::Start()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_request.empty()) {
            return false;
        }
        // Run works while m_started and m_done differ, so a second Start for a request already
        // decoded does nothing.
        m_started = m_generation;
    }
    m_changed.notify_all();
    return true;
}

bool CPictureLoader::WaitDone(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    // This waits for the request last started, not the one last set. True means that the decoding
    // ended, be it with a picture, an error text or a dropped result; false means that the limit
    // ran out.
    return m_changed.wait_for(lock, limit, [this] { return m_done == m_started; });
}

void CPictureLoader::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_request.clear();
    m_result = PICTURE_DATA();
    m_ready = false;
    // A decode still running is not stopped, but its result no longer matches the generation and
    // is dropped.
    ++m_generation;
}

bool CPictureLoader::IsReady() const
{
    const std::lock_guard lock(m_mutex);
    // A failed load is not ready, yet its message lies in the result and TakeResult returns it.
    return m_ready;
}

std::string CPictureLoader::GetRequest() const
{
    const std::lock_guard lock(m_mutex);
    return m_request;
}

PICTURE_DATA CPictureLoader::TakeResult()
{
    const std::lock_guard lock(m_mutex);
    PICTURE_DATA result;
    result.TakeFrom(m_result);
    return result;
}

void CPictureLoader::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_started != m_done; });
        if (m_stop) {
            return;
        }
        // The copies let the decoder run unlocked, so other threads can set a new request or ask
        // for the state meanwhile.
        const std::uint64_t generation = m_started;
        const std::string folder = m_folder;
        const std::string request = m_request;
        lock.unlock();
        PICTURE_DATA data = m_decoder(folder, request);
        lock.lock();
        // A result is kept only for the request it was made for.
        if (generation == m_generation) {
            m_ready = data.HasBitmap();
            m_result = std::move(data);
        }
        // A dropped result counts as done too, or the loop would decode it again. If request 6 is
        // set and started while 5 is decoded, 5 is dropped, m_done becomes 5, and as m_started is
        // 6 the next round decodes 6.
        m_done = generation;
        m_changed.notify_all();
    }
}
