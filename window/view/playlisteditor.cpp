/*
 * A dialog that keeps an ordered list of animation file paths, with the QListWidget items as the
 * only store; files() reads their texts back in order. Buttons add, remove, reorder and save, and
 * updateButtons enables each one only when the current row and the count let it act. The file
 * choosers and the problem report are std::function members given Qt defaults in the constructor.
 * The button handlers call them at click time, so a replacement takes effect on the next click.
 * saveTo passes the paths through playlistEntriesFor and writePlaylistFile and reports the first
 * problem.
 */
#include "window/view/playlisteditor.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "animation/playlist_file.h"

namespace glint {

PlaylistEditor::PlaylistEditor(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName("PlaylistEditor");
    setWindowTitle(tr("Edit playlist"));
    list_->setObjectName("PlaylistFiles");
    auto* add = new QPushButton(tr("&Add…"), this);
    remove_ = new QPushButton(tr("&Remove"), this);
    up_ = new QPushButton(tr("Move &up"), this);
    down_ = new QPushButton(tr("Move &down"), this);
    save_ = new QPushButton(tr("&Save playlist…"), this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* grid = new QGridLayout(this);
    // The list spans rows 0 to 5 of the first column, and the close box takes row 6 across both
    // columns.
    grid->addWidget(list_, 0, 0, 6, 1);
    grid->addWidget(add, 0, 1);
    grid->addWidget(remove_, 1, 1);
    grid->addWidget(up_, 2, 1);
    grid->addWidget(down_, 3, 1);
    grid->addWidget(save_, 4, 1);
    grid->addWidget(close, 6, 0, 1, 2);
    resize(560, 360);

    chooseFiles = [this] {
        return QFileDialog::getOpenFileNames(this, tr("Add animations"), {},
                                             tr("Animations (*.led *.glint)"));
    };
    choosePlaylist = [this] {
        QFileDialog dialog(this, tr("Save playlist"), {}, tr("Playlists (*.pat)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("pat");
        // An empty string means the dialog was cancelled, and the save handler then does nothing.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    report = [this](const QString& text) { QMessageBox::warning(this, tr("Edit playlist"), text); };

    connect(add, &QPushButton::clicked, this, [this] { addFiles(chooseFiles()); });
    connect(remove_, &QPushButton::clicked, this, &PlaylistEditor::removeSelected);
    connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = choosePlaylist();
        if (!path.isEmpty()) saveTo(path);
    });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The buttons follow selection changes through this signal. addFiles and removeSelected also
    // call updateButtons directly because save_ and down_ depend on the count as well as the row.
    connect(list_, &QListWidget::currentRowChanged, this, &PlaylistEditor::updateButtons);
    updateButtons();
}

QStringList PlaylistEditor::files() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

void PlaylistEditor::addFiles(const QStringList& files) {
    list_->addItems(files);
    // Selects the last item added. An empty selection from the chooser leaves the current row as
    // it was.
    if (!files.isEmpty()) list_->setCurrentRow(list_->count() - 1);
    updateButtons();
}

void PlaylistEditor::select(int row) { list_->setCurrentRow(row); }

void PlaylistEditor::moveSelected(int step) {
    const int row = list_->currentRow();
    const int to = row + step;
    // Nothing happens with no selection (-1) or with a target outside the list, for example row 0
    // with step -1.
    if (row < 0 || to < 0 || to >= list_->count()) return;
    // Taking the item out first and inserting it at `to` works for both directions. A B C D E with
    // row 2 and step +1 becomes A B D E after the take and A B D C E after inserting at 3.
    list_->insertItem(to, list_->takeItem(row));
    list_->setCurrentRow(to);
}

void PlaylistEditor::removeSelected() {
    // takeItem hands the item over, so it is deleted here.
    delete list_->takeItem(list_->currentRow());
    updateButtons();
}

bool PlaylistEditor::saveTo(const QString& path) const {
    // A problem found while naming the entries stops the save before anything is written. Only
    // when there is none is the file written, and that step can report its own problem.
    const PlaylistEntries named = playlistEntriesFor(path, files());
    std::string problem = named.problem;
    if (problem.empty()) problem = writePlaylistFile(path, named.entries);
    if (problem.empty()) return true;
    report(tr("The playlist \"%1\" was not saved: %2.").arg(path, QString::fromStdString(problem)));
    return false;
}

void PlaylistEditor::updateButtons() {
    const int row = list_->currentRow();
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    // With 3 items and row 2 selected, remove and up are on and down is off, because 2 + 1 < 3
    // fails.
    down_->setEnabled(row >= 0 && row + 1 < list_->count());
    save_->setEnabled(list_->count() > 0);
}

}  // namespace glint
