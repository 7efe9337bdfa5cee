#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "core/pictures.h"

namespace glint {

// A frame of the window: an etched rectangle with its caption on the top border line. Children
// are placed relative to the frame's outer corner.
class FrameBox : public QWidget {
    Q_OBJECT
public:
    explicit FrameBox(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    [[nodiscard]] QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A command button in graphical style: a raised face with a picture and no text.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setPicture(Pic picture);
    [[nodiscard]] Pic picture() const { return picture_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Pic picture_ = Pic::None;
};

// A bordered label with its text centred: the speed text and the frame counter.
class CaptionLabel : public QWidget {
    Q_OBJECT
public:
    // `widest` is the widest text the label is expected to show; the font is chosen so that it fits.
    CaptionLabel(bool whiteBackground, QString widest, QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] QString text() const { return text_; }
    // The width that the text may take.
    [[nodiscard]] int textWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitFont();

    bool white_;
    QString widest_;
    QString text_;
    QFont widestFont_;  // the font that fits widest_ in widestFontWidth_
    int widestFontWidth_ = -1;
};

}  // namespace glint
