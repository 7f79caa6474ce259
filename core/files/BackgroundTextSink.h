#pragma once

#include "core/files/StreamedText.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// Hands the bytes it receives on to another sink, in the same order, from a
// thread of its own, a batch at a time: the hash of a long file's signature
// then runs beside the parse of the file instead of between its blocks. The
// batch is a copy, so the reader may reuse its buffer at once.
class BackgroundTextSink final : public TextSink {
public:
    explicit BackgroundTextSink(TextSink& sink, std::size_t batchSize = std::size_t{1} << 20);
    // Waits for the batch the other sink is reading; drops what was not yet
    // handed on (the reading failed).
    ~BackgroundTextSink() override;
    BackgroundTextSink(const BackgroundTextSink&) = delete;
    BackgroundTextSink& operator=(const BackgroundTextSink&) = delete;

    // The bytes must follow those received before.
    void read(std::string_view bytes, std::uint64_t at) override;
    // Returns once the other sink has read every byte received; throws what
    // it threw.
    void finish();

private:
    void handOn();
    void run();

    TextSink& sink_;
    const std::size_t batchSize_;
    std::string filling_;  // on this side
    std::uint64_t fillingAt_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string handed_;  // to the thread, while `pending_`
    std::uint64_t handedAt_ = 0;
    bool pending_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once the rest is made
};
