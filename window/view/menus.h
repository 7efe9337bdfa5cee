#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <string_view>

#include "core/ctl.h"

class QAction;
class QMenu;
class QMenuBar;

namespace glint {

class Form1;

// The commands of the menus that no button stands for; their handlers are the window's own.
enum class Extra {
    OpenRecent,  // a submenu
    Save,
    Quit,
    Undo,
    Redo,
    PlaylistEditor,
    VirtualMatrix,
    UserGuide,
    Shortcuts,
    About,
    Export,
    Import,
    Output,
};

// What an Extra is called in its menu and its keys, in the portable text form of QKeySequence.
struct ExtraText {
    std::string_view text;
    std::string_view shortcut;
};
ExtraText extraText(Extra extra);

// The keys of a shortcut given as text ("Ctrl+Shift+Z; Ctrl+Y" for more than one). A key that is
// one of the bindings of a standard key (QKeySequence::StandardKey: Ctrl+O is Open) stands for all
// of that key's bindings on this platform.
QList<QKeySequence> keysFor(std::string_view text);

// The menu bar: File, Edit, Frame, Play, Effects (when the edition has them), View and Help. An
// item that stands for a button takes its text and keys from the command table and clicks the
// button through Form1, so it shares the button's gating; it is enabled exactly when Form1 says
// the button is available. refresh() follows the buttons after every event.
class Menus : public QObject {
    Q_OBJECT
public:
    Menus(Form1& form, QMenuBar* bar, std::function<void(Extra)> onExtra);

    void refresh();
    // Appends actions that live elsewhere (the drawing and frame commands) to the menu titled
    // `title` ("&Edit"), after a separator; nullptr stands for a separator, and an action with a
    // submenu adds that submenu. They join the shortcut sheet; their owner enables them.
    void addActions(const QString& title, const QList<QAction*>& actions);
    // The item of a button (nullptr when this edition has none) and of an Extra.
    [[nodiscard]] QAction* action(Ctl id) const;
    [[nodiscard]] QAction* action(Extra extra) const;
    [[nodiscard]] QMenu* recentMenu() const { return recent_; }
    // Every item with keys, in menu order, for the shortcut sheet.
    [[nodiscard]] QList<QAction*> allActions() const { return ordered_; }
    // Whether an Extra can be used now; the window decides, the menus ask after every event.
    std::function<bool(Extra)> extraEnabled;

signals:
    // A button's item was used; the window re-applies the table after it.
    void commandRun();

private:
    QAction* addCommand(QMenu* menu, Ctl id);
    QAction* addExtra(QMenu* menu, Extra extra);

    Form1& form_;
    std::function<void(Extra)> onExtra_;
    std::map<Ctl, QAction*> commands_;
    std::map<Extra, QAction*> extras_;
    QList<QAction*> ordered_;
    QMenu* recent_ = nullptr;
};

}  // namespace glint
