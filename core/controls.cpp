#include "core/controls.h"

#include <algorithm>
#include <stdexcept>

namespace glint {

Controls::Controls(std::vector<Control> table) : table_(std::move(table)) {}

bool Controls::has(std::string_view name) const {
    return std::ranges::any_of(table_, [name](const Control& c) { return c.name == name; });
}

const Control& Controls::operator[](std::string_view name) const {
    for (const auto& c : table_)
        if (c.name == name) return c;
    throw std::out_of_range("no control named " + std::string(name));
}

Control& Controls::at(std::string_view name) {
    for (auto& c : table_)
        if (c.name == name) return c;
    throw std::out_of_range("no control named " + std::string(name));
}

void Controls::setVisible(std::string_view name, bool visible) { at(name).visible = visible; }
void Controls::setPicture(std::string_view name, Pic picture) { at(name).picture = picture; }
void Controls::setToolTip(std::string_view name, std::string toolTip) {
    at(name).toolTip = std::move(toolTip);
}
void Controls::setCaption(std::string_view name, std::string caption) {
    at(name).caption = std::move(caption);
}

void Controls::enableTimer(std::string_view name) {
    Control& t = at(name);
    if (!t.enabled) {
        t.enabled = true;
        ++t.starts;
    }
}

void Controls::disableTimer(std::string_view name) { at(name).enabled = false; }

void Controls::setInterval(std::string_view name, int ms) {
    Control& t = at(name);
    if (t.interval == ms) return;
    t.interval = ms;
    if (t.enabled) ++t.starts;
}

void Controls::hideIfPresent(std::string_view name) {
    if (has(name)) hide(name);
}
void Controls::showIfPresent(std::string_view name) {
    if (has(name)) show(name);
}
void Controls::disableTimerIfPresent(std::string_view name) {
    if (has(name)) disableTimer(name);
}

}  // namespace glint
