#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

namespace glint {

// Edit playlist: a list of animation files to add, remove and put in order, saved as a .pat
// playlist that the Slideshow plays (each file named relative to the playlist's folder, without
// its ".led").
class PlaylistEditor : public QDialog {
    Q_OBJECT
public:
    explicit PlaylistEditor(QWidget* parent = nullptr);

    [[nodiscard]] QStringList files() const;
    void addFiles(const QStringList& files);
    // Moves the selected file one place up (-1) or down (+1).
    void moveSelected(int step);
    void removeSelected();
    void select(int row);
    // Writes the playlist to `path`; false (and the reason reported) when it cannot.
    bool saveTo(const QString& path) const;

    // The choosers and the report of a problem; tests replace them.
    std::function<QStringList()> chooseFiles;
    std::function<QString()> choosePlaylist;
    std::function<void(const QString&)> report;

private:
    void updateButtons();

    QListWidget* list_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* save_;
};

}  // namespace glint
