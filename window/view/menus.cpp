#include "window/view/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <variant>

#include "window/commands.h"
#include "window/form1.h"

namespace glint {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A line between groups of items.
struct Separator {};
using Item = std::variant<Ctl, Extra, Separator>;

struct MenuLayout {
    const char* title;
    std::initializer_list<Item> items;
};

// The menus and their items, in order. Adding an item is one line here (and, for a button, its
// row of the command table, which gives its text and keys).
const MenuLayout kMenus[] = {
    {"&File",
     {Ctl::Command18, Ctl::Command17, Extra::OpenRecent, Separator{}, Extra::Save, Ctl::Command20,
      Separator{}, Extra::Import, Extra::Export, Separator{}, Extra::Quit}},
    {"&Edit",
     {Extra::Undo, Extra::Redo, Separator{}, Ctl::Command8, Ctl::Command16, Separator{}, Ctl::Command12,
      Ctl::Command10, Ctl::Command5, Ctl::Command7, Separator{}, Ctl::Command6, Ctl::Command14, Ctl::Command9,
      Ctl::Command11, Separator{}, Ctl::Command13, Ctl::Command15}},
    {"F&rame",
     {Ctl::Command21, Ctl::Command22, Ctl::Command23, Ctl::Command24, Separator{}, Ctl::Command25,
      Ctl::Command26}},
    {"&Play",
     {Ctl::Command33, Separator{}, Ctl::Command3, Ctl::Command2, Ctl::Command4, Ctl::Command1, Separator{},
      Ctl::Command28, Extra::PlaylistEditor, Separator{}, Ctl::Command19, Ctl::Command27}},
    {"Effe&cts",
     {Ctl::Command29, Ctl::Command30, Ctl::Command31, Separator{}, Ctl::Command32, Ctl::Command34}},
    {"&View", {Extra::VirtualMatrix, Extra::Output}},
    {"&Help", {Extra::UserGuide, Extra::Shortcuts, Separator{}, Ctl::Command39, Extra::About}},
};

}  // namespace

void Menus::addActions(const QString& title, const QList<QAction*>& actions) {
    auto* bar = qobject_cast<QMenuBar*>(parent());
    QMenu* menu = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == title) menu = a->menu();
    if (menu == nullptr) return;
    menu->addSeparator();
    for (QAction* a : actions) {
        if (a == nullptr) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(a);
        const QList<QAction*> inner = a->menu() != nullptr ? a->menu()->actions() : QList<QAction*>{a};
        for (QAction* i : inner)
            if (!i->isSeparator()) ordered_ << i;
    }
}

ExtraText extraText(Extra extra) {
    switch (extra) {
        case Extra::OpenRecent:
            return {"Open &Recent", ""};
        case Extra::Save:
            return {"&Save", "Ctrl+S"};
        case Extra::Quit:
            return {"&Quit", "Ctrl+Q"};
        case Extra::Undo:
            return {"&Undo", "Ctrl+Z"};
        case Extra::Redo:
            return {"&Redo", "Ctrl+Shift+Z; Ctrl+Y"};
        case Extra::PlaylistEditor:
            return {"&Edit playlist…", "Ctrl+E"};
        case Extra::VirtualMatrix:
            return {"&Virtual matrix", "F9"};
        case Extra::UserGuide:
            return {"&User guide", "F1"};
        case Extra::Shortcuts:
            return {"&Keyboard shortcuts", "Ctrl+F1"};
        case Extra::About:
            return {"&About", ""};
        case Extra::Export:
            return {"&Export…", "Ctrl+Shift+E"};
        case Extra::Import:
            return {"&Import…", "Ctrl+I"};
        case Extra::Output:
            return {"&Output…", "F12"};
    }
    return {};
}

