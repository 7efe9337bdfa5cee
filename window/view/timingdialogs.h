#pragma once

#include <QDialog>
#include <vector>

#include "core/document.h"
#include "window/views.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace glint {

// Frame ▸ Frame duration…: how long frames first ... last are shown, their own duration or the
// global speed. It opens on the current frame and what it has now.
class FrameDurationDialog : public QDialog {
    Q_OBJECT
public:
    FrameDurationDialog(const Animation& doc, int globalMs, QWidget* parent = nullptr);
    [[nodiscard]] DurationChoice choice() const;

private:
    QSpinBox* first_;
    QSpinBox* last_;
    QRadioButton* global_;
    QRadioButton* own_;
    QSpinBox* ms_;
};

// Frame ▸ Loop sections…: the animation's loop sections as a table (name, first and last frame,
// how often they play), rows added at the current frame and removed; the frames that have a
// duration of their own are listed below.
class LoopSectionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoopSectionsDialog(const Animation& doc, QWidget* parent = nullptr);
    [[nodiscard]] std::vector<Section> sections() const;
    // A row for a new section of frames first ... last, played twice.
    void addRow(const Section& section);
    [[nodiscard]] QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
};

}  // namespace glint
