/*
 * Runs each session on a worker thread of its own. SessionThreads keeps every such thread in one
 * process-wide registry. MeterSession holds the running flag, the job queue and the last reported
 * state under one mutex. Worker drives the loop of open, probe, jobs, poll and wait. start
 * launches a thread that runs Worker::run again while running_ is still set when a run ends; stop
 * only clears the flag. Once the process is exiting, no callback is called.
 */
#include "serial/MeterSession.h"

#include "common/Trap.h"
#include "core/meter/MeterCatalog.h"
#include "localtime/LocalTime.h"
#include "serial/MeterProbe.h"
#include "serial/SerialError.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <list>
#include <optional>
#include <thread>

namespace {

using Steady = MeterTiming::SteadyTime;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

// Bounds how late a stop is noticed while the worker waits.
constexpr milliseconds waitSlice{50};
constexpr std::chrono::seconds probeSpacing{1};
constexpr int blockTimeoutMs = 2000;
// Tried in this order by every probe.
const std::vector<int> probeFrameLengths{8, 10};

// Fractional seconds of the options as steady-clock ticks; 0.5 becomes half a second.
std::chrono::steady_clock::duration seconds(double s) {
    return duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// Every session thread of the process. The threads live here rather than in
// their sessions, because a worker may hold the last reference to its session
// and must then neither join nor destroy its own thread. When the process
// exits, the workers still running are stopped and waited for before anything
// they use is torn down, and from then on they report nothing: whatever
// received their reports may be gone already.
class SessionThreads {
public:
    // A function-local static, destroyed at process exit after the services its constructor
    // touches.
    static SessionThreads& shared() {
        static SessionThreads threads;
        return threads;
    }

    static bool exiting() { return exiting_.load(); }

    // Entries whose threads have set done are spliced out and joined below, so the registry does
    // not grow with finished threads.
    void launch(const std::shared_ptr<MeterSession>& session, std::function<void()> body) {
        std::list<Entry> finished;
        std::lock_guard guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (it->done->load()) finished.splice(finished.end(), entries_, it);
            it = next;
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        entries_.push_back(Entry{std::thread([body = std::move(body), done]() mutable {
                                     body();
                                     body = nullptr;  // lets go of the session first
                                     done->store(true);
                                 }),
                                 done, session});
        // A finished thread has at most its last instructions left.
        for (auto& entry : finished) entry.thread.join();
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
        // Weak, so the registry never keeps a session alive; the destructor locks it only to call
        // stop.
        std::weak_ptr<MeterSession> session;
    };

    SessionThreads() {
        // Made before this registry, the process-wide services a worker uses
        // (its meter's catalog, clocks and zone) outlive it, so that a worker
        // still winding down at exit finds them intact.
        MeterCatalog::profiles();
        MeterTiming::system();
        LocalTime::calendar().components(0);
    }

    ~SessionThreads() {
        // Set before the stops so that no callback runs while the workers wind down.
        exiting_.store(true);
        std::list<Entry> entries;
        {
            std::lock_guard guard(lock_);
            // The threads are stopped and joined after the lock is released.
            entries.swap(entries_);
        }
        for (auto& entry : entries) {
            // A session already gone needs no stop: its worker has released it and is only
            // finishing.
            if (auto session = entry.session.lock()) session->stop();
        }
        for (auto& entry : entries) {
            // An exit called from a worker's own callback must not wait for itself.
            if (entry.thread.get_id() == std::this_thread::get_id()) {
                entry.thread.detach();
            } else {
                entry.thread.join();
            }
        }
    }

    static inline std::atomic<bool> exiting_{false};
    std::mutex lock_;
    std::list<Entry> entries_;
};

}  // namespace

// The worker loop and the values it keeps to itself, none of them shared.
class MeterSession::Worker {
public:
    // The launching thread's shared_ptr keeps the session, and so this reference, valid for the
    // whole run.
    explicit Worker(MeterSession& session) : s_(session), timing_(session.timing_) {}

    void run();

private:
    bool running() const { return s_.isRunning(); }
    Steady now() const { return timing_.steadyNow(); }
    // Sleeps in slices of at most 50 ms and ends early when stopped.
    void waitUntil(Steady deadline);

    void failOpen(const std::string& text);
    void probe(Steady iterationStart);
    void runJobs();
    void poll();
    void handOver(const MeterReading& reading);

