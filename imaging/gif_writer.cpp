#include "imaging/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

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
    int left = 0, top = 0, width = 0, height = 0;
};

bool lit(const FrameBytes& frame, std::size_t k) { return frame[k] == 1; }

// Every frame is made of two cell pictures, a lit and an unlit LED. The file holds only the
// colours that they use, each once, and after the first frame only the rectangle around the
// pixels that changed, every other pixel in it transparent. The pixels that change are those in
// which the two cell pictures differ: a colour that none of them has is the transparent one.
class CellPictures {
public:
    explicit CellPictures(const LedStyle& style) : painter_(style), size_(style.dotSize) {
        const int side = painter_.side();
        std::vector<std::uint8_t> allLit(static_cast<std::size_t>(side) * side), allUnlit(allLit.size());
        FrameBytes on{};
        on.fill(1);
        painter_.paint(on, allLit.data(), side);
        painter_.paint(FrameBytes{}, allUnlit.data(), side);
        const QList<QRgb> wide = ledPalette(style);
        std::array<int, 256> index{};
        index.fill(-1);
        const auto colourOf = [&](std::uint8_t wideIndex) {
            if (index[wideIndex] < 0) {
                const QRgb rgb = wide[wideIndex];
                const auto same = std::find(colours_.begin(), colours_.end(), rgb);
                index[wideIndex] = static_cast<int>(same - colours_.begin());
                if (same == colours_.end()) colours_.push_back(rgb);
            }
            return static_cast<std::uint8_t>(index[wideIndex]);
        };
        const auto pixels = static_cast<std::size_t>(size_) * size_;
        litCell_.resize(pixels);
        unlitCell_.resize(pixels);
        std::vector<bool> changing(256, false);
        int left = size_, right = -1, top = size_, bottom = -1;
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const auto at = static_cast<std::size_t>(y) * size_ + x;
                const auto inFrame = static_cast<std::size_t>(y) * side + x;
                litCell_[at] = colourOf(allLit[inFrame]);
                unlitCell_[at] = colourOf(allUnlit[inFrame]);
                if (litCell_[at] == unlitCell_[at]) continue;
                changing[litCell_[at]] = changing[unlitCell_[at]] = true;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        changes_ = right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
        // The smallest table, at least 4 colours (the least code size of GIF's compression is 2
        // bits), with room for a transparent colour that no changing pixel has.
        tableSize_ = 4;
        while (tableSize_ < static_cast<int>(colours_.size())) tableSize_ *= 2;
        transparent_ = 0;
        while (transparent_ < tableSize_ && changing[static_cast<std::size_t>(transparent_)]) ++transparent_;
        if (transparent_ == tableSize_) tableSize_ *= 2;
        litChanges_ = litCell_;
        unlitChanges_ = unlitCell_;
        for (std::size_t at = 0; at < pixels; ++at)
            if (litCell_[at] == unlitCell_[at]) litChanges_[at] = unlitChanges_[at] = transparentIndex();
    }

    [[nodiscard]] int side() const { return painter_.side(); }
    [[nodiscard]] const std::vector<QRgb>& colours() const { return colours_; }
    [[nodiscard]] int tableSize() const { return tableSize_; }
    [[nodiscard]] std::uint8_t transparentIndex() const { return static_cast<std::uint8_t>(transparent_); }

