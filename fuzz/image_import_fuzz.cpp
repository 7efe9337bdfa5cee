// libFuzzer target for picture import, through the function that glintboard-convert uses.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "testing/image_checks.h"

namespace {

glint::fuzzcheck::InputFile* input = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // As in glintboard-convert: a core application, so that Qt finds its picture plugins.
    static QCoreApplication app(*argc, *argv);
    static glint::fuzzcheck::InputFile file;
    input = &file;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const char* broken = glint::fuzzcheck::checkImageImport(*input, data, size)) {
        std::fprintf(stderr, "picture import: %s\n", broken);
        std::abort();
    }
    return 0;
}
