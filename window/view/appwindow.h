#pragma once

#include <QMainWindow>
#include <QPointer>

class QMimeData;

#include "window/view/mainwindow.h"
#include "window/view/menus.h"
#include "window/view/virtualmatrix.h"

namespace glint {

// The program's window: the menu bar above the classic client area (MainWindow, which keeps every
// pixel; the window grows by the menu bar's height), files dropped onto it, the recent files, the
// virtual matrix window and the help.
class AppWindow : public QMainWindow {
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void runExtra(Extra extra);
    bool extraEnabled(Extra extra) const;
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
    BoardView* board_ = nullptr;
    QPointer<VirtualMatrixWindow> matrix_;
    std::string seenFile_, seenPlaylist_;
};

}  // namespace glint
