#include "window/view/appwindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <algorithm>
#include <array>

#include "core/layout.h"
#include "window/view/exportdialog.h"
#include "window/view/frameactions.h"
#include "window/view/guide.h"
#include "window/view/importdialog.h"
#include "window/view/output_dialog.h"
#include "window/view/pictures.h"
#include "window/view/playlisteditor.h"
#include "window/view/recentfiles.h"
#include "window/view/virtualmatrix.h"

namespace glint {
namespace {

bool isPlaylist(const QString& path) { return path.endsWith(".pat", Qt::CaseInsensitive); }
bool isAnimation(const QString& path) { return path.endsWith(".led", Qt::CaseInsensitive); }
// Pictures that the Import dialog reads.
bool isPicture(const QString& path) {
    static const std::array<const char*, 5> kSuffixes{".png", ".gif", ".bmp", ".jpg", ".jpeg"};
    return std::ranges::any_of(kSuffixes, [&path](const char* suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    });
}

}  // namespace

AppWindow::AppWindow(Form1& form, QWidget* parent)
    : QMainWindow(parent), form_(form), client_(new MainWindow(form, this)) {
    setObjectName("AppWindow");
    setWindowFlags(fixedWindowFlags());
    setWindowIcon(glint::windowIcon());
    setCentralWidget(client_);
    menus_ = new Menus(form_, menuBar(), [this](Extra extra) { runExtra(extra); });
    menus_->extraEnabled = [this](Extra extra) { return extraEnabled(extra); };
    connect(menus_, &Menus::commandRun, this, &AppWindow::refresh);
    FrameActions* frames = client_->frameActions();
    menus_->addActions(QStringLiteral("&Edit"), {frames->paintByDragging()});
    menus_->addActions(QStringLiteral("F&rame"), frames->frameItems());
    menus_->addActions(QStringLiteral("&View"), {frames->onionMenu()->menuAction()});
    connect(client_, &MainWindow::refreshed, this, [this] {
        setWindowTitle(client_->windowTitle());
        setWindowModified(client_->isWindowModified());
        menus_->refresh();
        noteRecentFiles();
    });
    connect(menus_->recentMenu(), &QMenu::aboutToShow, this, &AppWindow::fillRecentMenu);
    setAcceptDrops(true);
    // Nothing inside moves: the window is the client area and the menu bar above it.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    refresh();
}

AppWindow::~AppWindow() { delete matrix_; }

void AppWindow::refresh() { client_->refresh(); }

bool AppWindow::openPath(const QString& path) {
    const bool opened = form_.openPath(QFileInfo(path).absoluteFilePath().toStdString());
    refresh();
    return opened;
}

void AppWindow::noteRecentFiles() {
    const WindowState& s = form_.state();
    if (s.filePath != seenFile_) {
        seenFile_ = s.filePath;
        RecentFiles::add(QString::fromStdString(seenFile_));
    }
    if (s.run.playlistPath != seenPlaylist_) {
        seenPlaylist_ = s.run.playlistPath;
        RecentFiles::add(QString::fromStdString(seenPlaylist_));
    }
}

void AppWindow::fillRecentMenu() {
    QMenu* menu = menus_->recentMenu();
    menu->clear();
    const QStringList files = RecentFiles::files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(path));
        item->setEnabled(form_.available(isPlaylist(path) ? Ctl::Command28 : Ctl::Command17));
        connect(item, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    if (files.isEmpty()) menu->addAction(tr("No recent files"))->setEnabled(false);
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("&Clear the list"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentFiles::clear(); });
}

