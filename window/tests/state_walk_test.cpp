// Long walks through every command of both editions, compared step by step with what the window
// showed when the walks were recorded: which buttons are shown, the two labels, the faces of the
// buttons that change their picture, the timers, the frame and the frame count. The recorded walks
// are the classic visibility rules in action, quirks included (a button may stay shown after it
// has lost its use); any change to them shows up here as the first step that differs.
//
// GLINT_RECORD_WALKS=1 writes the walks anew into tests/data/state_walks.txt.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "window/tests/walk_driver.h"

namespace glint::test {
namespace {

const char* const kWalkFile = GLINT_TEST_DATA "/state_walks.txt";

struct WalkCase {
    Edition edition;
    std::uint32_t seed;
};

const WalkCase kWalks[] = {
    {Edition::Full, 1},     {Edition::Full, 2},      {Edition::Full, 3},     {Edition::Full, 4},
    {Edition::Full, 5},     {Edition::Full, 6},      {Edition::AnimOnly, 7}, {Edition::AnimOnly, 8},
    {Edition::AnimOnly, 9}, {Edition::AnimOnly, 10},
};
constexpr int kSteps = 400;

std::string walkName(const WalkCase& w) {
    return std::string(w.edition == Edition::Full ? "full" : "anim") + "-" + std::to_string(w.seed);
}

TEST(StateWalks, EveryStepShowsWhatTheRecordedWalkShowed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WalkFiles files = writeWalkFiles(dir.path());

    std::vector<std::string> walked;
    for (const WalkCase& w : kWalks)
        walked.push_back(walkName(w) + " " + runWalk(w.edition, w.seed, kSteps, files));

    if (std::getenv("GLINT_RECORD_WALKS") != nullptr) {
        std::ofstream out(kWalkFile, std::ios::binary);
        for (const std::string& line : walked) out << line << '\n';
        GTEST_SKIP() << "walks recorded in " << kWalkFile;
    }

    std::ifstream in(kWalkFile, std::ios::binary);
    ASSERT_TRUE(in) << kWalkFile;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        std::istringstream want(recorded[i]), got(walked[i]);
        std::string wantToken, gotToken;
        int step = -1;  // the first token names the walk
        while (want >> wantToken) {
            ASSERT_TRUE(got >> gotToken) << walkName(kWalks[i]) << " ends early at step " << step;
            if (wantToken != gotToken) {
                ADD_FAILURE() << walkName(kWalks[i]) << " step " << step << ": recorded " << wantToken
                              << ", now " << gotToken;
                break;
            }
            ++step;
        }
    }
}

}  // namespace
}  // namespace glint::test
