#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace glint {

class Form1;

// Every command of the program, by what it does. The buttons of the window, the menu bar, the
// keys, the shortcut sheet and the unsaved-changes question all read the registry below; nothing
// else lists commands, names their keys or decides when they can be used.
enum class Cmd {
    // The window's buttons, in the order of the classic face.
    Slowest,
    Slower,
    Faster,
    Fastest,
    FlipVertically,  // each row reversed (left and right swap)
    ShiftUp,
    FlipHorizontally,  // row order reversed (top and bottom swap)
    Copy,
    ShiftLeft,
    Invert,
    ShiftRight,
    SetClearAll,
    RotateLeft,
    ShiftDown,
    RotateRight,
    Paste,
    Open,
    New,
    LptToggle,
    SaveAs,
    FirstFrame,
    PreviousFrame,
    NextFrame,
    LastFrame,
    AddImage,
    DeleteImage,
    MatrixToggle,
    Slideshow,
    DigitalClock,
    AnalogClock,
    RandomSparkle,
    Denser,
    StartStop,
    Sparser,
    About,
    // Commands of the menus and keys.
    Save,
    OpenRecent,
    Import,
    Export,
    Quit,
    Undo,
    Redo,
    PaintByDragging,
    InsertBlankFrame,
    DuplicateFrame,
    DeleteThisFrame,
    MoveFrameEarlier,
    MoveFrameLater,
    ScrollingText,
    Generate,
    FrameDuration,
    LoopSections,
    PlaylistEditor,
    ShowText,
    VirtualMatrix,
    Output,
    OnionSkin,
    OnionOneBack,
    OnionTwoBack,
    OnionThreeBack,
    UserGuide,
    Shortcuts,
};
inline constexpr std::size_t kCmdCount = static_cast<std::size_t>(Cmd::Shortcuts) + 1;
constexpr std::size_t cmdIndex(Cmd id) { return static_cast<std::size_t>(id); }

enum class Menu { None, File, Edit, Frame, Play, Effects, View, Help };

// What a command is, as bits of CommandDef::flags.
enum CommandFlag : unsigned {
    kEditsDocument = 1U << 0,     // changes the animation: one run is one undo step
    kReplacesDocument = 1U << 1,  // may put another animation in place of the open one: asks about
                                  // unsaved changes first
    kNeedsStopped = 1U << 2,      // only while nothing plays (playback, a slideshow or an effect)
    kFullOnly = 1U << 3,          // the display effects: the full edition only
    kOutsideEvents = 1U << 4,     // runs beside the window's events (a box that changes nothing,
                                  // while playback ticks on)
    kRadio = 1U << 5,             // checkable, one of a group
};

struct CommandDef {
    Cmd id;
    std::string_view name;   // stable name for other programs and the shortcut sheet ("invert")
    std::string_view label;  // the menu item, with its access key ("&Invert")
    std::string_view keys;   // portable text of QKeySequence; several separated by "; "
    Menu menu = Menu::None;
    int group = 0;             // items of one menu with another group are set apart by a line
    std::string_view submenu;  // the submenu of `menu` it sits in ("&Onion skin")
    unsigned flags = 0;
    void (*run)(Form1& form) = nullptr;  // nothing: the view fills it in (a submenu)
    // Beyond the edition and the running state: can it be used now?
    bool (*enabled)(const Form1& form) = nullptr;
    // Checkable items: is it checked now?
    bool (*checked)(const Form1& form) = nullptr;

    [[nodiscard]] bool has(CommandFlag flag) const { return (flags & flag) != 0; }
    // The label without its access key and trailing ellipsis: the undo step's name ("Invert").
    [[nodiscard]] std::string plainLabel() const;
};

// Every command, in menu order within each menu.
std::span<const CommandDef> commandRegistry();
const CommandDef& command(Cmd id);
// The command of a stable name, or nothing.
std::optional<Cmd> commandNamed(std::string_view name);

}  // namespace glint
