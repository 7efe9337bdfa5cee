/*
 * Holds the window's control table and finds a control by id through a fixed array, indexed by the
 * enum value, that holds each control's position in the table or -1. Every read goes through
 * operator[] or the private at, and each setter writes fields of the one Control found.
 */
#include "core/controls.h"

#include <stdexcept>
#include <string>

namespace glint {

// Each slot starts at -1, so a control missing from the table reads as absent; a second entry with
// the same id throws std::invalid_argument.
Controls::Controls(std::vector<Control> table) : table_(std::move(table)) {
    index_.fill(-1);
    for (std::size_t i = 0; i < table_.size(); ++i) {
        int& slot = index_.at(ctlIndex(table_[i].id));
        if (slot >= 0)
            throw std::invalid_argument("control " + std::string(ctlName(table_[i].id)) + " twice");
        slot = static_cast<int>(i);
    }
}

bool Controls::has(Ctl id) const { return index_.at(ctlIndex(id)) >= 0; }

const Control& Controls::operator[](Ctl id) const {
    const int i = index_.at(ctlIndex(id));
    if (i < 0) throw std::out_of_range("no control " + std::string(ctlName(id)));
    return table_[static_cast<std::size_t>(i)];
}

Control& Controls::at(Ctl id) {
    const int i = index_.at(ctlIndex(id));
    if (i < 0) throw std::out_of_range("no control " + std::string(ctlName(id)));
    return table_[static_cast<std::size_t>(i)];
}

void Controls::setVisible(Ctl id, bool visible) { at(id).visible = visible; }
void Controls::setPicture(Ctl id, Pic picture) { at(id).picture = picture; }
void Controls::setToolTip(Ctl id, std::string toolTip) { at(id).toolTip = std::move(toolTip); }
void Controls::setCaption(Ctl id, std::string caption) { at(id).caption = std::move(caption); }

// starts is stored as given; the caller passes the new count when the timer restarts.
void Controls::setTimer(Ctl id, bool enabled, int interval, unsigned starts) {
    Control& t = at(id);
    t.enabled = enabled;
    t.interval = interval;
    t.starts = starts;
}

}  // namespace glint
