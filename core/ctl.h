#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace glint {

// Every control of the window, named as the window names it. A control that an edition lacks
// (the effects of the animation-only edition) still has its id; Controls::has says whether the
// window at hand holds it.
enum class Ctl : unsigned char {
    // clang-format off
    Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command9,
    Command10, Command11, Command12, Command13, Command14, Command15, Command16, Command17,
    Command18, Command19, Command20, Command21, Command22, Command23, Command24, Command25,
    Command26, Command27, Command28, Command29, Command30, Command31, Command32, Command33,
    Command34, Command39,
    Label1, Label2,
    Frame1, Frame2, Frame3, Frame4,
    Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11,
    Timer2, Timer3, Timer4, Timer5,
    // clang-format on
};

inline constexpr std::size_t kCtlCount = static_cast<std::size_t>(Ctl::Timer5) + 1;

constexpr std::size_t ctlIndex(Ctl id) { return static_cast<std::size_t>(id); }

// The button CommandN, for the loops over button numbers. N is 1 ... 34 or 39; any other number
// is a programming error and throws std::out_of_range.
Ctl commandButton(int n);

// The control's name ("Command33"): the widget's object name in the view.
std::string_view ctlName(Ctl id);

// Prints the name, so that test messages say which control failed.
std::ostream& operator<<(std::ostream& os, Ctl id);

}  // namespace glint
