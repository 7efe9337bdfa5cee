#pragma once

namespace glint {

// Every picture a control can show. The view draws them; the model only names them.
enum class Pic {
    None,
    Panel,       // background of the grid: grey panel with 16 x 16 unlit LEDs and labels
    LedLit,      // a grid cell, and Image4: the lit LED
    LedUnlit,    // Image5: the unlit LED
    Play45,      // Image6 in the full edition: play triangle, 45 x 21
    Play21,      // Image6 in the animation-only edition: play triangle, 21 x 21
    StopSquare,  // Image7
    PlugOn,      // Image8: cable plug
    PlugOff,     // Image9: cable plug crossed out in red
    MonitorOn,   // Image10: monitor with a bright red screen
    MonitorOff,  // Image11: monitor with a dark red screen
    MinSpeed,
    ReduceSpeed,
    EnlargeSpeed,
    MaxSpeed,
    VerticalFlip,
    Up,
    HorizontalFlip,
    Copy,
    Left,
    Invert,
    Right,
    RotateLeft,
    Down,
    RotateRight,
    Paste,
    LoadFile,
    NewFile,
    SaveFile,
    About,  // question mark
    AddImage,
    FirstImage,
    PreviousImage,
    NextImage,
    LastImage,
    DeleteImage,
    Randomize,
    DigitalWatch,
    AnalogWatch,
    Slideshow,
    RndMinus,
    RndPlus,
};

}  // namespace glint
