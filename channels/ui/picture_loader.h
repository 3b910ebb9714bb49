#pragma once

#include "channels/ui/picture_data.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Turns a recorded picture name into a picture, or a message naming it; runs on the loader thread.
using PictureDecoder = std::function<PICTURE_DATA(const std::string& dataFolder, const std::string& request)>;

// The recorder's picture files, looked up below the data folder as recorder media spell names.
PICTURE_DATA DecodePictureFile(const std::string& dataFolder, const std::string& request);

// A picture window's loader thread: one request at a time, handed over under a mutex. Each request
// carries a generation, so that a load that ends after its window stopped waiting never reaches a
// later request's result.
class CPictureLoader
{
public:
    explicit CPictureLoader(PictureDecoder decoder = DecodePictureFile);
    ~CPictureLoader();
    CPictureLoader(const CPictureLoader&) = delete;
    CPictureLoader& operator=(const CPictureLoader&) = delete;

    // False for an empty name; else the loader is cleared and keeps the name as its request.
    bool SetRequest(const std::string& dataFolder, const std::string& name);
    // Wakes the thread for the request; false when there is none.
    bool Start();
    // Waits for the started request; false when the limit passed first.
    bool WaitDone(std::chrono::milliseconds limit);
    // Request emptied, result released, not ready.
    void Clear();

    bool IsReady() const;
    std::string GetRequest() const;
    // The loaded picture, or the message, of the last request that ended; the result is left empty.
    PICTURE_DATA TakeResult();

private:
    void Run();

    PictureDecoder m_decoder;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_folder;
    std::string m_request;
    std::uint64_t m_generation = 0;
    std::uint64_t m_started = 0;
    std::uint64_t m_done = 0;
    PICTURE_DATA m_result;
    bool m_ready = false;
    bool m_stop = false;
    std::thread m_thread;
};
