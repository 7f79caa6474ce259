#pragma once

#include <cstddef>
#include <string>

// Cryptographically strong random bytes from the operating system's own
// generator (getrandom, BCryptGenRandom). libgcrypt's Windows entropy
// gatherer is not used: under Wine its slow poll of the performance
// registry can stall for minutes.
namespace SystemRandom {

// Traps when the system cannot give random bytes: a key made without them
// would be guessable.
std::string bytes(std::size_t count);

}  // namespace SystemRandom
