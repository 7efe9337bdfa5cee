// Imported pictures into the animation: after the current frame, or as a new animation behind the
// unsaved-changes question; either way one undo step.
#include <gtest/gtest.h>

#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

// A blank frame with one lit cell, so each frame in a store can be told apart by its lit cell.
FrameBytes litAt(int cell) {
    FrameBytes f{};
    f[static_cast<std::size_t>(cell)] = 1;
    return f;
}

const std::vector<FrameBytes> kPicture{litAt(3), litAt(4)};

// Joins frames into the flat store layout, kCells bytes per frame, first frame first.
std::vector<std::uint8_t> storeOf(const std::vector<FrameBytes>& frames) {
    std::vector<std::uint8_t> store;
    for (const FrameBytes& f : frames) store.insert(store.end(), f.begin(), f.end());
    return store;
}

// Importing after the current frame turns frames lit at 1 and 2 into 1, 3, 4, 2, and makes the
// first imported frame current; one undo restores the store and leaves nothing more to undo.
TEST(ImportFrames, InsertedAfterTheCurrentFrameAsOneStep) {
    Window w;
    w.use(storeOf({litAt(1), litAt(2)}), 1);
    ASSERT_TRUE(w.form.importFrames(kPicture, true));
    EXPECT_EQ(w.s().doc.frameStore(), storeOf({litAt(1), litAt(3), litAt(4), litAt(2)}));
    EXPECT_EQ(w.s().doc.currentFrame(), 2);
    EXPECT_TRUE(w.form.isModified());
    EXPECT_EQ(w.form.undoText(), "Undo Import");
    w.form.undo();
    EXPECT_EQ(w.s().doc.frameStore(), storeOf({litAt(1), litAt(2)}));
    EXPECT_FALSE(w.form.canUndo());
}

// Importing as a new animation asks the question only when there are edits; Cancel refuses the
// import and keeps the store, and otherwise the store becomes exactly the picture.
TEST(ImportFrames, AsANewAnimationAsksFirstAndIsUnsavedWork) {
    struct Case {
        const char* name;
        bool edited;
        SaveChoice answer;
        bool taken;
    };
    const Case cases[] = {
        {"nothing to ask about", false, SaveChoice::Discard, true},
        {"edits discarded", true, SaveChoice::Discard, true},
        {"question cancelled", true, SaveChoice::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        if (c.edited) w.drawCell(0, 0);
        const std::vector<std::uint8_t> before = w.s().doc.frameStore();
        // An answer is queued even when no question is expected; the count of questions then shows
        // whether it was used.
        w.dialogs.saveChoices.push_back(c.answer);
        EXPECT_EQ(w.form.importFrames(kPicture, false), c.taken);
        EXPECT_EQ(w.dialogs.saveQuestions.size(), c.edited ? 1U : 0U);
        if (!c.taken) {
            EXPECT_EQ(w.s().doc.frameStore(), before);
            continue;
        }
        EXPECT_EQ(w.s().doc.frameStore(), storeOf(kPicture));
        EXPECT_EQ(w.s().doc.currentFrame(), 1);
        EXPECT_EQ(w.c().caption(Ctl::Label2), "1/2");
        EXPECT_TRUE(w.form.isModified());
        EXPECT_EQ(w.form.undoText(), "Undo Import");
        // Undo gives the blank animation that New made, with no changes left.
        w.form.undo();
        EXPECT_EQ(w.s().doc.frameStore(), std::vector<std::uint8_t>(kCells, 0));
        EXPECT_FALSE(w.form.isModified());
    }
}

}  // namespace
}  // namespace glint::test
