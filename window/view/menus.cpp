/*
 * Builds the menu bar from the command registry and keeps its items in step with Form1. For each
 * menu title in order, the constructor walks the whole registry and adds the commands of that menu
 * that the form has. A menu is created only at its first such command. Separators, submenus and
 * radio groups follow from each command's group, submenu name and kRadio flag. Each item runs
 * Form1::execute and then emits commandRun, and refresh re-reads enabled and checked states and
 * the undo and redo texts from the form.
 */
#include "window/view/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "window/form1.h"

namespace glint {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

struct MenuTitle {
    Menu menu;
    const char* title;
};

// The order of this table is the order of the menus on the bar.
constexpr MenuTitle kMenus[] = {
    {Menu::File, "&File"},       {Menu::Edit, "&Edit"}, {Menu::Frame, "F&rame"}, {Menu::Play, "&Play"},
    {Menu::Effects, "Effe&cts"}, {Menu::View, "&View"}, {Menu::Help, "&Help"},
};

}  // namespace

QList<QKeySequence> keysFor(std::string_view text) {
    QList<QKeySequence> keys;
    for (const QKeySequence& key : QKeySequence::listFromString(qs(text), QKeySequence::PortableText)) {
        if (key.isEmpty()) continue;
        QList<QKeySequence> found{key};
        // Only these ten standard keys are looked up; any other key is kept as written.
        for (QKeySequence::StandardKey standard :
             {QKeySequence::New, QKeySequence::Open, QKeySequence::Save, QKeySequence::SaveAs,
              QKeySequence::Quit, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy,
              QKeySequence::Paste, QKeySequence::HelpContents}) {
            const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
            // If a key belongs to more than one of these standard keys, the last one in the list
            // decides.
            if (bindings.contains(key)) found = bindings;
        }
        // A key already collected from an earlier part of the text is not added twice.
        for (const QKeySequence& k : found)
            if (!keys.contains(k)) keys << k;
    }
    return keys;
}

Menus::Menus(Form1& form, QMenuBar* bar) : QObject(bar), form_(form) {
    for (const MenuTitle& title : kMenus) {
        QMenu* menu = nullptr;  // made with its first item: no Effects menu without effects
        QMenu* submenu = nullptr;
        QActionGroup* radio = nullptr;
        // group is the group of the previous item in the menu, and subgroup that of the previous
        // item in the current submenu.
        int group = 0, subgroup = 0;
        for (const CommandDef& def : commandRegistry()) {
            if (def.menu != title.menu || !form_.hasCommand(def.id)) continue;
            if (menu == nullptr) {
                menu = bar->addMenu(tr(title.title));
                group = def.group;
            }
            // Items of another group are set apart by a line, in the menu as in a submenu.
            QMenu* target = menu;
            if (def.submenu.empty()) {
                if (def.group != group) menu->addSeparator();
            } else if (submenu == nullptr || submenu->title() != qs(def.submenu)) {
                if (def.group != group) menu->addSeparator();
                submenu = menu->addMenu(qs(def.submenu));
                subgroup = def.group;
                target = submenu;
            } else {
                if (def.group != subgroup) submenu->addSeparator();
                subgroup = def.group;
                target = submenu;
            }
            // This is set after submenu items too, so the next top-level item is compared with the
            // last item added anywhere in this menu.
            group = def.group;
            QAction* action = addCommand(target, def);
            if (def.has(kRadio)) {
                // There is one radio group per menu title, so every kRadio command of that menu
                // joins it, even across separators and submenus.
                if (radio == nullptr) radio = new QActionGroup(target);
                radio->addAction(action);
            }
        }
    }
    refresh();
}

QAction* Menus::action(Cmd id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* Menus::addCommand(QMenu* menu, const CommandDef& def) {
    // recent_ keeps the last such submenu. Its action goes into actions_ but not into ordered_, so
    // allActions leaves it out.
    if (def.run == nullptr) {  // a submenu that its owner fills (Open Recent)
        recent_ = menu->addMenu(qs(def.label));
        recent_->setObjectName(qs(def.name));
        actions_[def.id] = recent_->menuAction();
        return recent_->menuAction();
    }
    QAction* action = menu->addAction(qs(def.label));
    action->setObjectName(qs(def.name));
    action->setShortcuts(keysFor(def.keys));
    // Only commands with a checked callback become checkable, and refresh tests exactly that
    // before calling setChecked.
    action->setCheckable(def.checked != nullptr);
    const Cmd id = def.id;
    connect(action, &QAction::triggered, this, [this, id] {
        form_.execute(id);
        emit commandRun();
    });
    actions_[id] = action;
    ordered_ << action;
    return action;
}

void Menus::refresh() {
    // The undo items name the step they would take: "Undo Invert", "Redo Paint".
    const auto itemText = [](const std::string& text) {
        // The leading & makes the first letter the mnemonic, and ampersands in the text are
        // doubled so that they show as written.
        return "&" + QString::fromStdString(text).replace('&', "&&");
    };
    if (QAction* undo = action(Cmd::Undo)) undo->setText(itemText(form_.undoText()));
    if (QAction* redo = action(Cmd::Redo)) redo->setText(itemText(form_.redoText()));
    // actions_ also holds the Open Recent submenu action, so that submenu is enabled or disabled
    // as the form says too.
    for (const auto& [id, action] : actions_) {
        action->setEnabled(form_.available(id));
        if (action->isCheckable()) action->setChecked(form_.checked(id));
    }
}

}  // namespace glint
