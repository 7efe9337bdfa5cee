// The Export and Import dialogs: their defaults, what they write and what they hand back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "imaging/frame_list.h"
#include "view_harness.h"
#include "window/view/exportdialog.h"
#include "window/view/importdialog.h"

namespace glint {
namespace {

std::vector<FrameBytes> threeFrames() {
    std::vector<FrameBytes> frames(3);
    frames[0][cellIndex(0, 0)] = 1;
    frames[1].fill(1);
    frames[2][cellIndex(15, 15)] = 1;
    return frames;
}

FrameBytes inverted(FrameBytes f) {
    for (auto& cell : f) cell = cell == 1 ? 0 : 1;
    return f;
}

TEST(ExportDialog, WritesTheChosenFormatWithThePlaybackIntervalByDefault) {
    viewtest::application();
    QTemporaryDir dir;
    // The dialog takes the frames, the current frame (one-based: 3 picks the last one, as the PNG
    // check below shows) and a 250 ms playback interval, which becomes the interval spin box's
    // starting value.
    ExportDialog dialog(threeFrames(), 3, 250);
    EXPECT_EQ(dialog.findChild<QSpinBox*>("interval")->value(), 250);
    ASSERT_TRUE(dialog.exportTo(dir.filePath("a.gif")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QImageReader reader(dir.filePath("a.gif"));
    EXPECT_EQ(reader.imageCount(), 3);
    ASSERT_FALSE(reader.read().isNull());
    EXPECT_EQ(reader.nextImageDelay(), 250);

    // The PNG of the current frame is frame 3, at the chosen size.
    auto* format = dialog.findChild<QComboBox*>("format");
    // The format box holds each ExportFormat as item data, so the item is found by value rather
    // than by position.
    format->setCurrentIndex(format->findData(int(ExportFormat::PngFrame)));
    dialog.findChild<QSpinBox*>("dotSize")->setValue(2);
    ASSERT_TRUE(dialog.exportTo(dir.filePath("b.png")));
    const ImportedFrames back = importImageFile(dir.filePath("b.png"), {});
    ASSERT_EQ(back.frames.size(), 1u);
    EXPECT_EQ(back.frames[0], threeFrames()[2]);
    // With a dot size of 2, each of the 16 cells becomes 2 x 2 pixels, so the PNG is 16 * 2 = 32
    // pixels on each side.
    EXPECT_EQ(QImage(dir.filePath("b.png")).size(), QSize(32, 32));
}

TEST(ExportDialog, AProblemIsShownAndTheDialogStaysOpen) {
    viewtest::application();
    QTemporaryDir dir;
    // A directory with the target's name makes the write fail, so exportTo returns false and the
    // dialog shows the reason in its "problem" label.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.gif"));
    ExportDialog dialog(threeFrames(), 1, 301);
    dialog.open();
    EXPECT_FALSE(dialog.exportTo(dir.filePath("folder.gif")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.findChild<QLabel*>("problem")->text().contains("it is not a regular file"));
}

TEST(ImportDialog, PreviewAndResultFollowTheOptions) {
    viewtest::application();
    QTemporaryDir dir;
    // An empty string from exportFrames means the write succeeded; default options are used.
    ASSERT_EQ(exportFrames(dir.filePath("in.gif"), threeFrames(), ExportOptions{}), "");
    ImportDialog dialog;
    dialog.setPath(dir.filePath("in.gif"));
    EXPECT_EQ(dialog.choice().frames, threeFrames());
    // By default the frames come back unchanged and replace the animation rather than being
    // inserted.
    EXPECT_FALSE(dialog.choice().insertAfterCurrent);
    EXPECT_TRUE(dialog.findChild<QLabel*>("info")->text().startsWith("3 frame(s)"));

    dialog.findChild<QCheckBox*>("invert")->setChecked(true);
    EXPECT_EQ(dialog.choice().frames[0], inverted(threeFrames()[0]));
    dialog.findChild<QCheckBox*>("invert")->setChecked(false);
    dialog.findChild<QCheckBox*>("automatic")->setChecked(false);
    // With the automatic threshold off, 256 lets no pixel count as lit, so the all-lit frame 1
    // comes back dark.
    dialog.findChild<QSpinBox*>("threshold")->setValue(256);
    EXPECT_EQ(dialog.choice().frames[1], FrameBytes{});
    dialog.findChild<QRadioButton*>("insert")->setChecked(true);
    EXPECT_TRUE(dialog.choice().insertAfterCurrent);

    // An unreadable file: a message, and nothing to import.
    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // These bytes are no image format: the dialog reports it, clears its frames and disables
    // Import.
    bad.write("nothing");
    bad.close();
    dialog.setPath(bad.fileName());
    EXPECT_TRUE(dialog.choice().frames.empty());
    EXPECT_TRUE(dialog.findChild<QLabel*>("info")->text().contains("not a picture"));
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Import") {
            EXPECT_FALSE(button->isEnabled());
        }
}

}  // namespace
}  // namespace glint
