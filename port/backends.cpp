#include "port/backends.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace glint {
namespace {

long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

RecordPort::RecordPort(std::FILE* file) : file_(file), startNs_(monotonicNs()) {}

RecordPort::~RecordPort() {
    if (file_) std::fclose(file_);
}

void RecordPort::write(std::uint16_t port, std::uint8_t value) {
    const long long us = (monotonicNs() - startNs_) / 1000;
    std::fprintf(file_, "%lld %u %u\n", us, static_cast<unsigned>(port), static_cast<unsigned>(value));
}

void RecordPort::flush() { std::fflush(file_); }

PortChoice openPort(const std::string& spec) {
    PortChoice choice;
    choice.description = spec;
    if (spec.rfind("record:", 0) == 0) {
        const std::string path = spec.substr(7);
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) {
            choice.error = "Cannot create the recording " + path + ": " + std::strerror(errno);
            return choice;
        }
        choice.port = std::make_unique<RecordPort>(f);
        return choice;
    }
    if (spec == "auto") {
        struct stat st {};
        if (::stat("/dev/parport0", &st) != 0) {
            choice.port = std::make_unique<NullPort>();
            choice.description = "none";
            choice.notice = "glintboard: no /dev/parport0; port writes are discarded";
            return choice;
        }
        choice.error = "The parallel port device is not supported yet";
        return choice;
    }
    choice.error = "Unknown port \"" + spec + "\"";
    return choice;
}

}  // namespace glint
