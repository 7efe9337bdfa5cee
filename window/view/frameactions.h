#pragma once

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QMenu>
#include <QObject>

namespace glint {

class MainWindow;

// The drawing, frame and onion-skin commands beyond the window's buttons, as actions with their
// shortcuts: Edit ▸ Paint by dragging; Frame ▸ Insert blank frame after, Duplicate frame, Delete
// this frame, Move frame earlier, Move frame later, Scrolling text…, Generate…; View ▸ Onion
// skin. Paint by dragging is remembered across runs (off at first); the onion skin starts off.
class FrameActions : public QObject {
    Q_OBJECT
public:
    explicit FrameActions(MainWindow& window);

    [[nodiscard]] QAction* paintByDragging() const { return paint_; }
    // The Frame menu's items in order (nullptr: a separator).
    [[nodiscard]] QList<QAction*> frameItems() const;
    // The onion skin shown or not (F3), and 1, 2 or 3 frames back, one checked at a time; the
    // submenu that holds them (made on first use).
    [[nodiscard]] QList<QAction*> onionItems() const { return onion_->actions(); }
    [[nodiscard]] QAction* onionToggle() const { return onionToggle_; }
    QMenu* onionMenu();

    [[nodiscard]] QAction* insertBlank() const { return insert_; }
    [[nodiscard]] QAction* duplicate() const { return duplicate_; }
    [[nodiscard]] QAction* remove() const { return remove_; }
    [[nodiscard]] QAction* earlier() const { return earlier_; }
    [[nodiscard]] QAction* later() const { return later_; }
    [[nodiscard]] QAction* scrollingText() const { return text_; }
    [[nodiscard]] QAction* generate() const { return generate_; }

    // Enables the frame commands exactly while the image buttons can be clicked.
    void update();

    // The settings key of paint by dragging.
    static const char* const kPaintKey;

private:
    QAction* add(const QString& text, const QString& shortcut, void (FrameActions::*slot)());
    void setOnion(int frames);
    void runScrollingText();
    void runGenerate();
    void insertBlankFrame();
    void duplicateFrame();
    void deleteFrame();
    void moveEarlier();
    void moveLater();

    MainWindow& window_;
    QAction* paint_;
    QActionGroup* onion_;
    QAction* onionToggle_;
    QAction* insert_ = nullptr;
    QAction* duplicate_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* earlier_ = nullptr;
    QAction* later_ = nullptr;
    QAction* text_ = nullptr;
    QAction* generate_ = nullptr;
    QMenu* onionMenu_ = nullptr;
    int onionDepth_ = 1;
};

}  // namespace glint
