#include "port/scanner.h"

#include <atomic>

namespace glint {

ScanFrame scanFrameOf(const FrameBytes& frame) {
    ScanFrame f;
    for (int row = 0; row < kSide; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            if (frame[static_cast<std::size_t>(cellIndex(row, bit))] == 1)
                f.a[row] = static_cast<std::uint8_t>(f.a[row] | (1u << bit));
            if (frame[static_cast<std::size_t>(cellIndex(row, bit + 8))] == 1)
                f.b[row] = static_cast<std::uint8_t>(f.b[row] | (1u << bit));
        }
    }
    return f;
}

// Placeholder until the scan thread lands: tracks the on/off state only.
struct Scanner::Impl {
    PortLink& link;
    std::chrono::nanoseconds rowPause;
    std::atomic<bool> on{false};
    ScanFrame frame;
};

Scanner::Scanner(PortLink& link, std::chrono::nanoseconds rowPause) : impl_(new Impl{link, rowPause, {}, {}}) {}
Scanner::~Scanner() {
    stopNow();
    delete impl_;
}
void Scanner::publish(const ScanFrame& frame) { impl_->frame = frame; }
void Scanner::start() { impl_->on = true; }
void Scanner::requestStop() {
    if (impl_->on.exchange(false)) impl_->link.nulreg();
}
void Scanner::stopNow() { impl_->on = false; }
bool Scanner::running() const { return impl_->on; }

}  // namespace glint
