// Provisions an installation with its signing keys: makes a random Ed25519
// seed, trusts its public key under the key id and writes the key file into
// the settings folder. An existing key file is never replaced, since files
// signed with it would no longer open as valid.

#include "common/AtomicFile.h"
#include "common/Utf.h"
#include "core/files/KeySettings.h"

#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

void printUsage(std::ostream& out) {
    out << "Usage: ZVR8Keys\n"
           "Makes this installation's signing key: a new key file in the settings folder,\n"
           "unless one is there already. It takes no options.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Any argument, a request for help among them, only prints the usage:
    // an option it does not know must not make a key file.
    if (argc > 1) {
        const std::string_view first = argv[1];
        const bool asked = argc == 2 && (first == "--help" || first == "-h" || first == "/?" || first == "-?");
        printUsage(asked ? std::cout : std::cerr);
        return asked ? 0 : 2;
    }
    const std::filesystem::path file = KeySettings::defaultFile();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::cout << "ZVR8Keys: key file already present: " << Utf::fromPath(file) << "\n";
        return 0;
    }
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "ZVR8Keys: cannot create " << Utf::fromPath(file.parent_path()) << ": " << error.message() << "\n";
        return 1;
    }
    try {
        AtomicFile::write(file, KeySettings::generated().encode());
    } catch (const AtomicFile::WriteError& writeError) {
        std::cerr << "ZVR8Keys: " << writeError.description() << "\n";
        return 1;
    }
    // Only the installing user needs to read the seed.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    std::cout << "ZVR8Keys: key file created: " << Utf::fromPath(file) << "\n";
    return 0;
}
