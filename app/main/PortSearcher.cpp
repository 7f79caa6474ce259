/*
 * Runs meter searches over the serial ports on threads of its own and cancels them by generation
 * number. launch starts a thread that calls search. Each round, search lists the ports, opens and
 * probes each in turn, and reports either the first port whose probe names a model or, after a
 * full round, every port it tried; then it pauses and repeats. Each loop checks isOutdated, so
 * advance or stopAndWait ends a search at its next check. launch also joins threads that have set
 * their done flag, and stopAndWait outdates and joins them all.
 */
#include "app/main/PortSearcher.h"

#include "serial/MeterProbe.h"
#include "serial/PortScanner.h"
#include "serial/SerialConfig.h"

#include <chrono>

namespace {

// The pause loop sleeps at most this long between generation checks, which bounds how late a
// cancel is noticed during a pause.
constexpr std::chrono::milliseconds checkSpacing{100};

}  // namespace

const std::vector<int> PortSearcher::probeFrameLengths{8, 10};

PortSearcher::Ports PortSearcher::Ports::system() {
    return Ports{[] { return PortScanner::list(); },
                 [](const std::string& name) { return PortScanner::transport(name, SerialConfig()); }};
}

PortSearcher::~PortSearcher() { stopAndWait(); }

std::int64_t PortSearcher::advance() {
    std::lock_guard guard(lock_);
    return ++generation_;
}

std::int64_t PortSearcher::generation() const {
    std::lock_guard guard(lock_);
    return generation_;
}

bool PortSearcher::isOutdated(std::int64_t generation) const { return this->generation() != generation; }

void PortSearcher::search(std::int64_t generation, const Ports& ports, const Completion& completion, double pause,
                          MeterTiming& timing) const {
    const auto pauseLength =
        std::chrono::duration_cast<MeterTiming::SteadyTime::duration>(std::chrono::duration<double>(pause));
    while (!isOutdated(generation)) {
        std::vector<std::string> tried;
        for (const auto& info : ports.list()) {
            if (isOutdated(generation)) return;
            // The name is recorded before opening, so NotFound also lists ports that could not be
            // opened.
            tried.push_back(info.name);
            std::unique_ptr<SerialTransport> transport;
            try {
                transport = ports.transport(info.name);
                if (!transport) continue;
                transport->open();
            } catch (...) {
                continue;  // missing, busy or refused (a SerialError): the next port
            }
            const auto probed = MeterProbe::probe(*transport, probeFrameLengths, timing);
            // The port is closed whatever the probe found, before anything is reported.
            transport->close();
            if (probed && probed->model) {
                // This is checked again after the probe, so a search cancelled while a probe was
                // running reports nothing.
                if (isOutdated(generation)) return;
                completion(Result::Found{info.name, *probed->model});
                return;
            }
        }
        if (isOutdated(generation)) return;
        completion(Result::NotFound{std::move(tried)});

        // The pause counts from the end of the round, so that a round whose
        // ports all fail at once still waits its whole pause.
        const auto resume = timing.steadyNow() + pauseLength;
        while (timing.steadyNow() < resume) {
            if (isOutdated(generation)) return;
            // Rounding up keeps a remainder under a millisecond from sleeping 0 ms and spinning.
            // With 250 ms left, the loop sleeps 100, 100, then 50.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(resume - timing.steadyNow());
            timing.sleep(std::min(checkSpacing, left));
        }
    }
}

void PortSearcher::launch(std::int64_t generation, Ports ports, Completion completion, double pause,
                          MeterTiming& timing) {
    std::list<Thread> finished;
    std::lock_guard guard(threadsLock_);
    for (auto it = threads_.begin(); it != threads_.end();) {
        auto next = std::next(it);
        // splice moves the finished node out without copying it, and `next` was taken beforehand,
        // so the loop keeps a valid iterator.
        if (it->done->load()) finished.splice(finished.end(), threads_, it);
        it = next;
    }
    // The flag is shared with the thread, so launch can tell that a thread has ended without
    // joining it first.
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back(Thread{std::thread([this, generation, ports = std::move(ports),
                                           completion = std::move(completion), pause, &timing, done] {
                                  try {
                                      search(generation, ports, completion, pause, timing);
                                  } catch (...) {
                                      // Nothing crosses the thread's edge; the search just ends.
                                  }
                                  done->store(true);
                              }),
                              done});
    // A finished thread has at most its last instructions left.
    for (auto& entry : finished) entry.thread.join();
}

void PortSearcher::stopAndWait() {
    // Advancing first makes every running search see itself outdated, so each one leaves at its
    // next check and the joins below end.
    advance();
    std::list<Thread> threads;
    {
        std::lock_guard guard(threadsLock_);
        // The list is taken out under the lock, and the joins run after the lock is released.
        threads.swap(threads_);
    }
    for (auto& entry : threads) {
        // A completion that ends the program on its own thread must not wait for itself.
        if (entry.thread.get_id() == std::this_thread::get_id()) {
            entry.thread.detach();
        } else {
            entry.thread.join();
        }
    }
}
