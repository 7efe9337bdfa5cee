// The unsaved-changes question before Close, New, Load and Slideshow drop the animation.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "animation/led_format.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

enum class Place { Close, New, Load, Slideshow };
enum class Answer { Save, SaveCancelled, Discard, Cancel };

struct Files {
    Files() {
        std::string text;
        const std::vector<std::uint8_t> cells = everyValueFrames(2);
        appendLedLines(text, cells.data(), cells.size());
        write("other.led", text);
        write("list.pat", "other\r\n");
    }
    void write(const char* name, const std::string& bytes) const {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    [[nodiscard]] std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

// Runs the command of `place`; true when it went on (the animation was dropped or the window may
// close).
bool act(Window& w, const Files& files, Place place) {
    switch (place) {
        case Place::Close:
            return w.form.confirmClose();
        case Place::New:
            w.click(Ctl::Command18);
            return w.s().doc.frameStore() == std::vector<std::uint8_t>(kCells, 0);
        case Place::Load:
            // The path is queued for the command's own file chooser; when the question stops the
            // command it stays unused, which the dialogs.opened check below relies on.
            w.dialogs.answers.emplace_back(files.path("other.led"));
            w.click(Ctl::Command17);
            return w.s().doc.frameStore() == everyValueFrames(2);
        // New replaces the store with one blank frame of kCells zero cells, so equality shows the
        // edited animation was dropped.
        case Place::Slideshow:
            w.dialogs.answers.emplace_back(files.path("list.pat"));
            w.click(Ctl::Command28);
            return w.s().run.slideshowOn == 1;
    }
    // Reached only with a value outside the enum.
    return false;
}

// The wording the unsaved-changes question records for each place; the test compares
// dialogs.saveQuestions with it and also uses it to name each traced case.
const char* questionOf(Place place) {
    switch (place) {
        case Place::Close:
            return "Close";
        case Place::New:
            return "New file";
        case Place::Load:
            return "Load file";
        case Place::Slideshow:
            return "Slideshow";
    }
    return "";
}

// Sixteen cases, four places by four answers, each on a fresh temporary folder and window so
// queued answers and written files cannot leak from one case into the next.
TEST(UnsavedChanges, EachPlaceWithEachAnswer) {
    struct Case {
        const char* name;
        Answer answer;
        bool goesOn, saved;
    };
    const Case cases[] = {
        {"save", Answer::Save, true, true},
        {"save, then cancel the file chooser", Answer::SaveCancelled, false, false},
        {"discard", Answer::Discard, true, false},
        {"cancel", Answer::Cancel, false, false},
    };
    for (Place place : {Place::Close, Place::New, Place::Load, Place::Slideshow}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(questionOf(place)) + ": " + k.name);
            // The Files constructor's ASSERT_TRUE, on failure, leaves only its write call, not
            // this loop.
            Files files;
            Window w;
            // One drawn cell makes the animation both modified and undoable, so the question must
            // be asked.
            w.drawCell(2, 3);
            const WindowState before = w.s();
            const std::string target = files.path("mine.led");
            // SaveCancelled also answers Save; only the file chooser that follows differs.
            w.dialogs.saveChoices.push_back(k.answer == Answer::Cancel    ? SaveChoice::Cancel
                                            : k.answer == Answer::Discard ? SaveChoice::Discard
                                                                          : SaveChoice::Save);
            // The animation has no file yet, so Save goes through a chooser; this path makes it
            // write mine.led.
            if (k.answer == Answer::Save) w.dialogs.answers.emplace_back(target);
            // An empty answer is a cancelled chooser, so the command must stop with nothing
            // written.
            if (k.answer == Answer::SaveCancelled) w.dialogs.answers.emplace_back(std::nullopt);

            EXPECT_EQ(act(w, files, place), k.goesOn);
            EXPECT_EQ(w.dialogs.saveQuestions, std::vector<std::string>{questionOf(place)});
            // mine.led exists only when the save really happened.
            EXPECT_EQ(QFile::exists(QString::fromStdString(target)), k.saved);
            if (!k.goesOn) {
                // Everything as it was: the animation, its history, the running state, and no
                // file chooser of the command itself.
                EXPECT_EQ(w.s().doc.frameStore(), before.doc.frameStore());
                EXPECT_EQ(w.s().windowCaption, before.windowCaption);
                EXPECT_EQ(w.s().run.animationOn, 0);
                EXPECT_TRUE(w.form.isModified());
                EXPECT_TRUE(w.form.canUndo());
                EXPECT_TRUE(w.dialogs.opened.empty());
            } else if (place != Place::Close) {
                EXPECT_FALSE(w.form.isModified());
                EXPECT_FALSE(w.form.canUndo());
            }
        }
    }
}

// Without unsaved changes nothing is asked; after Save the question is not asked either.
TEST(UnsavedChanges, NoQuestionWithoutChanges) {
    // One folder serves every place here; saved.led is simply overwritten each round.
    Files files;
    for (Place place : {Place::Close, Place::New, Place::Load, Place::Slideshow}) {
        SCOPED_TRACE(questionOf(place));
        Window w;
        w.drawCell(0, 0);
        // Drawing then undoing leaves nothing unsaved, so act must go on without any question.
        w.form.undo();  // back to the saved state
        EXPECT_TRUE(act(w, files, place));
        w.drawCell(1, 1);
        w.click(Ctl::Command33);
        w.click(Ctl::Command33);
        w.dialogs.answers.emplace_back(files.path("saved.led"));
        // Command20 with a path queued saves to saved.led; afterwards nothing is modified and no
        // question was asked, so saving never asks it.
        w.click(Ctl::Command20);
        EXPECT_FALSE(w.form.isModified());
        EXPECT_TRUE(w.dialogs.saveQuestions.empty());
    }
}

// Save in the question writes to the animation's own file, as Ctrl+S does, without a dialog.
TEST(UnsavedChanges, SaveGoesToTheAnimationsOwnFile) {
    Files files;
    Window w;
    w.dialogs.answers.emplace_back(files.path("other.led"));
    // Loading other.led gives the animation its own file.
    w.click(Ctl::Command17);
    w.drawCell(0, 0);
    const std::vector<std::uint8_t> edited = w.s().doc.frameStore();
    w.dialogs.saveChoices.push_back(SaveChoice::Save);
    // No path is queued, and dialogs.saved stays empty: the save needed no chooser.
    EXPECT_TRUE(w.form.confirmClose());
    EXPECT_TRUE(w.dialogs.saved.empty());
    QFile f(QString::fromStdString(files.path("other.led")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const LedParse parsed =
        parseLed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Re-reading other.led shows the edited cells went to the loaded file itself.
    EXPECT_EQ(parsed.cells, edited);
}

}  // namespace
}  // namespace glint::test
