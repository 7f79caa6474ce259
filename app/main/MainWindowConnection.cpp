// The main window's port search, connection, watchdog and port menu.
#include "app/main/MainWindowController.h"

#include "app/main/PortMenuRows.h"
#include "serial/NullTransport.h"

#include <chrono>

namespace {

constexpr double silenceBeforeWatchdog = 10.0;  // seconds, exceeded strictly
const std::string simulatorPort = "SIM";
constexpr std::chrono::milliseconds handOverSlice{50};
constexpr int handOverSlices = 100;  // 5 s at most

// A serial port opens for one holder at a time: a session that replaces
// another waits (on its own thread) until the stopped worker has let go of
// its session, and with it of the port, before opening; bounded, so that a
// worker stuck in a long job delays the new one only so much. A stop of the
// new session ends the wait too.
void waitForHandOver(const std::weak_ptr<MeterSession>& previous, const std::weak_ptr<MeterSession>& waiting,
                     MeterTiming& timing) {
    for (int i = 0; i < handOverSlices && !previous.expired(); ++i) {
        const auto self = waiting.lock();
        if (!self || !self->isRunning()) return;
        timing.sleep(handOverSlice);
    }
}

}  // namespace

void MainWindowController::startSearch() {
    if (session_) {
        session_->stop();
        session_.reset();
    }
    content_.connection = MainView::Connection::Searching{};
    content_.reading.reset();
    content_.model.reset();
    noResponseSince_.reset();

    const WindowBox box = host_.box();
    const MainControlHost::WorkQueue post = window_.workQueue();
    const std::int64_t generation = searcher_->advance();
    searcher_->launch(
        generation, services_.ports,
        [box, post](const PortSearcher::Result& result) {
            if (!post) return;
            post([box, result] {
                if (auto window = box.window.lock()) window->handleSearchResult(result);
            });
        },
        PortSearcher::roundPause, *services_.timing);
    repaint();
}

void MainWindowController::handleSearchResult(const PortSearcher::Result& result) {
    if (session_) return;  // a connection was made meanwhile
    if (const auto* found = result.as<PortSearcher::Result::Found>()) {
        content_.model = found->model;
        connect(found->port);
        return;
    }
    const auto& ports = result.as<PortSearcher::Result::NotFound>()->ports;
    if (ports.empty()) {
        content_.connection = MainView::Connection::NoPort{};
        content_.portName.reset();
    } else {
        content_.connection = MainView::Connection::Searching{};
        content_.portName = ports.front();
    }
    repaint();
}

void MainWindowController::connect(const std::string& port) {
    searcher_->advance();
    if (session_) session_->stop();
    const std::weak_ptr<MeterSession> previous = session_;

    content_.portName = port;
    content_.connection = MainView::Connection::Connecting{};
    content_.reading.reset();
    content_.trend.clear();
    lastSampleAt_.reset();
    noResponseSince_.reset();

    MeterSession::Options options;
    options.pollInterval = content_.pollInterval;
    options.missLimit = 3;
    options.slowSettleSeconds = 30.0;
    options.reprobeAfterMisses = 30;
    options.abandonRecoverySeconds = 8.0;
    const auto self = std::make_shared<std::weak_ptr<MeterSession>>();
    auto fresh = MeterSession::create(
        options,
        [port, services = services_, previous, self]() -> std::shared_ptr<SerialTransport> {
            waitForHandOver(previous, *self, *services.timing);
            // Stopped while waiting, maybe by the program's exit: nothing is
            // opened, and the worker ends at once.
            const auto running = self->lock();
            if (!running || !running->isRunning()) return std::make_shared<NullTransport>(*services.timing);
            return makeTransport(port, services);
        },
        *services_.timing);
    *self = fresh;  // before the worker starts
    installReports(*fresh);
    session_ = std::move(fresh);
    session_->start();

    repaint();
}

void MainWindowController::installReports(MeterSession& fresh) {
    // Each report holds the session weakly and the window through its box;
    // it only posts, so the session thread never waits for the UI.
    const std::weak_ptr<MeterSession> weak = fresh.weak_from_this();
    const WindowBox box = host_.box();
    const MainControlHost::WorkQueue post = window_.workQueue();
    if (!post) return;
    const auto hop = [weak, box, post](auto handle) {
        if (weak.expired()) return;
        post([weak, box, handle = std::move(handle)] {
            auto window = box.window.lock();
            if (!window) return;
            handle(*window, weak.lock());
        });
    };
    fresh.onState = [hop](const MeterSession::State& state) {
        hop([state](MainWindowController& window, const std::shared_ptr<MeterSession>& reporter) {
            window.handleSessionState(state, reporter);
        });
    };
    fresh.onSample = [hop](const MeterSession::Sample& sample) {
        hop([sample](MainWindowController& window, const std::shared_ptr<MeterSession>& reporter) {
            window.handleSample(sample, reporter);
        });
    };
    fresh.onControl = [hop](MeterCommand command, const MeterLink::ControlResult& result) {
        hop([command, result](MainWindowController& window, const std::shared_ptr<MeterSession>& reporter) {
            window.handleControlResult(command, result, reporter);
        });
    };
}

std::shared_ptr<SerialTransport> MainWindowController::makeTransport(const std::string& port,
                                                                     const MeterServices& services) {
    if (port == simulatorPort) {
        return std::make_shared<SimulatedMeter>(MeterModel::zvr821, services.simulatorMemory, services.simulatorClock);
    }
    return std::shared_ptr<SerialTransport>(services.ports.transport(port));
}

void MainWindowController::watchdog() {
    if (!noResponseSince_ || !(window_.now() - *noResponseSince_ > silenceBeforeWatchdog) || !content_.portName) return;
    noResponseSince_.reset();
    const std::string port = *content_.portName;
    if (port == simulatorPort) {
        connect(port);
        return;
    }
    for (const auto& listed : services_.ports.list()) {
        if (listed.name == port) {
            connect(port);
            return;
        }
    }
    // The port has gone: search again, unless the user fixed it.
    if (!fixedPort_) startSearch();
}

void MainWindowController::portMenuRows() {
    std::vector<MainView::PortMenuRow> rows;
    for (const auto& port : services_.ports.list()) rows.push_back(portMenuRow(port));
    content_.portMenu = std::move(rows);
}

MainView::PortMenuRow MainWindowController::portMenuRow(const SerialPortInfo& port) const {
    return MainView::portMenuRow(port, content_);
}
