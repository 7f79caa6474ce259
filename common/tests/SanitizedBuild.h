#pragma once

// Under the sanitizers a test runs some ten times slower than optimised, on
// a machine that may be busy: long randomized runs take a shorter walk over
// the same kinds of cases there, and the optimised build runs them whole.
namespace SanitizedBuild {

#ifdef ZVR_SANITIZED
inline constexpr bool active = true;
#else
inline constexpr bool active = false;
#endif

// `whole` in the optimised build, `shorter` under the sanitizers.
template <class T>
T choose(T whole, T shorter) {
    return active ? shorter : whole;
}

}  // namespace SanitizedBuild
