/*
 * Checks how bar-separated "description|pattern|" filter strings become Qt name filters, and how a
 * default extension becomes a bare suffix.
 */
#include <gtest/gtest.h>

#include "window/view/qtdialogs.h"

namespace glint {
namespace {

// Each case shows one rule. Patterns replace any parentheses in the description, and semicolons
// between patterns become spaces. A pattern of all files becomes *, an empty description falls
// back to the patterns, and a description with no pattern gives an empty filter.
TEST(QtFilter, PairsBecomeNameFilters) {
    const struct {
        const char* name;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"load", "Файлы команд (*.led)|*.led|", "Файлы команд (*.led)"},
        {"save", "Файлы команд (*.led)|*.led|Все файлы(*.*)|*.*|", "Файлы команд (*.led);;Все файлы (*)"},
        {"playlist", "Файлы команд (*.pat)|*.pat|", "Файлы команд (*.pat)"},
        {"description without patterns", "Animations|*.led|", "Animations (*.led)"},
        {"several patterns", "Files|*.led;*.pat|", "Files (*.led *.pat)"},
        {"description naming other patterns", "Text (*.txt)|*.led|", "Text (*.led)"},
        {"no trailing bar", "Animations (*.led)|*.led", "Animations (*.led)"},
        {"empty description", "|*.led|", "*.led (*.led)"},
        {"pair without pattern", "Animations (*.led)||", ""},
        {"lone description", "Animations (*.led)|", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFilter(c.filter).toStdString(), c.expected) << c.name;
}

// Leading "*." or ".", and surrounding spaces, are stripped. An input without them is kept as it
// is.
TEST(QtFilter, DefaultExtensionBecomesSuffix) {
    const std::pair<const char*, const char*> cases[] = {
        {"*.led", "led"}, {"*.txt", "txt"}, {".pat", "pat"}, {"led", "led"}, {"", ""}, {" *.led ", "led"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(qtSuffix(in).toStdString(), out) << in;
}

}  // namespace
}  // namespace glint
