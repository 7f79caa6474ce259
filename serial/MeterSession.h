#pragma once

#include "common/TaggedUnion.h"
#include "core/meter/MeterCommand.h"
#include "core/meter/MeterModel.h"
#include "core/meter/MeterReading.h"
#include "serial/MemoryDownload.h"
#include "serial/MeterLink.h"
#include "serial/MeterTiming.h"
#include "serial/SerialTransport.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

// Keeps the conversation with one meter going on a worker thread of its own:
// opens the transport, probes, polls a reading every poll interval, runs the
// queued control and download jobs between polls, and probes again after long
// silence. Everything it has to tell goes out through the callbacks, called on
// the worker thread with the lock released, so a callback may call send,
// download and stop.
//
// Always owned through a shared_ptr: the worker holds the session until its
// loop ends. The worker thread never joins or destroys itself; at process exit
// every worker still running is stopped and waited for, and reports nothing
// from then on.
class MeterSession : public std::enable_shared_from_this<MeterSession> {
public:
    struct Options {
        double pollInterval = 0.5;            // seconds between the starts of two polls
        int missLimit = 3;                    // unanswered polls in a row before noResponse
        double slowSettleSeconds = 30.0;      // settling after a FAST-to-SLOW switch
        int reprobeAfterMisses = 30;          // unanswered polls in a row before a new probe
        double abandonRecoverySeconds = 8.0;  // misses not counted after an incomplete download
    };

    struct StateCases {
        struct Connected {
            MeterModel model = MeterModel::zvr821;
            int frameLength = 0;
            bool operator==(const Connected&) const = default;
        };
        // Opening the transport failed; the text is the error's description.
        struct Failed {
            std::string text;
            bool operator==(const Failed&) const = default;
        };
        struct Stopped {
            bool operator==(const Stopped&) const = default;
        };
        struct Connecting {
            bool operator==(const Connecting&) const = default;
        };
        // A probe found no meter, or missLimit polls in a row went unanswered.
        struct NoResponse {
            bool operator==(const NoResponse&) const = default;
        };
    };
    struct State : StateCases,
                   TaggedUnion<StateCases::Connected, StateCases::Failed, StateCases::Stopped,
                               StateCases::Connecting, StateCases::NoResponse> {
        using TaggedUnion::TaggedUnion;
    };

    struct Sample {
        MeterReading reading;
        double time = 0;  // seconds since 1970 UTC, taken just before handing over
        bool settling = false;  // within the settling time after a FAST-to-SLOW switch
    };

    using MakeTransport = std::function<std::shared_ptr<SerialTransport>()>;
    using DownloadCompletion = std::function<void(const MemoryDownload::Outcome&)>;

    // Set before start and not changed while the worker runs.
    std::function<void(const State&)> onState;
    std::function<void(const Sample&)> onSample;
    std::function<void(MeterCommand, const MeterLink::ControlResult&)> onControl;

    // Creates nothing and starts nothing. makeTransport is called on the
    // worker thread each time the worker starts.
    static std::shared_ptr<MeterSession> create(Options options, MakeTransport makeTransport,
                                                MeterTiming& timing = MeterTiming::system());

    // A download still queued when the session goes away is completed as
    // cancelled, so that every completion is called exactly once.
    ~MeterSession();

    const Options& options() const { return options_; }

    // Does nothing while running. Called again after stop while the previous
    // worker is still winding down, that worker goes on with a fresh start
    // instead of a second worker running beside it.
    void start();
    // Clears the running flag and returns at once; the worker notices within
    // a wait slice (or after the probe, job batch or poll under way), closes
    // the transport and reports stopped.
    void stop();
    bool isRunning() const;

    // One of the six control commands; the result comes through onControl.
    void send(MeterCommand command);
    // Runs between polls once a meter is linked. completion is called exactly
    // once: with the outcome, or as cancelled with no bytes when the worker
    // ends (or the session goes away) before the job ran. Queued after the
    // worker has ended, it is completed so at once, on the caller's thread.
    void download(MemoryDownload::Progress progress, DownloadCompletion completion);

private:
    struct ControlJob {
        MeterCommand command;
    };
    struct DownloadJob {
        MemoryDownload::Progress progress;
        DownloadCompletion completion;
    };
    using Job = std::variant<ControlJob, DownloadJob>;

    class Worker;

    MeterSession(Options options, MakeTransport makeTransport, MeterTiming& timing);

    void report(const State& state);
    std::deque<Job> takeJobs();
    static void completeUnrun(std::deque<Job> jobs);

    const MakeTransport makeTransport_;
    const Options options_;
    MeterTiming& timing_;

    mutable std::mutex lock_;
    bool running_ = false;
    bool workerAlive_ = false;  // a worker thread runs for this session, maybe winding down
    bool ended_ = false;        // a worker ran and ended, and no start came since
    std::deque<Job> jobs_;
    State lastState_ = State::Stopped{};
};
