#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <map>
#include <string_view>

#include "window/commands.h"

class QAction;
class QMenu;
class QMenuBar;

namespace glint {

class Form1;

// The keys of a shortcut given as text ("Ctrl+Shift+Z; Ctrl+Y" for more than one). A key that is
// one of the bindings of a standard key (QKeySequence::StandardKey: Ctrl+O is Open) stands for all
// of that key's bindings on this platform.
QList<QKeySequence> keysFor(std::string_view text);

// The menu bar, made from the command registry: File, Edit, Frame, Play, Effects (when the edition
// has them), View and Help. Every item runs its command through Form1::execute, so it shares the
// command's gating; refresh() enables and checks the items as Form1 says, after every event.
class Menus : public QObject {
    Q_OBJECT
public:
    Menus(Form1& form, QMenuBar* bar);

    void refresh();
    // The item of a command; nullptr when this edition has none.
    [[nodiscard]] QAction* action(Cmd id) const;
    [[nodiscard]] QMenu* recentMenu() const { return recent_; }
    // Every item, in menu order, for the shortcut sheet.
    [[nodiscard]] QList<QAction*> allActions() const { return ordered_; }

signals:
    // A command ran from the menus; the window re-applies the face after it.
    void commandRun();

private:
    QAction* addCommand(QMenu* menu, const CommandDef& def);

    Form1& form_;
    std::map<Cmd, QAction*> actions_;
    QList<QAction*> ordered_;
    QMenu* recent_ = nullptr;
};

}  // namespace glint
