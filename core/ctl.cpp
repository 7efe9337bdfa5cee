/*
 * Maps the Ctl enum to control names and button numbers to ids. The name table is indexed by the
 * enum's numeric value, so its entries must stay in the enum's order.
 */
#include "core/ctl.h"

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

namespace glint {
namespace {

// The names in the order of the enum.
constexpr std::array<std::string_view, kCtlCount> kNames = {
    "Command1",  "Command2",  "Command3",  "Command4",  "Command5",  "Command6",  "Command7",  "Command8",
    "Command9",  "Command10", "Command11", "Command12", "Command13", "Command14", "Command15", "Command16",
    "Command17", "Command18", "Command19", "Command20", "Command21", "Command22", "Command23", "Command24",
    "Command25", "Command26", "Command27", "Command28", "Command29", "Command30", "Command31", "Command32",
    "Command33", "Command34", "Command39", "Label1",    "Label2",    "Frame1",    "Frame2",    "Frame3",
    "Frame4",    "Image1",    "Image2",    "Image3",    "Image4",    "Image5",    "Image6",    "Image7",
    "Image8",    "Image9",    "Image10",   "Image11",   "Timer2",    "Timer3",    "Timer4",    "Timer5",
};

}  // namespace

// Command1 to Command34 are the first 34 enumerators, so n - 1 is the index: n = 5 gives index 4,
// Command5. Command39 follows Command34 directly, so 35 to 38 have no id and throw.
Ctl commandButton(int n) {
    if (n >= 1 && n <= 34) return static_cast<Ctl>(n - 1);
    if (n == 39) return Ctl::Command39;
    throw std::out_of_range("there is no button Command" + std::to_string(n));
}

std::string_view ctlName(Ctl id) { return kNames.at(ctlIndex(id)); }

std::ostream& operator<<(std::ostream& os, Ctl id) { return os << ctlName(id); }

}  // namespace glint