QList<QKeySequence> keysFor(std::string_view text) {
    QList<QKeySequence> keys;
    for (const QKeySequence& key : QKeySequence::listFromString(qs(text), QKeySequence::PortableText)) {
        QList<QKeySequence> found{key};
        for (QKeySequence::StandardKey standard :
             {QKeySequence::New, QKeySequence::Open, QKeySequence::Save, QKeySequence::SaveAs,
              QKeySequence::Quit, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy,
              QKeySequence::Paste, QKeySequence::HelpContents}) {
            const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
            if (bindings.contains(key)) found = bindings;
        }
        for (const QKeySequence& k : found)
            if (!keys.contains(k)) keys << k;
    }
    return keys;
}

Menus::Menus(Form1& form, QMenuBar* bar, std::function<void(Extra)> onExtra)
    : QObject(bar), form_(form), onExtra_(std::move(onExtra)) {
    for (const MenuLayout& layout : kMenus) {
        // A menu shows only when this edition has something in it (no Effects without effects).
        bool any = false;
        for (const Item& item : layout.items)
            if (const Ctl* id = std::get_if<Ctl>(&item);
                std::holds_alternative<Extra>(item) || (id && form_.hasCommand(*id)))
                any = true;
        if (!any) continue;
        QMenu* menu = bar->addMenu(layout.title);
        bool pendingSeparator = false;
        for (const Item& item : layout.items) {
            if (std::holds_alternative<Separator>(item)) {
                pendingSeparator = !menu->isEmpty();
                continue;
            }
            if (const Ctl* id = std::get_if<Ctl>(&item); id && !form_.hasCommand(*id)) continue;
            // The about box of an edition without the about button.
            if (const Extra* extra = std::get_if<Extra>(&item);
                extra && *extra == Extra::About && form_.hasCommand(Ctl::Command39))
                continue;
            if (pendingSeparator) menu->addSeparator();
            pendingSeparator = false;
            if (const Ctl* id = std::get_if<Ctl>(&item))
                addCommand(menu, *id);
            else
                addExtra(menu, std::get<Extra>(item));
        }
    }
    refresh();
}

QAction* Menus::action(Ctl id) const {
    auto it = commands_.find(id);
    return it == commands_.end() ? nullptr : it->second;
}

QAction* Menus::action(Extra extra) const {
    auto it = extras_.find(extra);
    return it == extras_.end() ? nullptr : it->second;
}

QAction* Menus::addCommand(QMenu* menu, Ctl id) {
    const Command* command = findCommand(id);
    QAction* action = menu->addAction(qs(command->menuText));
    action->setObjectName(qs(ctlName(id)));
    action->setShortcuts(keysFor(command->shortcut));
    connect(action, &QAction::triggered, this, [this, id] {
        form_.click(id);
        emit commandRun();
    });
    commands_[id] = action;
    ordered_ << action;
    return action;
}

QAction* Menus::addExtra(QMenu* menu, Extra extra) {
    const ExtraText text = extraText(extra);
    if (extra == Extra::OpenRecent) {
        recent_ = menu->addMenu(qs(text.text));
        recent_->setObjectName("OpenRecent");
        extras_[extra] = recent_->menuAction();
        return recent_->menuAction();
    }
    QAction* action = menu->addAction(qs(text.text));
    action->setObjectName(QStringLiteral("Extra%1").arg(static_cast<int>(extra)));
    action->setShortcuts(keysFor(text.shortcut));
    if (extra == Extra::VirtualMatrix) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, extra] { onExtra_(extra); });
    extras_[extra] = action;
    ordered_ << action;
    return action;
}

void Menus::refresh() {
    // The undo items name the step they would take: "Undo Invert", "Redo Paint".
    const auto itemText = [](const std::string& text) {
        return "&" + QString::fromStdString(text).replace('&', "&&");
    };
    if (QAction* undo = action(Extra::Undo)) undo->setText(itemText(form_.undoText()));
    if (QAction* redo = action(Extra::Redo)) redo->setText(itemText(form_.redoText()));
    for (const auto& [id, action] : commands_) action->setEnabled(form_.available(id));
    if (extraEnabled)
        for (const auto& [extra, action] : extras_) action->setEnabled(extraEnabled(extra));
}

}  // namespace glint
