/*
 * Drives the window's frame-list, speed, run and face buttons through Form1 and checks which
 * buttons show and what they display. Table-driven cases load an animation built by
 * countingFrames, force a starting button set with setButtons, run commands and compare the
 * counter, the button numbers 21 to 26 left shown, the grid and the frames. Because frame n of
 * countingFrames lights exactly n cells, a frame's lit count names it, which lets moves, inserts
 * and deletes be checked by content. A last group checks that with Matrix off no frame command
 * lights the grid.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "animation/frame_commands.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

// A start state (frames, current frame, buttons shown), a sequence of commands, and what follows.
struct Step {
    const char* name;
    int frames;
    int current;
    // Button sets use setButtons' notation: the numbers 21 to 26 shown, separated by spaces.
    const char* buttonsBefore;
    std::vector<Cmd> commands;
    // The expected Label2 text, as current/total.
    const char* counter;
    const char* buttonsAfter;
};

// Indexed by button number minus 21, so Command21 is FirstFrame through Command26 as DeleteImage.
constexpr Cmd kFrameButtons[] = {Cmd::FirstFrame, Cmd::PreviousFrame, Cmd::NextFrame,
                                 Cmd::LastFrame,  Cmd::AddImage,      Cmd::DeleteImage};

// "21 22 25": the buttons of those numbers shown, the other frame-list buttons hidden.
void setButtons(Window& w, const std::string& buttons) {
    // A substring search is enough because no number from 21 to 26 appears inside another.
    for (int n = 21; n <= 26; ++n)
        w.form.showForTest(kFrameButtons[n - 21], buttons.find(std::to_string(n)) != std::string::npos);
}

// An animation in which frame n has its first n cells lit.
std::vector<std::uint8_t> countingFrames(int frames) {
    // For 3 frames: frame 1 lights cell 0, frame 2 cells 0 and 1, frame 3 cells 0 to 2; k < kCells
    // caps n when it exceeds a frame.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * kCells, 0);
    for (int n = 1; n <= frames; ++n)
        for (int k = 0; k < n && k < kCells; ++k) cells[static_cast<std::size_t>((n - 1) * kCells + k)] = 1;
    return cells;
}

TEST(FrameButtons, CommandsUpdateOnlyTheButtonsTheyName) {
    // Cases with an unchanged counter are the refusals: Previous at 1, Next at the last, Delete on
    // one frame, Add at 50. At exactly 50 Add adds nothing and hides itself; at 60 it adds one and
    // stays shown.
    const Step cases[] = {
        {"add to one frame", 1, 1, "25", {Cmd::AddImage}, "1/2", "23 24 25 26"},
        {"previous from 2 hides first and previous",
         3,
         2,
         "21 22 23 24 25 26",
         {Cmd::PreviousFrame},
         "1/3",
         "23 24 25 26"},
        {"previous at 1 stays at 1", 3, 1, "23 24 25 26", {Cmd::PreviousFrame}, "1/3", "23 24 25 26"},
        {"next to the last hides next and last",
         3,
         2,
         "21 22 23 24 25 26",
         {Cmd::NextFrame},
         "3/3",
         "21 22 25 26"},
        {"next at the last stays", 3, 3, "21 22 25 26", {Cmd::NextFrame}, "3/3", "21 22 25 26"},
        {"first", 3, 3, "21 22 25 26", {Cmd::FirstFrame}, "1/3", "23 24 25 26"},
        {"last", 3, 1, "23 24 25 26", {Cmd::LastFrame}, "3/3", "21 22 25 26"},
        {"first on one frame", 1, 1, "25", {Cmd::FirstFrame}, "1/1", "25"},
        {"delete at 1/3", 3, 1, "23 24 25 26", {Cmd::DeleteImage}, "1/2", "23 24 25 26"},
        {"delete at 3/3", 3, 3, "21 22 25 26", {Cmd::DeleteImage}, "2/2", "21 22 25 26"},
        {"delete at 2/3 leaves next and last",
         3,
         2,
         "21 22 23 24 25 26",
         {Cmd::DeleteImage},
         "2/2",
         "21 22 23 24 25 26"},
        {"then next stays at 2/2",
         3,
         2,
         "21 22 23 24 25 26",
         {Cmd::DeleteImage, Cmd::NextFrame},
         "2/2",
         "21 22 23 24 25 26"},
        {"delete down to one frame", 3, 1, "23 24 25 26", {Cmd::DeleteImage, Cmd::DeleteImage}, "1/1", "25"},
        {"delete on one frame keeps one", 1, 1, "25", {Cmd::DeleteImage}, "1/1", "25"},
        {"delete from 50 shows add", 50, 1, "23 24 26", {Cmd::DeleteImage}, "1/49", "23 24 25 26"},
        {"add to 50 hides add", 49, 1, "23 24 25 26", {Cmd::AddImage}, "1/50", "23 24 26"},
        {"add at 50 stays at 50", 50, 1, "23 24 25 26", {Cmd::AddImage}, "1/50", "23 24 26"},
        {"add to a loaded 60", 60, 1, "23 24 25 26", {Cmd::AddImage}, "1/61", "23 24 25 26"},
    };
    for (const Step& c : cases) {
        Window w;
        // use loads the frames and sets their own buttons; setButtons then overrides them so each
        // case starts from the set it lists.
        w.use(countingFrames(c.frames), c.current);
        setButtons(w, c.buttonsBefore);
        // Copied before the commands so kept frames can be compared with their old pictures.
        const std::vector<std::uint8_t> before = w.s().doc.frameStore();
        for (Cmd command : c.commands) w.form.execute(command);
        EXPECT_EQ(w.c().caption(Ctl::Label2), c.counter) << c.name;
        EXPECT_EQ(w.frameButtons(), c.buttonsAfter) << c.name;
        const Animation& doc = w.s().doc;
        // The grid must show the current frame's lit cells after every command.
        EXPECT_EQ(w.grid(), litCells(w.s())) << c.name;
        // Frames that are kept keep their pictures; new ones are blank.
        for (int n = 1; n <= doc.frameCount(); ++n) {
            const FrameBytes f = doc.frame(n);
            const std::vector<std::uint8_t> now(f.begin(), f.end());
            // Comparing by position holds only because Add image appends and Delete image drops
            // the last frame; "delete at 1/3" keeps frames 1 and 2 and stays on frame 1.
            if (n <= c.frames)
                EXPECT_EQ(now, std::vector<std::uint8_t>(before.begin() + (n - 1) * kCells,
                                                         before.begin() + n * kCells))
                    << c.name << " frame " << n;
            else
                EXPECT_EQ(now, std::vector<std::uint8_t>(kCells, 0)) << c.name << " frame " << n;
        }
    }
}

// From one frame, 49 adds reach 50, where Add image is no longer available.
TEST(FrameButtons, AddImageFortyNineTimesReachesTheLimit) {
    Window w;
    for (int i = 0; i < 49; ++i) {
        ASSERT_TRUE(w.form.available(Cmd::AddImage)) << i;
        w.form.execute(Cmd::AddImage);
    }
    EXPECT_EQ(w.c().caption(Ctl::Label2), "1/50");
    EXPECT_FALSE(w.form.available(Cmd::AddImage));
}

// Frame n of countingFrames has its first n cells lit: the frames are named by that count.
std::vector<int> frameNames(const Window& w) {
    std::vector<int> names;
    for (int n = 1; n <= w.s().doc.frameCount(); ++n) {
        const FrameBytes f = w.s().doc.frame(n);
        // The lit count names the frame; a blank inserted frame counts 0.
        names.push_back(static_cast<int>(std::count(f.begin(), f.end(), 1)));
    }
    return names;
}

// Every command not listed falls to moveFrameLater, so only the five frame commands of FrameCase
// may be passed.
bool (*frameCommand(Cmd cmd))(Context&) {
    switch (cmd) {
        case Cmd::InsertBlankFrame:
            return insertBlankFrameAfter;
        case Cmd::DuplicateFrame:
            return duplicateFrame;
        case Cmd::DeleteThisFrame:
            return deleteThisFrame;
        case Cmd::MoveFrameEarlier:
            return moveFrameEarlier;
        default:
            return moveFrameLater;
    }
}

struct FrameCase {
    const char* name;
    Cmd command;
    int current;  // of three frames
    // What edit returns: false when the frame has no neighbour to move past, and the frames stay
    // as they were.
    bool acts;
    std::vector<int> frames;  // 0: a blank frame
    const char* counter;
    const char* buttons;
};

// Every command at the first, a middle and the last of three frames.
TEST(FrameButtons, FrameCommandsActAtTheCurrentFrameAndSetTheButtons) {
    // Insert and duplicate put the new frame right after the current one and make it current, as
    // {1, 0, 2, 3} at 2/4; a moved frame stays current, so middle earlier gives {2, 1, 3} at 1/3.
    const FrameCase cases[] = {
        {"insert at the first", Cmd::InsertBlankFrame, 1, true, {1, 0, 2, 3}, "2/4", "21 22 23 24 25 26"},
        {"insert in the middle", Cmd::InsertBlankFrame, 2, true, {1, 2, 0, 3}, "3/4", "21 22 23 24 25 26"},
        {"insert at the last", Cmd::InsertBlankFrame, 3, true, {1, 2, 3, 0}, "4/4", "21 22 25 26"},
        {"duplicate the first", Cmd::DuplicateFrame, 1, true, {1, 1, 2, 3}, "2/4", "21 22 23 24 25 26"},
        {"duplicate in the middle", Cmd::DuplicateFrame, 2, true, {1, 2, 2, 3}, "3/4", "21 22 23 24 25 26"},
        {"duplicate the last", Cmd::DuplicateFrame, 3, true, {1, 2, 3, 3}, "4/4", "21 22 25 26"},
        {"delete the first", Cmd::DeleteThisFrame, 1, true, {2, 3}, "1/2", "23 24 25 26"},
        {"delete in the middle", Cmd::DeleteThisFrame, 2, true, {1, 3}, "2/2", "21 22 25 26"},
        {"delete the last", Cmd::DeleteThisFrame, 3, true, {1, 2}, "2/2", "21 22 25 26"},
        {"first earlier", Cmd::MoveFrameEarlier, 1, false, {1, 2, 3}, "1/3", "23 24 25 26"},
        {"middle earlier", Cmd::MoveFrameEarlier, 2, true, {2, 1, 3}, "1/3", "23 24 25 26"},
        {"last earlier", Cmd::MoveFrameEarlier, 3, true, {1, 3, 2}, "2/3", "21 22 23 24 25 26"},
        {"first later", Cmd::MoveFrameLater, 1, true, {2, 1, 3}, "2/3", "21 22 23 24 25 26"},
        {"middle later", Cmd::MoveFrameLater, 2, true, {1, 3, 2}, "3/3", "21 22 25 26"},
        {"last later", Cmd::MoveFrameLater, 3, false, {1, 2, 3}, "3/3", "21 22 25 26"},
    };
    for (const FrameCase& c : cases) {
        Window w;
        w.use(countingFrames(3), c.current);  // the buttons as the frame list leaves them here
        // The Cmd goes along with the function so the form can set that command's buttons after
        // the edit.
        EXPECT_EQ(w.form.edit(frameCommand(c.command), c.command), c.acts) << c.name;
        EXPECT_EQ(frameNames(w), c.frames) << c.name;
        EXPECT_EQ(w.c().caption(Ctl::Label2), c.counter) << c.name;
        EXPECT_EQ(w.frameButtons(), c.buttons) << c.name;
        EXPECT_EQ(w.grid(), litCells(w.s())) << c.name;
        EXPECT_TRUE(w.dialogs.messages.empty()) << c.name;
    }
}

// The frame commands pass Add image's limit of 50; Add image hides itself there all the same.
TEST(FrameButtons, FrameCommandsPassFiftyFramesAndHideAddImageThere) {
    Window w;
    // Frame 49 of 49: insert reaches 50/50 and hides Add image, duplicate goes past to 51/51, and
    // two deletes bring back 49 frames with Add offered again.
    w.use(countingFrames(49), 49);
    w.form.execute(Cmd::InsertBlankFrame);
    EXPECT_EQ(w.c().caption(Ctl::Label2), "50/50");
    EXPECT_FALSE(w.form.available(Cmd::AddImage));
    w.form.execute(Cmd::DuplicateFrame);
    EXPECT_EQ(w.c().caption(Ctl::Label2), "51/51");
    w.form.execute(Cmd::DeleteThisFrame);
    w.form.execute(Cmd::DeleteThisFrame);
    EXPECT_EQ(w.c().caption(Ctl::Label2), "49/49");
    EXPECT_TRUE(w.form.available(Cmd::AddImage));
}

// Load sets all six buttons from the new count; New leaves only Add image.
TEST(FrameButtons, LoadAndNewSetThemFromTheCount) {
    QTemporaryDir dir;
    struct Case {
        int frames;
        const char* buttons;
    } const cases[] = {
        {1, "25"}, {2, "23 24 25 26"}, {49, "23 24 25 26"}, {50, "23 24 26"}, {60, "23 24 26"},
    };
    Window w;
    for (const Case& c : cases) {
        // Start from a state with every frame-list button shown.
        w.use(countingFrames(50), 25);
        setButtons(w, "21 22 23 24 25 26");
        const QString path = dir.filePath(QStringLiteral("n%1.led").arg(c.frames));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The .led text form: one line per cell, " 1 " or " 0 " with CRLF, frames in order.
        for (std::uint8_t cell : countingFrames(c.frames)) f.write(cell == 1 ? " 1 \r\n" : " 0 \r\n");
        f.close();
        // The path is the scripted answer to Load's file dialog.
        w.click(Ctl::Command17, path.toStdString());
        EXPECT_EQ(w.s().doc.frameCount(), c.frames);
        // At 50 and 60 frames Add image stays hidden; a single frame leaves only Add image.
        EXPECT_EQ(w.frameButtons(), c.buttons) << c.frames;
    }
    setButtons(w, "21 22 23 24 25 26");
    w.form.execute(Cmd::New);
    EXPECT_EQ(w.frameButtons(), "25");
}

// The speed buttons hide at either end of the ladder and come back one step away from it.
TEST(ClassicButtons, SpeedButtonsFollowTheEndsOfTheLadder) {
    Window w;
    // One character per commandButton(1) to (4), '1' when shown.
    auto shown = [&w] {
        std::string out;
        for (int n = 1; n <= 4; ++n) out += w.c().visible(commandButton(n)) ? '1' : '0';
        return out;
    };
    // One Command4 from the start reaches the end where 3 and 4 hide; 23 Command2 steps then cross
    // to the slowest end, so the ladder has 24 places, the start being 12 steps from the slowest.
    w.click(Ctl::Command4);
    EXPECT_EQ(shown(), "1100");
    for (int i = 0; i < 22; ++i) w.click(Ctl::Command2);
    EXPECT_EQ(shown(), "1111");
    w.click(Ctl::Command2);  // the slowest
    EXPECT_EQ(shown(), "0011");
    // One step back from the slowest end shows all four; Command1 then returns to the end where 1
    // and 2 hide.
    w.click(Ctl::Command3);
    EXPECT_EQ(shown(), "1111");
    w.click(Ctl::Command1);
    EXPECT_EQ(shown(), "0011");
    Window fresh;  // twelve steps from the start value reach the slowest
    for (int i = 0; i < 12; ++i) fresh.click(Ctl::Command2);
    EXPECT_FALSE(fresh.c().visible(Ctl::Command1));
}

// What starts running hides the editing, file and frame buttons and what does not belong to it;
// Stop brings them back with the frame-list buttons the frame's place calls for.
TEST(ClassicButtons, RunningStateHidesAndStopShows) {
    struct Case {
        const char* name;
        Ctl start;
        std::vector<Ctl> hidden, shown;
    } const cases[] = {
        {"playback",
         Ctl::Command33,
         {Ctl::Command5, Ctl::Command17, Ctl::Command18, Ctl::Command20, Ctl::Command21, Ctl::Command25,
          Ctl::Command28, Ctl::Command29, Ctl::Command31, Ctl::Command32},
         {Ctl::Command1, Ctl::Command4, Ctl::Command19, Ctl::Command27, Ctl::Command33}},
        {"digital clock",
         Ctl::Command29,
         {Ctl::Command28, Ctl::Command29, Ctl::Command30, Ctl::Command31, Ctl::Command32, Ctl::Command34,
          Ctl::Command5, Ctl::Command17},
         {Ctl::Command33, Ctl::Command1}},
        {"analog clock",
         Ctl::Command30,
         {Ctl::Command28, Ctl::Command29, Ctl::Command30, Ctl::Command31, Ctl::Command32, Ctl::Command34},
         {Ctl::Command33, Ctl::Command1}},
        {"sparkle",
         Ctl::Command31,
         {Ctl::Command28, Ctl::Command29, Ctl::Command30, Ctl::Command31, Ctl::Command5, Ctl::Command17},
         {Ctl::Command33, Ctl::Command1, Ctl::Command32, Ctl::Command34}},
    };
    for (const Case& c : cases) {
        Window w;
        // Frame 2 of 3, so every frame-list button is shown before the run starts.
        w.use(countingFrames(3), 2);
        w.click(c.start);
        // Whatever started the run, Command33 turns into Stop, picture and tooltip.
        EXPECT_EQ(w.c()[Ctl::Command33].picture, Pic::StopSquare) << c.name;
        EXPECT_EQ(w.c()[Ctl::Command33].toolTip, "Stop") << c.name;
        for (Ctl id : c.hidden) EXPECT_FALSE(w.c().visible(id)) << c.name << " " << id;
        for (Ctl id : c.shown) EXPECT_TRUE(w.c().visible(id)) << c.name << " " << id;
        w.click(Ctl::Command33);
        EXPECT_EQ(w.c()[Ctl::Command33].picture, Pic::Play45) << c.name;
        EXPECT_EQ(w.c()[Ctl::Command33].toolTip, "Start") << c.name;
        // Frame 2 of 3 after Stop calls for every frame-list button.
        EXPECT_EQ(w.frameButtons(), "21 22 23 24 25 26") << c.name;
        for (Ctl id : {Ctl::Command5, Ctl::Command17, Ctl::Command18, Ctl::Command20, Ctl::Command28,
                       Ctl::Command29, Ctl::Command30, Ctl::Command31})
            EXPECT_TRUE(w.c().visible(id)) << c.name << " " << id;
        // Command32 and Command34 are shown only while sparkle runs; after Stop they are hidden in
        // every case.
        EXPECT_FALSE(w.c().visible(Ctl::Command32)) << c.name;
        EXPECT_FALSE(w.c().visible(Ctl::Command34)) << c.name;
    }
}

// After Stop, Add image follows the count (it hides at 50 frames).
TEST(ClassicButtons, AfterStopTheFrameListFollowsThePlace) {
    struct Case {
        int frames, current;
        const char* buttons;
    } const cases[] = {{1, 1, "25"}, {50, 50, "21 22 26"}, {3, 1, "23 24 25 26"}};
    for (const Case& c : cases) {
        Window w;
        w.use(countingFrames(c.frames), c.current);
        // Start then Stop at once, so the buttons come from Stop's recomputation alone.
        w.click(Ctl::Command33);
        w.click(Ctl::Command33);
        EXPECT_EQ(w.frameButtons(), c.buttons);
    }
}

// The buttons that change their look show the state they switch.
TEST(ClassicButtons, FacesFollowTheirState) {
    Window w;
    // Command12's face offers the opposite of what it just did: after setting all it offers Clear
    // all.
    w.click(Ctl::Command12);
    EXPECT_EQ(w.c()[Ctl::Command12].toolTip, "Clear all");
    EXPECT_EQ(w.c()[Ctl::Command12].picture, Pic::LedUnlit);
    w.click(Ctl::Command12);
    EXPECT_EQ(w.c()[Ctl::Command12].toolTip, "Set all");
    EXPECT_EQ(w.c()[Ctl::Command12].picture, Pic::LedLit);
    // Command27 blanks the grid and then offers Matrix on.
    w.click(Ctl::Command27);
    EXPECT_EQ(w.c()[Ctl::Command27].toolTip, "Matrix on");
    EXPECT_EQ(w.c()[Ctl::Command27].picture, Pic::MonitorOff);
    w.click(Ctl::Command33);  // Stop turns the grid back on
    w.click(Ctl::Command33);
    EXPECT_EQ(w.c()[Ctl::Command27].toolTip, "Matrix off");
    EXPECT_EQ(w.c()[Ctl::Command27].picture, Pic::MonitorOn);
    // Command19's face follows the same rule: once on, it offers LPT off.
    w.click(Ctl::Command19);
    EXPECT_EQ(w.c()[Ctl::Command19].toolTip, "LPT off");
    EXPECT_EQ(w.c()[Ctl::Command19].picture, Pic::PlugOn);
    w.click(Ctl::Command19);
    EXPECT_EQ(w.c()[Ctl::Command19].toolTip, "LPT on");
}

}  // namespace
}  // namespace glint::test

namespace glint::test {
namespace {

// With Matrix off the grid stays dark whatever changes the frame, and the button keeps offering
// "Matrix on": a frame command while blanked changes the frame, not the blanking.
TEST(MatrixOff, EveryFrameCommandKeepsTheGridDark) {
    const Cmd commands[] = {Cmd::FirstFrame,
                            Cmd::PreviousFrame,
                            Cmd::NextFrame,
                            Cmd::LastFrame,
                            Cmd::AddImage,
                            Cmd::DeleteImage,
                            Cmd::InsertBlankFrame,
                            Cmd::DuplicateFrame,
                            Cmd::DeleteThisFrame,
                            Cmd::MoveFrameEarlier,
                            Cmd::MoveFrameLater,
                            Cmd::Undo,
                            Cmd::Redo,
                            Cmd::New,
                            Cmd::StartStop};
    for (Cmd cmd : commands) {
        // Each command is tried from every frame of three, since the frame-list edge cases differ
        // at 1, 2 and 3.
        for (int current : {1, 2, 3}) {
            Window w;
            w.use(countingFrames(3), current);
            w.form.execute(Cmd::DuplicateFrame);  // something to undo
            // Redo needs an undone step, so the duplicate is undone first.
            if (cmd == Cmd::Redo) w.form.execute(Cmd::Undo);
            // Matrix off comes last, so only the command under test runs while blanked.
            w.click(Ctl::Command27);
            const int before = w.s().doc.currentFrame();
            w.form.execute(cmd);
            // StartStop only starts playback; one tick advances a frame while the grid is blank.
            if (cmd == Cmd::StartStop) w.form.tick(RunTimer::Playback);
            SCOPED_TRACE(std::string(command(cmd).name) + " from frame " + std::to_string(before));
            EXPECT_EQ(w.grid(), CellBits{});
            EXPECT_EQ(w.s().view.screenBlank, 1);
            EXPECT_EQ(w.c()[Ctl::Command27].toolTip, "Matrix on");
        }
    }
    // Matrix on shows the frame the commands left current.
    Window w;
    w.use(countingFrames(3), 1);
    w.click(Ctl::Command27);
    // Command23 is Next frame: the frame moves from 1 to 2 while dark and shows once Matrix is
    // back on.
    w.click(Ctl::Command23);
    w.click(Ctl::Command27);
    EXPECT_EQ(w.grid(), litCells(w.s()));
    EXPECT_EQ(w.s().doc.currentFrame(), 2);
}

}  // namespace
}  // namespace glint::test
