// zvr-pty-host NAME_FILE PEER [ARGS...]
//
// Makes a fresh pseudo-terminal, writes the path of its terminal side to
// NAME_FILE, and becomes PEER with the master side as its standard input and
// output. A Windows program under Wine then opens the terminal side as a COM
// port (tools/wine-pty-run maps it) and talks to the peer.
//
// The terminal side is left with the settings a new tty has (XON/XOFF, echo,
// canonical input): the port under test must set the line up itself, as it
// must on a real serial tty.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "zvr-pty-host: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zvr-pty-host NAME_FILE PEER [ARGS...]\n");
        return 2;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) die("posix_openpt");
    if (grantpt(master) != 0) die("grantpt");
    if (unlockpt(master) != 0) die("unlockpt");
    const char* name = ptsname(master);
    if (!name) die("ptsname");
    const std::string terminal = name;

    // Held open for the peer's whole life: when the last terminal-side handle
    // closes, reads on the master fail with EIO, and Wine closes and reopens
    // the port between tests.
    const int keep = open(terminal.c_str(), O_RDWR | O_NOCTTY);
    if (keep < 0) die("open terminal side");

    const std::string nameFile = argv[1];
    const std::string partial = nameFile + ".partial";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) die("write the name file");
    std::fprintf(out, "%s\n", terminal.c_str());
    if (std::fclose(out) != 0) die("write the name file");
    if (std::rename(partial.c_str(), nameFile.c_str()) != 0) die("rename the name file");

    if (dup2(master, STDIN_FILENO) < 0 || dup2(master, STDOUT_FILENO) < 0) die("dup2");
    if (master > STDOUT_FILENO) close(master);
    execvp(argv[2], argv + 2);
    die("exec the peer");
}
