#include "imaging/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace glint {
namespace {

int writeToDevice(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char*>(bytes), count));
}

std::string gifProblem(int error) {
    const char* text = GifErrorString(error);
    return std::string("the GIF cannot be written (") + (text ? text : "unknown error") + ")";
}

struct Box {
    int left, top, width, height;
};

// The smallest rectangle in which two pictures of side x side pixels differ; one pixel when they
// are the same (a GIF frame holds at least one).
Box changedBox(const std::vector<GifPixelType>& a, const std::vector<GifPixelType>& b, int side) {
    int left = side, right = -1, top = side, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const GifPixelType* pa = a.data() + static_cast<std::ptrdiff_t>(y) * side;
        const GifPixelType* pb = b.data() + static_cast<std::ptrdiff_t>(y) * side;
        const auto first = std::mismatch(pa, pa + side, pb);
        if (first.first == pa + side) continue;
        int last = side - 1;
        while (pa[last] == pb[last]) --last;
        left = std::min(left, static_cast<int>(first.first - pa));
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     int intervalMs) {
    if (frames.empty()) return "there are no frames";
    int error = 0;
    GifFileType* raw = EGifOpen(&out, writeToDevice, &error);
    if (!raw) return gifProblem(error);
    auto close = [](GifFileType* gif) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    };
    std::unique_ptr<GifFileType, decltype(close)> gif(raw, close);
    EGifSetGifVersion(gif.get(), true);

    const QList<QRgb> palette = ledPalette(style);
    std::vector<GifColorType> colours;
    for (QRgb c : palette)
        colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                           static_cast<GifByteType>(qBlue(c))});
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), GifFreeMapObject);
    if (!map) return "there is not enough memory for the GIF";

    const FramePainter painter(style);
    const int side = painter.side();
    if (EGifPutScreenDesc(gif.get(), side, side, 8, 0, map.get()) == GIF_ERROR) return gifProblem(gif->Error);

    // Loop for ever (the application extension that browsers honour).
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 11, kLoopName) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 3, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
        return gifProblem(gif->Error);

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // each frame is drawn over the one before
    control.DelayTime = std::max(1, (intervalMs + 5) / 10);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const auto controlSize = static_cast<int>(EGifGCBToExtension(&control, controlBytes));

    const auto pixels = static_cast<std::size_t>(side) * side;
    std::vector<GifPixelType> previous(pixels), current(pixels);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        painter.paint(frames[i], current.data(), side);
        const Box box = i == 0 ? Box{0, 0, side, side} : changedBox(previous, current, side);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, controlSize, controlBytes) == GIF_ERROR ||
            EGifPutImageDesc(gif.get(), box.left, box.top, box.width, box.height, false, nullptr) ==
                GIF_ERROR)
            return gifProblem(gif->Error);
        for (int y = box.top; y < box.top + box.height; ++y) {
            GifPixelType* line = current.data() + static_cast<std::ptrdiff_t>(y) * side + box.left;
            if (EGifPutLine(gif.get(), line, box.width) == GIF_ERROR) return gifProblem(gif->Error);
        }
        std::swap(previous, current);
    }
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR) return gifProblem(error);
    return {};
}

}  // namespace glint
