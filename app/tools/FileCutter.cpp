// zvr-file-cutter FILE SIZE DELAY_MS READY: another program that cuts a file
// short the moment the program under test opens it, for the Wine tests of
// opening a file. It watches FILE, creates READY once it watches (the test
// starts the program then), and at the first opening of FILE by anyone waits
// DELAY_MS and truncates FILE to SIZE bytes. Exits 0 once cut, 1 when no
// opening came within a minute or a call failed.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zvr-file-cutter FILE SIZE DELAY_MS READY\n");
        return 2;
    }
    const char* file = argv[1];
    const long long size = std::atoll(argv[2]);
    const int delayMs = std::atoi(argv[3]);
    const int watcher = inotify_init1(IN_CLOEXEC);
    if (watcher < 0 || inotify_add_watch(watcher, file, IN_OPEN) < 0) {
        std::perror("zvr-file-cutter: watch");
        return 1;
    }
    if (!std::ofstream(argv[4])) {
        std::perror("zvr-file-cutter: ready");
        return 1;
    }
    pollfd waiting{watcher, POLLIN, 0};
    if (poll(&waiting, 1, 60'000) != 1) {
        std::fprintf(stderr, "zvr-file-cutter: %s was not opened\n", file);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (truncate(file, size) != 0) {
        std::perror("zvr-file-cutter: truncate");
        return 1;
    }
    return 0;
}
