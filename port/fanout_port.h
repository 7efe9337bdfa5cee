#pragma once

#include <memory>
#include <vector>

#include "port/port.h"

namespace glint {

// Several register ports driven as one (--port given more than once): every call goes to each of
// them, in the order they were given.
class FanoutPort : public Port {
public:
    explicit FanoutPort(std::vector<std::unique_ptr<Port>> ports) : ports_(std::move(ports)) {}
    void write(std::uint16_t port, std::uint8_t value) override {
        for (auto& p : ports_) p->write(port, value);
    }
    void attachThread() override {
        for (auto& p : ports_) p->attachThread();
    }
    void flush() override {
        for (auto& p : ports_) p->flush();
    }
    void close() override {
        for (auto& p : ports_) p->close();
    }
    void crashClears(std::vector<CrashClear>& out) const override {
        for (const auto& p : ports_) p->crashClears(out);
    }
    [[nodiscard]] std::vector<int> descriptors() const override {
        std::vector<int> all;
        for (const auto& p : ports_) {
            const std::vector<int> own = p->descriptors();
            all.insert(all.end(), own.begin(), own.end());
        }
        return all;
    }

private:
    std::vector<std::unique_ptr<Port>> ports_;
};

}  // namespace glint
