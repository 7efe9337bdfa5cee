#pragma once

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMimeData;

#include "window/view/mainwindow.h"
#include "window/view/menus.h"
#include "window/view/virtualmatrix.h"

namespace glint {

// The program's window: the menu bar above the classic client area (MainWindow, which keeps every
// pixel; the window grows by the menu bar's height), files dropped onto it, the recent files, and
// the windows and dialogs that commands open (Views): the virtual matrix, import and export, the
// playlist editor, the output settings, the frame dialogs, the onion skin and the help. The status
// bar below the client area shows the current frame's timing.
class AppWindow : public QMainWindow, public Views {
    Q_OBJECT
public:
    explicit AppWindow(Form1& form, QWidget* parent = nullptr);
    ~AppWindow() override;

    // Opens a file named from outside: an animation is loaded, a playlist starts its slideshow. False
    // (and nothing happens) while the button that would open it is hidden.
    bool openPath(const QString& path);
    // The board that the virtual matrix shows (the virtual port); without one View ▸ Virtual matrix
    // is disabled. The matrix window opens at once, where it was last time or beside this window.
    void setBoard(BoardView* board);

    [[nodiscard]] MainWindow* client() const { return client_; }
    [[nodiscard]] Menus* menus() const { return menus_; }
    [[nodiscard]] VirtualMatrixWindow* matrixWindow() const { return matrix_; }
    void refresh();

    // Views
    void quit() override;
    void importPicture() override { importPicture({}); }
    void exportFrames() override;
    void playlistEditor() override;
    void outputSettings() override;
    void userGuide() override;
    void shortcuts() override;
    [[nodiscard]] bool hasVirtualMatrix() const override { return board_ != nullptr; }
    [[nodiscard]] bool virtualMatrixShown() const override {
        return matrix_ != nullptr && matrix_->isVisible();
    }
    void showVirtualMatrix(bool show) override { showMatrix(show); }
    [[nodiscard]] int onionFrames() const override;
    [[nodiscard]] int onionDepth() const override { return onionDepth_; }
    void setOnionFrames(int frames) override;
    std::optional<std::vector<FrameBytes>> scrollingText() override;
    std::optional<std::vector<FrameBytes>> generateFrames() override;
    std::optional<LiveTextOptions> showText() override;
    std::optional<DurationChoice> frameDuration(const Animation& doc, int globalMs) override;
    std::optional<std::vector<Section>> loopSections(const Animation& doc) override;

    // The settings key of paint by dragging (off until the user switches it on; remembered).
    static const char* const kPaintKey;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fillRecentMenu();
    void noteRecentFiles();
    void showMatrix(bool show);
    // File ▸ Import… and a picture dropped on the window: the Import dialog, its frames into the
    // animation.
    void importPicture(const QString& path);
    [[nodiscard]] QString droppedFile(const QMimeData* mime) const;

    Form1& form_;
    MainWindow* client_;
    Menus* menus_;
    QLabel* frameTiming_;
    BoardView* board_ = nullptr;
    QPointer<VirtualMatrixWindow> matrix_;
    std::string seenFile_, seenPlaylist_;
    int onionDepth_ = 1;
    bool paintSaved_ = false;
    std::optional<LiveTextOptions> lastText_;  // the Show text dialog opens with the last choice
};

}  // namespace glint