    // The rectangle around the pixels that differ between two frames; none when they are equal.
    [[nodiscard]] std::optional<Box> changed(const FrameBytes& before, const FrameBytes& now) const {
        int left = kSide, right = -1, top = kSide, bottom = -1;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const auto k = static_cast<std::size_t>(cellIndex(r, c));
                if (lit(before, k) == lit(now, k)) continue;
                left = std::min(left, c), right = std::max(right, c);
                top = std::min(top, r), bottom = std::max(bottom, r);
            }
        if (right < 0) return std::nullopt;
        return Box{left * size_ + changes_.left, top * size_ + changes_.top,
                   (right - left) * size_ + changes_.width, (bottom - top) * size_ + changes_.height};
    }

    // Row y of the frame from x = left on, `width` pixels; with `before`, the pixels of the cells
    // that stayed as they were and those that no change touches are transparent.
    void row(const FrameBytes& now, const FrameBytes* before, int y, int left, int width,
             GifPixelType* out) const {
        const int r = y / size_, cy = y % size_;
        for (int x = left; x < left + width;) {
            const int c = x / size_, cx = x % size_;
            const int run = std::min(size_ - cx, left + width - x);
            const auto k = static_cast<std::size_t>(cellIndex(r, c));
            const auto from = static_cast<std::size_t>(cy) * size_ + cx;
            if (before != nullptr && lit(*before, k) == lit(now, k)) {
                std::fill_n(out, run, transparentIndex());
            } else {
                const auto& cell = before == nullptr ? (lit(now, k) ? litCell_ : unlitCell_)
                                                     : (lit(now, k) ? litChanges_ : unlitChanges_);
                std::copy_n(cell.begin() + static_cast<std::ptrdiff_t>(from), run, out);
            }
            out += run;
            x += run;
        }
    }

private:
    FramePainter painter_;
    int size_;
    std::vector<QRgb> colours_;
    std::vector<std::uint8_t> litCell_, unlitCell_, litChanges_, unlitChanges_;
    Box changes_;  // around the pixels in which a lit and an unlit cell differ
    int tableSize_ = 4;
    int transparent_ = 0;
};

}  // namespace

std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     int intervalMs) {
    if (frames.empty()) return "there are no frames";
    const CellPictures cells(style);
    std::vector<GifColorType> table(static_cast<std::size_t>(cells.tableSize()), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < cells.colours().size(); ++i) {
        const QRgb c = cells.colours()[i];
        table[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                    static_cast<GifByteType>(qBlue(c))};
    }
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(cells.tableSize(), table.data()), GifFreeMapObject);
    if (!map) return "there is not enough memory for the GIF";

    int error = 0;
    GifFileType* raw = EGifOpen(&out, writeToDevice, &error);
    if (!raw) return gifProblem(error);
    auto close = [](GifFileType* gif) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    };
    std::unique_ptr<GifFileType, decltype(close)> gif(raw, close);
    EGifSetGifVersion(gif.get(), true);
    const int side = cells.side();
    if (EGifPutScreenDesc(gif.get(), side, side, map->BitsPerPixel, 0, map.get()) == GIF_ERROR)
        return gifProblem(gif->Error);

    // Loop for ever (the application extension that browsers honour).
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 11, kLoopName) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 3, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
        return gifProblem(gif->Error);

    // Each frame is drawn over the one before; after the first, its transparent pixels keep it.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = std::max(1, (intervalMs + 5) / 10);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType first[4], later[4];
    const auto controlSize = static_cast<int>(EGifGCBToExtension(&control, first));
    control.TransparentColor = cells.transparentIndex();
    EGifGCBToExtension(&control, later);

    std::vector<GifPixelType> line(static_cast<std::size_t>(side));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameBytes* before = i == 0 ? nullptr : &frames[i - 1];
        // An unchanged frame is one transparent pixel.
        const Box box = before == nullptr ? Box{0, 0, side, side}
                                          : cells.changed(*before, frames[i]).value_or(Box{0, 0, 1, 1});
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, controlSize, before ? later : first) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif.get(), box.left, box.top, box.width, box.height, false, nullptr) ==
                GIF_ERROR)
            return gifProblem(gif->Error);
        for (int y = box.top; y < box.top + box.height; ++y) {
            cells.row(frames[i], before, y, box.left, box.width, line.data());
            if (EGifPutLine(gif.get(), line.data(), box.width) == GIF_ERROR) return gifProblem(gif->Error);
        }
    }
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR) return gifProblem(error);
    return {};
}

}  // namespace glint
