/*
 * Tests a sink that passes text pieces on to another sink in batches. It checks that every byte
 * arrives in order, that the inner sink's exception surfaces from finish, and that destruction
 * without finish returns.
 */
#include "core/files/BackgroundTextSink.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

// Keeps what it reads, and fails where any piece does not follow the last.
class Collected final : public TextSink {
public:
    void read(std::string_view bytes, std::uint64_t at) override {
        if (at != text.size()) throw std::runtime_error("a gap or an overlap at " + std::to_string(at));
        text.append(bytes);
        // Yielding slows the consumer, so the producer runs ahead and batches pile up.
        if (slow) std::this_thread::yield();
    }
    std::string text;
    bool slow = false;
};

TEST(BackgroundTextSink, HandsOnEveryByteInOrderWhateverThePiecesAndBatches) {
    std::mt19937 random(3);
    std::string text(300'000, '\0');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    for (const std::size_t batch : {std::size_t{1}, std::size_t{100}, std::size_t{65'536}, std::size_t{1} << 20}) {
        Collected collected;
        collected.slow = batch == 100;
        {
            BackgroundTextSink sink(collected, batch);
            for (std::size_t at = 0; at < text.size();) {
                // Pieces range from 0 to 4999 bytes, empty ones included; batch sizes run from one
                // byte to more than three times the whole text.
                const std::size_t piece = std::min<std::size_t>(text.size() - at, random() % 5000);
                sink.read(std::string_view(text).substr(at, piece), at);
                at += piece;
            }
            sink.finish();
        }
        EXPECT_EQ(collected.text, text) << "in batches of " << batch;
    }
}

TEST(BackgroundTextSink, WhatTheSinkThrowsComesOutOfFinish) {
    Collected collected;
    BackgroundTextSink sink(collected, 10);
    sink.read("0123456789", 0);
    sink.read("0123456789", 5);  // overlaps
    EXPECT_THROW(sink.finish(), std::runtime_error);
}

TEST(BackgroundTextSink, EndsWithoutFinishWhenTheReadingFailed) {
    Collected collected;
    {
        BackgroundTextSink sink(collected, 4);
        sink.read("0123456789", 0);
        sink.read("01", 10);
    }
    // Without finish, the two bytes after offset 10, fewer than one batch of 4, are never handed
    // on, and the destructor still returns.
    EXPECT_EQ(collected.text, "0123456789");
}

}}  // namespace ZVR_UNIT_ID
