/*
 * Wraps the Form1-driven classic client area in a fixed-size main window with menus and a status
 * bar, and serves the form as its Views, running dialogs that return nothing when cancelled and a
 * result for the form to apply otherwise. Each time the client refreshes, the handler set up in
 * the constructor copies title and modified mark, the frame timing, the menu states and new recent
 * files into the window and stores paint by dragging when it changed. Dropped files and
 * recent-menu items open only when the command that would open them is available. Closing first
 * asks the form to confirm, then unloads it.
 */
#include "window/view/appwindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <array>

#include "animation/timing_text.h"
#include "core/frames.h"
#include "core/layout.h"
#include "window/view/exportdialog.h"
#include "window/view/generatedialog.h"
#include "window/view/gridwidget.h"
#include "window/view/guide.h"
#include "window/view/importdialog.h"
#include "window/view/output_dialog.h"
#include "window/view/pictures.h"
#include "window/view/playlisteditor.h"
#include "window/view/recentfiles.h"
#include "window/view/scrolltextdialog.h"
#include "window/view/showtextdialog.h"
#include "window/view/timingdialogs.h"
#include "window/view/virtualmatrix.h"

namespace glint {
namespace {

// Suffix checks ignore case, so "SHOW.PAT" counts as a playlist.
bool isPlaylist(const QString& path) { return path.endsWith(".pat", Qt::CaseInsensitive); }
bool isAnimation(const QString& path) {
    return path.endsWith(".led", Qt::CaseInsensitive) || path.endsWith(".glint", Qt::CaseInsensitive);
}
// Pictures that the Import dialog reads.
bool isPicture(const QString& path) {
    static const std::array<const char*, 5> kSuffixes{".png", ".gif", ".bmp", ".jpg", ".jpeg"};
    return std::ranges::any_of(kSuffixes, [&path](const char* suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    });
}

}  // namespace

// The form gets this window as its Views before the menus are built and the first refresh runs.
AppWindow::AppWindow(Form1& form, QWidget* parent)
    : QMainWindow(parent), form_(form), client_(new MainWindow(form, this)) {
    setObjectName("AppWindow");
    setWindowFlags(fixedWindowFlags());
    setWindowIcon(glint::windowIcon());
    setCentralWidget(client_);
    form_.setViews(this);
    // Off when the setting was never stored.
    paintSaved_ = QSettings().value(kPaintKey, false).toBool();
    form_.setPaintByDragging(paintSaved_);
    menus_ = new Menus(form_, menuBar());
    // After any menu command the client refreshes, which emits refreshed and runs the handler
    // below.
    connect(menus_, &Menus::commandRun, this, &AppWindow::refresh);
    // Below the client area: the current frame's duration and loop section.
    frameTiming_ = new QLabel(statusBar());
    frameTiming_->setObjectName("frameTiming");
    statusBar()->addWidget(frameTiming_);
    statusBar()->setSizeGripEnabled(false);
    connect(client_, &MainWindow::refreshed, this, [this] {
        frameTiming_->setText(QString::fromStdString(frameTimingText(form_.state())));
        setWindowTitle(client_->windowTitle());
        setWindowModified(client_->isWindowModified());
        menus_->refresh();
        noteRecentFiles();
        // The setting is written only when the value changed, not on every refresh.
        if (form_.paintByDragging() != paintSaved_) {
            paintSaved_ = form_.paintByDragging();
            QSettings().setValue(kPaintKey, paintSaved_);
        }
    });
    // Filled each time it opens, so item states follow what is available at that moment.
    connect(menus_->recentMenu(), &QMenu::aboutToShow, this, &AppWindow::fillRecentMenu);
    setAcceptDrops(true);
    // Nothing inside moves: the window is the client area, the menu bar above it and the status
    // bar below.
    setFixedSize(kClientWidth,
                 kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // Fills title, status bar and menus before the window is first shown.
    refresh();
}

const char* const AppWindow::kPaintKey = "edit/paintByDragging";

AppWindow::~AppWindow() {
    // The form's pointer to this window is cleared before the window goes; the matrix has no
    // parent, so it is deleted here, and a null QPointer makes that a no-op.
    form_.setViews(nullptr);
    delete matrix_;
}

void AppWindow::refresh() { client_->refresh(); }

bool AppWindow::openPath(const QString& path) {
    const bool opened = form_.openPath(QFileInfo(path).absoluteFilePath().toStdString());
    refresh();
    return opened;
}

// Each path is added when it differs from the last one seen, not on every refresh.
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
        // Accelerators 1..9, then 0 for the tenth item and 1 again for the eleventh.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(path));
        item->setEnabled(form_.available(isPlaylist(path) ? Cmd::Slideshow : Cmd::Open));
        connect(item, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    if (files.isEmpty()) menu->addAction(tr("No recent files"))->setEnabled(false);
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("&Clear the list"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentFiles::clear(); });
}

void AppWindow::quit() { close(); }

void AppWindow::exportFrames() {
    const Animation& doc = form_.state().doc;
    exportFramesDialog(this, doc.frameStore(), doc.currentFrame(), form_.state().run.tickIntervalMs,
                       doc.timing());
}

void AppWindow::playlistEditor() {
    PlaylistEditor editor(this);
    editor.exec();
}

void AppWindow::outputSettings() { showOutputDialog(form_, this); }
void AppWindow::userGuide() { showUserGuide(this); }
void AppWindow::shortcuts() { showShortcutSheet(this, menus_->allActions()); }

int AppWindow::onionFrames() const { return client_->grid() != nullptr ? client_->grid()->onionFrames() : 0; }

// A positive count is remembered as the depth, so switching the skin off with 0 keeps the depth
// for later.
void AppWindow::setOnionFrames(int frames) {
    if (frames > 0) onionDepth_ = frames;
    if (client_->grid() != nullptr) client_->grid()->setOnionFrames(frames);
}

std::optional<std::vector<FrameBytes>> AppWindow::scrollingText() {
    ScrollTextDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.frames();
}

std::optional<std::vector<FrameBytes>> AppWindow::generateFrames() {
    const WindowState& s = form_.state();
    // The dialog may add at most the frames still free below kMaxFrames.
    GenerateDialog dialog(currentFrameBytes(s), kMaxFrames - s.doc.frameCount(), this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.frames();
}

std::optional<LiveTextOptions> AppWindow::showText() {
    ShowTextDialog dialog(this);
    // The options are remembered only when the dialog is accepted.
    if (lastText_) dialog.setOptions(*lastText_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    lastText_ = dialog.options();
    return lastText_;
}

std::optional<DurationChoice> AppWindow::frameDuration(const Animation& doc, int globalMs) {
    FrameDurationDialog dialog(doc, globalMs, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

std::optional<std::vector<Section>> AppWindow::loopSections(const Animation& doc) {
    LoopSectionsDialog dialog(doc, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.sections();
}

void AppWindow::importPicture(const QString& path) {
    // Nothing happens, not even a refresh, while Import is unavailable.
    if (!form_.available(Cmd::Import)) return;
    if (const std::optional<ImportChoice> choice = importFramesDialog(this, path))
        form_.importFrames(choice->frames, choice->insertAfterCurrent, choice->durationsMs);
    refresh();
}

void AppWindow::setBoard(BoardView* board) {
    board_ = board;
    // A null board leaves any open matrix window as it is; the menus follow hasVirtualMatrix.
    if (board_) showMatrix(true);
    menus_->refresh();
}

void AppWindow::showMatrix(bool show) {
    if (board_ == nullptr) return;
    if (!matrix_) {
        // Created once and reused; if it is deleted elsewhere the QPointer turns null and a new
        // one is made next time. Its shown state keeps the menu item's check mark in step.
        matrix_ = new VirtualMatrixWindow(*board_);
        matrix_->setWindowIcon(glint::windowIcon());
        connect(matrix_, &VirtualMatrixWindow::shownChanged, this, [this](bool shown) {
            if (QAction* item = menus_->action(Cmd::VirtualMatrix)) item->setChecked(shown);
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
        // Shows whatever state the cancelled question left.
        refresh();
        return;
    }
    if (matrix_) matrix_->close();  // it keeps its place for the next run
    // Runs only after the form agreed to close.
    form_.unload();
    event->accept();
}

QString AppWindow::droppedFile(const QMimeData* mime) const {
    if (!mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        QString path = url.toLocalFile();
        // The first local file that fits wins: a .pat needs Slideshow, an animation suffix needs
        // Open, and a picture needs Import.
        if (isPlaylist(path) ? form_.available(Cmd::Slideshow)
                             : isAnimation(path) && form_.available(Cmd::Open))
            return path;
        if (isPicture(path) && form_.available(Cmd::Import)) return path;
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
    // Pictures go to the Import dialog; animations and playlists to openPath, where the form
    // chooses loading or the slideshow.
    if (isPicture(path))
        importPicture(path);
    else
        openPath(path);
}

}  // namespace glint
