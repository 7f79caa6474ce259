#pragma once

#include "common/TaggedUnion.h"
#include "core/meter/MeterModel.h"
#include "serial/MeterTiming.h"
#include "serial/SerialPortInfo.h"
#include "serial/SerialTransport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Cancels port searches by generation: each search belongs to the generation
// it was started with and stops as soon as it sees another one. Raising the
// generation (on the UI thread) is the only way to cancel; search threads
// only read it. The lock is held for single reads and increments, never
// across a probe, a sleep or a report.
//
// Search threads are the searcher's own: it outdates and waits for every one
// of them when it goes (or on stopAndWait), so none outlives what it reports
// to. A thread holds no reference to the searcher's owner.
class PortSearcher {
public:
    struct ResultCases {
        // The first port whose probe named a model.
        struct Found {
            std::string port;
            MeterModel model = MeterModel::zvr821;
            bool operator==(const Found&) const = default;
        };
        // A whole round without a meter; the ports tried, in order.
        struct NotFound {
            std::vector<std::string> ports;
            bool operator==(const NotFound&) const = default;
        };
    };
    struct Result : ResultCases, TaggedUnion<ResultCases::Found, ResultCases::NotFound> {
        using TaggedUnion::TaggedUnion;
    };

    // What a search uses of the system; copied into each search thread.
    // Functions rather than an interface: each thread keeps its own copy and
    // calls it late, so nothing it calls depends on the window outliving it.
    struct Ports {
        std::function<std::vector<SerialPortInfo>()> list;
        // A new, unopened transport for a port with the program's serial settings.
        std::function<std::unique_ptr<SerialTransport>(const std::string&)> transport;
        // The registry's port list and Windows serial ports at 9600 8N1, DTR and RTS on.
        static Ports system();
    };

    // Called on the search thread when a search ends, long after it began.
    using Completion = std::function<void(const Result&)>;

    // The command-frame lengths a probe tries, in order.
    static const std::vector<int> probeFrameLengths;
    static constexpr double roundPause = 3.0;  // seconds between the end of a round and the next

    PortSearcher() = default;
    PortSearcher(const PortSearcher&) = delete;
    PortSearcher& operator=(const PortSearcher&) = delete;
    ~PortSearcher();

    // Probes the listed ports round after round on the calling thread until
    // one names a model (completion with found) or the generation is
    // outdated; a round without a meter ends in notFound and a pause of
    // `pause` seconds from its end, checked every 0.1 s. A running probe is
    // never interrupted: a cancel counts at the next check.
    void search(std::int64_t generation, const Ports& ports, const Completion& completion, double pause,
                MeterTiming& timing) const;
    // The same search on a new thread of the searcher's own.
    void launch(std::int64_t generation, Ports ports, Completion completion, double pause,
                MeterTiming& timing = MeterTiming::system());
    // Outdates every search and waits for all search threads to end: at the
    // latest after the probe under way.
    void stopAndWait();

    // Raises the generation by one, which outdates every running search, and
    // answers the new generation.
    std::int64_t advance();
    std::int64_t generation() const;
    // True once the generation is no longer `generation`.
    bool isOutdated(std::int64_t generation) const;

private:
    struct Thread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    mutable std::mutex lock_;
    std::int64_t generation_ = 0;
    std::mutex threadsLock_;
    std::list<Thread> threads_;
};
