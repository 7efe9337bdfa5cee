#pragma once

#include <QDialog>

#include "port/frame_feed.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace glint {

class Form1;

// Opens the Output dialog over `parent` (View > Output... in the menu bar). It shows the frame
// outputs of this run and edits their pixel mapping; OK keeps the mapping for later runs too.
void showOutputDialog(Form1& form, QWidget* parent);

// The pixel mapping of the networked panels: strip layout, start corner, lit colour and
// brightness. Every change shows on the panel at once; Cancel puts the mapping back as it was.
// Below, whether the window serves the control API and the web remote on 127.0.0.1, and its port;
// OK keeps that and starts or stops the server.
class OutputDialog : public QDialog {
    Q_OBJECT
public:
    // `feed` may be null (no frame output this run): the dialog then edits the saved mapping only.
    OutputDialog(FrameFeed* feed, QWidget* parent = nullptr);

    [[nodiscard]] PixelMapping mapping() const;
    void setMapping(const PixelMapping& mapping);

    void accept() override;
    void reject() override;
    // Shows the outputs as they are now, with whatever keeps frames from arriving; again every
    // second while the dialog is open.
    void showOutputs();

private:
    void changed();
    void chooseColor();
    void showColor();

    FrameFeed* feed_;
    PixelMapping before_;
    QLabel* outputs_;
    Rgb color_;
    QComboBox* map_;
    QComboBox* origin_;
    QPushButton* colorButton_;
    QSlider* brightnessSlider_;
    QSpinBox* brightnessBox_;
    QCheckBox* apiOn_;
    QSpinBox* apiPort_;
};

}  // namespace glint
