/*
 * A software copy of the matrix board that replays register writes with their timestamps. Each
 * write first charges the time since the previous write to the LEDs lit until then, and only then
 * changes the latches or the row counter. takeAccount hands over the lit time and pass counts
 * gathered so far and starts a fresh interval where the last one ended.
 */
#include "port/board_model.h"

#include "port/port.h"

namespace glint {
namespace {

// These are pin bits after pinsOf's inversion, so a falling pin is a register bit going from 0 to
// 1.
constexpr std::uint8_t kPinStrobeA = 0x01;  // nStrobe: A latches as the line falls
constexpr std::uint8_t kPinStrobeB = 0x02;  // nAutoFd: B latches as the line falls
constexpr std::uint8_t kPinReset = 0x04;    // nInit (not inverted): counter reset as the line rises
constexpr std::uint8_t kPinRowStep = 0x08;  // nSelectIn: counter advances as the line falls

}  // namespace

// pinsOf(0) is 0x0B, which puts the strobe and row-step pins high and reset low, so a first write
// of control 0 changes no edge.
BoardModel::BoardModel(std::int64_t startNs) : pins_(pinsOf(0)), lastNs_(startNs) {
    account_.fromNs = startNs;
}

bool BoardModel::lit(int cell) const {
    return cell / kSide == litRow() && ((litColumns() >> (cell % kSide)) & 1u) != 0;
}

void BoardModel::advanceTo(std::int64_t nowNs) {
    // Times at or before the last one add nothing, so time never runs backwards in the account.
    if (nowNs <= lastNs_) return;
    const std::int64_t span = nowNs - lastNs_;
    const int rowBase = litRow() * kSide;
    // With 16 columns and counter 0 (row 15), columns 0x0005 add `span` to cells 240 and 242.
    for (unsigned columns = litColumns(), c = 0; columns != 0; columns >>= 1, ++c)
        if (columns & 1u) account_.litNs[static_cast<std::size_t>(rowBase) + c] += span;
    lastNs_ = nowNs;
}

void BoardModel::write(std::uint16_t port, std::uint8_t value, std::int64_t nowNs) {
    // Charging time before applying the write counts each span under the state that was lit during
    // it.
    advanceTo(nowNs);
    if (port == kDataPort) {
        data_ = value;
        return;
    }
    if (port != kControlPort) return;
    const std::uint8_t pins = pinsOf(value);
    const auto fell = [&](std::uint8_t pin) { return (pins_ & pin) != 0 && (pins & pin) == 0; };
    const auto rose = [&](std::uint8_t pin) { return (pins_ & pin) == 0 && (pins & pin) != 0; };
    if (fell(kPinStrobeA)) a_ = data_;
    if (fell(kPinStrobeB)) b_ = data_;
    // In a single write, a reset edge takes precedence over a row-step edge.
    if (rose(kPinReset)) {
        counter_ = 0;
    } else if (fell(kPinRowStep)) {
        // A wrap from 15 to 0 lands on the bottom row and counts as a pass; a reset to 0 does not.
        counter_ = (counter_ + 1) % kSide;
        if (counter_ == 0) {
            if (account_.passes++ == 0) account_.firstPassNs = nowNs;
            account_.lastPassNs = nowNs;
        }
    }
    pins_ = pins;
}

BoardModel::Account BoardModel::takeAccount(std::int64_t nowNs) {
    advanceTo(nowNs);
    Account done = account_;
    // toNs is lastNs_, which is `nowNs` unless that was earlier than the last write.
    done.toNs = lastNs_;
    account_ = Account{};
    account_.fromNs = lastNs_;
    return done;
}

}  // namespace glint