    MeterSession& s_;
    MeterTiming& timing_;
    std::shared_ptr<SerialTransport> transport_;
    // Empty until a probe identifies a model, and again after reprobeAfterMisses misses; the loop
    // then probes.
    std::optional<MeterLink> link_;
    MeterModel model_ = MeterModel::zvr821;
    Steady nextDue_{};
    int misses_ = 0;
    // While set and not yet passed, unanswered polls are not counted as misses.
    std::optional<Steady> recoveryEnd_;
    std::optional<MeterStatus> lastStatus_;
    // Empty until the first non-blank reading, so a first SLOW reading starts no settling.
    std::optional<bool> previousFast_;
    std::optional<Steady> settleEnd_;
};

void MeterSession::Worker::waitUntil(Steady deadline) {
    do {
        const auto left = std::max(deadline - now(), Steady::duration::zero());
        // Rounding up keeps a remainder below one millisecond from becoming a zero sleep; 120 ms
        // left sleeps 50, 50, then 20.
        const auto leftMs = std::chrono::ceil<milliseconds>(left);
        timing_.sleep(std::min(waitSlice, leftMs));
        if (!running()) return;
    } while (now() < deadline);
}

void MeterSession::Worker::run() {
    s_.report(State::Connecting{});
    try {
        transport_ = s_.makeTransport_();
        ZVR_REQUIRE(transport_ != nullptr, "MeterSession: makeTransport gave no transport");
        transport_->open();
    } catch (const SerialError& error) {
        // failOpen clears running_, so the launching loop ends instead of opening again.
        return failOpen(error.description());
    } catch (const std::exception& error) {
        return failOpen(error.what());
    }

    nextDue_ = now();
    while (running()) {
        const Steady iterationStart = now();
        if (!link_) {
            probe(iterationStart);
            // The probe has already waited its spacing, so the loop checks running and probes
            // again at once.
            if (!link_) continue;
        }
        runJobs();
        poll();

        const auto interval = seconds(s_.options_.pollInterval);
        // The schedule advances from the last due time, not from now, so a slow poll does not
        // shift later polls. With a 0.5 s interval, nextDue_ 10.0 and now 10.3, the next poll
        // starts at once. At now 11.0 the schedule is more than an interval behind and restarts
        // from now instead of catching up.
        nextDue_ += interval;
        const Steady current = now();
        if (nextDue_ < current - interval) nextDue_ = current;
        if (running()) waitUntil(nextDue_);
    }
    // The link is dropped before the transport it uses is closed.
    link_.reset();
    transport_->close();
    s_.report(State::Stopped{});
}

void MeterSession::Worker::failOpen(const std::string& text) {
    // The transport is left as it is: it never opened.
    s_.report(State::Failed{text});
    {
        std::lock_guard guard(s_.lock_);
        // Cleared here as well, because the worker ends without a stop having been called.
        s_.running_ = false;
    }
    s_.report(State::Stopped{});
}

void MeterSession::Worker::probe(Steady iterationStart) {
    const auto result = MeterProbe::probe(*transport_, probeFrameLengths, timing_);
    // Bytes naming no model are treated the same as no reply.
    if (!result || !result->model) {
        s_.report(State::NoResponse{});
        // Probes start at least a second apart, also when every read fails at once.
        waitUntil(iterationStart + probeSpacing);
        // The schedule restarts from now, so the first poll after a later link does not wait out
        // old time.
        nextDue_ = now();
        return;
    }
    link_.emplace(*transport_, result->frameLength, timing_);
    link_->retryDelay = 0.3;
    link_->responseTimeoutMs = 400;
    model_ = *result->model;
    s_.report(State::Connected{model_, link_->frameLength});
    // A new link starts with a clean miss count.
    misses_ = 0;
}

void MeterSession::Worker::runJobs() {
    // Jobs queued while this batch runs wait for the next pass.
    for (auto& job : s_.takeJobs()) {
        if (auto* control = std::get_if<ControlJob>(&job)) {
            const auto result = link_->control(control->command, lastStatus_);
            // A NotAccepted outcome leaves the status passed to the next control unchanged.
            if (!std::holds_alternative<MeterLink::ControlResult::NotAccepted>(result.outcome)) {
                lastStatus_ = result.reading()->status;
            }
            if (s_.onControl && !SessionThreads::exiting()) s_.onControl(control->command, result);
        } else {
            auto& download = std::get<DownloadJob>(job);
            // Answers false once the process is exiting; otherwise the caller's progress decides,
            // and no progress means go on.
            const MemoryDownload::Progress progress = [&download](int blocks, std::optional<int> total) {
                if (SessionThreads::exiting()) return false;
                return !download.progress || download.progress(blocks, total);
            };
            const auto outcome = MemoryDownload::run(*link_, true, blockTimeoutMs, progress);
            if (outcome.as<MemoryDownload::Outcome::Cancelled>() || outcome.as<MemoryDownload::Outcome::Failed>()) {
                // With the defaults, misses go uncounted for 8 s after an incomplete download.
                recoveryEnd_ = now() + seconds(s_.options_.abandonRecoverySeconds);
            }
            if (download.completion && !SessionThreads::exiting()) download.completion(outcome);
        }
    }
}

void MeterSession::Worker::poll() {
    const auto reading = link_->readReading(1);
    if (reading) {
        // Sent on every answered poll; report passes on only a change.
        s_.report(State::Connected{model_, link_->frameLength});
        if (!reading->isBlank()) handOver(*reading);
        misses_ = 0;
        recoveryEnd_.reset();
        lastStatus_ = reading->status;
        return;
    }
    // recoveryEnd_ is cleared only by an answered poll, so a missed poll after the window counts
    // again.
    if (recoveryEnd_ && now() < *recoveryEnd_) return;
    misses_ += 1;
    // With the defaults, the third miss in a row reports NoResponse, and the thirtieth drops the
    // link so the next pass probes.
    if (misses_ >= s_.options_.missLimit) s_.report(State::NoResponse{});
    if (misses_ >= s_.options_.reprobeAfterMisses) link_.reset();
}

void MeterSession::Worker::handOver(const MeterReading& reading) {
    const bool fast = reading.status.timeWeighting() == TimeWeighting::fast;
    // Only a FAST-to-SLOW change starts settling: FAST at one poll and SLOW at time t flags
    // samples until t + 30 s. SLOW followed by SLOW does not restart it, and any FAST reading ends
    // it.
    if (previousFast_ == true && !fast) settleEnd_ = now() + seconds(s_.options_.slowSettleSeconds);
    previousFast_ = fast;
    if (fast) settleEnd_.reset();

    const Steady sampleAt = now();
    const double wall =
        std::chrono::duration<double>(timing_.wallNow().time_since_epoch()).count();
    if (s_.onSample && !SessionThreads::exiting()) {
        s_.onSample(Sample{reading, wall, settleEnd_ && sampleAt < *settleEnd_});
    }
}

std::shared_ptr<MeterSession> MeterSession::create(Options options, MakeTransport makeTransport,
                                                   MeterTiming& timing) {
    // Direct new, because make_shared cannot reach the private constructor.
    return std::shared_ptr<MeterSession>(new MeterSession(options, std::move(makeTransport), timing));
}

MeterSession::MeterSession(Options options, MakeTransport makeTransport, MeterTiming& timing)
    : makeTransport_(std::move(makeTransport)), options_(options), timing_(timing) {}

// Jobs still queued when the last owner lets go are completed as cancelled, unless the process is
// exiting.
MeterSession::~MeterSession() { completeUnrun(std::move(jobs_)); }

void MeterSession::start() {
    {
        std::lock_guard guard(lock_);
        if (running_) return;
        running_ = true;
        ended_ = false;
        // A worker still winding down sees the flag and starts over.
        if (workerAlive_) return;
        workerAlive_ = true;
    }
    // The lambda's shared_ptr keeps the session alive until its loop returns; the registry holds
    // only a weak one.
    SessionThreads::shared().launch(shared_from_this(), [self = shared_from_this()] {
        for (;;) {
            try {
                Worker(*self).run();
            } catch (...) {
                // Nothing may cross the thread's edge: the session ends as if stopped.
                {
                    std::lock_guard guard(self->lock_);
                    self->running_ = false;
                }
                try {
                    self->report(State::Stopped{});
                } catch (...) {
                }
            }
            std::deque<Job> leftover;
            {
                std::lock_guard guard(self->lock_);
                // Decided under the same lock start uses: a start before this point makes the loop
                // run Worker again, and a start after it sees workerAlive_ false and launches a
                // new thread.
                if (self->running_) continue;
                self->workerAlive_ = false;
                self->ended_ = true;
                leftover.swap(self->jobs_);
            }
            // Called with the lock released, since a completion may call back into the session;
            // queued control jobs get no callback.
            completeUnrun(std::move(leftover));
            return;
        }
    });
}

void MeterSession::stop() {
    std::lock_guard guard(lock_);
    running_ = false;
}

bool MeterSession::isRunning() const {
    std::lock_guard guard(lock_);
    return running_;
}

void MeterSession::send(MeterCommand command) {
    ZVR_REQUIRE(isControl(command), "MeterSession::send: not a control command");
    std::lock_guard guard(lock_);
    jobs_.push_back(ControlJob{command});
}

void MeterSession::download(MemoryDownload::Progress progress, DownloadCompletion completion) {
    std::deque<Job> refused;
    {
        std::lock_guard guard(lock_);
        // The completion runs after the lock is released, on this thread.
        if (ended_) {
            // No worker is left to run it, and none may come.
            refused.push_back(DownloadJob{std::move(progress), std::move(completion)});
        } else {
            jobs_.push_back(DownloadJob{std::move(progress), std::move(completion)});
        }
    }
    completeUnrun(std::move(refused));
}

void MeterSession::report(const State& state) {
    {
        std::lock_guard guard(lock_);
        // Repeats are dropped: lastState_ starts as Stopped, so a Stopped report before any other
        // state is not passed on.
        if (state == lastState_) return;
        lastState_ = state;
    }
    if (onState && !SessionThreads::exiting()) onState(state);
}

std::deque<MeterSession::Job> MeterSession::takeJobs() {
    std::deque<Job> jobs;
    std::lock_guard guard(lock_);
    jobs.swap(jobs_);
    return jobs;
}

void MeterSession::completeUnrun(std::deque<Job> jobs) {
    // Only download jobs are completed; control jobs are dropped without a callback.
    if (SessionThreads::exiting()) return;
    for (auto& job : jobs) {
        if (auto* download = std::get_if<DownloadJob>(&job); download && download->completion) {
            download->completion(MemoryDownload::Outcome::Cancelled{});
        }
    }
}
