#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/layout.h"
#include "window/classic_face.h"
#include "window/commands.h"

namespace glint {
namespace {

// Every button of either edition stands for one command, and the mapping runs both ways.
TEST(CommandRegistry, EveryButtonIsOneCommand) {
    std::set<Cmd> mapped;
    for (Edition e : {Edition::Full, Edition::AnimOnly})
        for (const Control& c : controlTable(e)) {
            if (c.kind != ControlKind::Button) {
                EXPECT_FALSE(commandOfButton(c.id).has_value()) << c.id;
                continue;
            }
            const std::optional<Cmd> cmd = commandOfButton(c.id);
            ASSERT_TRUE(cmd.has_value()) << c.id;
            EXPECT_EQ(buttonOf(*cmd), c.id);
            mapped.insert(*cmd);
        }
    EXPECT_EQ(mapped.size(), 35U);
}

// Each command is listed once, under a name of its own that finds it again, with a label and a
// handler (the recent-files submenu is filled by the window), and no two commands share a key.
TEST(CommandRegistry, NamesAndKeysAreUnique) {
    std::set<Cmd> ids;
    std::set<std::string_view> names;
    std::map<std::string, std::string_view> keys;
    for (const CommandDef& def : commandRegistry()) {
        EXPECT_TRUE(ids.insert(def.id).second) << def.name;
        EXPECT_TRUE(names.insert(def.name).second) << def.name;
        EXPECT_EQ(commandNamed(def.name), def.id);
        EXPECT_EQ(&command(def.id), &def);
        EXPECT_FALSE(def.label.empty()) << def.name;
        EXPECT_NE(def.menu, Menu::None) << def.name;
        EXPECT_EQ(def.run == nullptr, def.id == Cmd::OpenRecent) << def.name;
        std::string_view rest = def.keys;  // "Ctrl+Shift+Z; Ctrl+Y"
        while (!rest.empty()) {
            const std::size_t end = rest.find("; ");
            const std::string key(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
            const auto [it, added] = keys.emplace(key, def.name);
            EXPECT_TRUE(added) << def.name << " and " << it->second << " share " << key;
        }
    }
    EXPECT_EQ(ids.size(), kCmdCount);
    EXPECT_FALSE(commandNamed("no-such-command").has_value());
}

// The undo step of a command is named by its label without the access key and the ellipsis.
TEST(CommandRegistry, PlainLabels) {
    const std::pair<Cmd, const char*> cases[] = {
        {Cmd::Invert, "Invert"},
        {Cmd::FlipVertically, "Flip vertically"},
        {Cmd::ScrollingText, "Scrolling text"},
        {Cmd::SetClearAll, "Set all / Clear all"},
        {Cmd::Slowest, "Slowest"},
    };
    for (const auto& [cmd, plain] : cases) EXPECT_EQ(command(cmd).plainLabel(), plain);
}

}  // namespace
}  // namespace glint