bool AppWindow::extraEnabled(Extra extra) const {
    switch (extra) {
        case Extra::Save:
            return form_.available(Ctl::Command20);
        case Extra::OpenRecent:
            return form_.available(Ctl::Command17) || form_.available(Ctl::Command28);
        case Extra::VirtualMatrix:
            return board_ != nullptr;
        case Extra::Undo:
            return form_.canUndo();
        case Extra::Redo:
            return form_.canRedo();
        case Extra::Import:
            // A new animation replaces the open one, as New does; only while New could be clicked.
            return form_.available(Ctl::Command18);
        case Extra::Export:
            // What is on the grid while something runs is not the animation; export it stopped.
            return form_.available(Ctl::Command20);
        case Extra::Quit:
        case Extra::Output:
        case Extra::PlaylistEditor:
        case Extra::UserGuide:
        case Extra::Shortcuts:
        case Extra::About:
            return true;
    }
    return false;
}

void AppWindow::runExtra(Extra extra) {
    switch (extra) {
        case Extra::Save:
            form_.save();
            refresh();
            break;
        case Extra::Quit:
            close();
            break;
        case Extra::Undo:
            form_.undo();
            refresh();
            break;
        case Extra::Redo:
            form_.redo();
            refresh();
            break;
        case Extra::PlaylistEditor: {
            PlaylistEditor editor(this);
            editor.exec();
            break;
        }
        case Extra::VirtualMatrix:
            showMatrix(matrix_ == nullptr || !matrix_->isVisible());
            break;
        case Extra::UserGuide:
            showUserGuide(this);
            break;
        case Extra::Shortcuts:
            showShortcutSheet(this, menus_->allActions());
            break;
        case Extra::About:
            // The about box of the button; the animation-only edition, which has no such button,
            // shows the same box.
            if (form_.hasCommand(Ctl::Command39))
                form_.click(Ctl::Command39);
            else
                form_.context().dialogs.message(" ", kAboutText, MessageIcon::None);
            break;
        case Extra::Import:
            importPicture({});
            break;
        case Extra::Export: {
            const Animation& doc = form_.state().doc;
            exportFramesDialog(this, doc.frameStore(), doc.currentFrame(), form_.state().run.tickIntervalMs);
            break;
        }
        case Extra::Output:
            showOutputDialog(form_, this);
            break;
        case Extra::OpenRecent:
            break;
    }
}

void AppWindow::importPicture(const QString& path) {
    if (!form_.available(Ctl::Command18)) return;
    if (const std::optional<ImportChoice> choice = importFramesDialog(this, path))
        form_.importFrames(choice->frames, choice->insertAfterCurrent);
    refresh();
}

void AppWindow::setBoard(BoardView* board) {
    board_ = board;
    if (board_) showMatrix(true);
    menus_->refresh();
}

void AppWindow::showMatrix(bool show) {
    if (board_ == nullptr) return;
    if (!matrix_) {
        matrix_ = new VirtualMatrixWindow(*board_);
        matrix_->setWindowIcon(glint::windowIcon());
        connect(matrix_, &VirtualMatrixWindow::shownChanged, this, [this](bool shown) {
            if (QAction* item = menus_->action(Extra::VirtualMatrix)) item->setChecked(shown);
        });
    }
    if (show) {
        matrix_->placeBeside(frameGeometry());
        matrix_->show();
        matrix_->raise();
    } else {
        matrix_->close();
    }
}

void AppWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes: Save, Discard or Cancel, as the classic window asks.
    if (!form_.confirmClose()) {
        event->ignore();
        refresh();
        return;
    }
    if (matrix_) matrix_->close();  // it keeps its place for the next run
    form_.unload();
    event->accept();
}

QString AppWindow::droppedFile(const QMimeData* mime) const {
    if (!mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        QString path = url.toLocalFile();
        if (isPlaylist(path) ? form_.available(Ctl::Command28)
                             : isAnimation(path) && form_.available(Ctl::Command17))
            return path;
        if (isPicture(path) && form_.available(Ctl::Command18)) return path;
    }
    return {};
}

// A .led or .pat file is taken when the button that opens it could be clicked now.
void AppWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void AppWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    if (isPicture(path))
        importPicture(path);
    else
        openPath(path);
}

}  // namespace glint
