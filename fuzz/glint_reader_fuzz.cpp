// libFuzzer target for the .glint reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "testing/reader_checks.h"

// A non-null result names the check the reader broke; aborting makes libFuzzer keep the input as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const char* broken = glint::fuzzcheck::checkGlintReader(data, size)) {
        std::fprintf(stderr, "glint reader: %s\n", broken);
        std::abort();
    }
    return 0;
}
