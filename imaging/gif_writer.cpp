#include "imaging/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace glint {
namespace {

// Where giflib's output goes: the file, or a frame being tried out in memory.
struct Sink {
    QIODevice* device = nullptr;
    QByteArray* trial = nullptr;
};

int writeToSink(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    const auto* data = reinterpret_cast<const char*>(bytes);
    if (sink->trial == nullptr) return static_cast<int>(sink->device->write(data, count));
    sink->trial->append(data, count);
    return count;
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
        changing_ = right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
        // The smallest table, at least 4 colours (the least code size of GIF's compression is 2
        // bits), with room for a transparent colour that no changing pixel has.
        tableSize_ = 4;
        while (tableSize_ < static_cast<int>(colours_.size())) tableSize_ *= 2;
        transparent_ = 0;
        while (transparent_ < tableSize_ && changing[static_cast<std::size_t>(transparent_)]) ++transparent_;
        if (transparent_ == tableSize_) tableSize_ *= 2;
        changes_.resize(pixels);
        for (std::size_t at = 0; at < pixels; ++at) changes_[at] = litCell_[at] != unlitCell_[at];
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
        return Box{left * size_ + changing_.left, top * size_ + changing_.top,
                   (right - left) * size_ + changing_.width, (bottom - top) * size_ + changing_.height};
    }

    // Row y of the frame from x = left on, `width` pixels. With `before` and `transparent`, a
    // pixel that did not change is transparent, or its own colour where that carries on the run
    // of the pixel before it: either way it stays as it was, and longer runs compress better.
    void row(const FrameBytes& now, const FrameBytes* before, bool transparent, int y, int left, int width,
             GifPixelType* out) const {
        const int r = y / size_, cy = y % size_;
        int last = -1;
        for (int x = left; x < left + width;) {
            const int c = x / size_, cx = x % size_;
            const int run = std::min(size_ - cx, left + width - x);
            const auto k = static_cast<std::size_t>(cellIndex(r, c));
            const auto from = static_cast<std::ptrdiff_t>(cy) * size_ + cx;
            const auto& cell = lit(now, k) ? litCell_ : unlitCell_;
            if (before == nullptr || !transparent) {
                std::copy_n(cell.begin() + from, run, out);
            } else {
                const bool toggled = lit(*before, k) != lit(now, k);
                for (int i = 0; i < run; ++i) {
                    const std::uint8_t colour = cell[static_cast<std::size_t>(from + i)];
                    const bool changed = toggled && changes_[static_cast<std::size_t>(from + i)];
                    out[i] = changed || colour == last ? colour : transparentIndex();
                    last = out[i];
                }
            }
            out += run;
            x += run;
        }
    }

private:
    FramePainter painter_;
    int size_;
    std::vector<QRgb> colours_;
    std::vector<std::uint8_t> litCell_, unlitCell_;
    std::vector<bool> changes_;  // the pixels in which a lit and an unlit cell differ
    Box changing_;               // the rectangle around them
    int tableSize_ = 4;
    int transparent_ = 0;
};

}  // namespace

int gifDelayHundredths(int ms) { return std::max(kMinGifDelayMs / 10, (ms + 5) / 10); }

std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     int intervalMs) {
    return writeGif(out, frames, style, std::vector<int>(frames.size(), intervalMs));
}

std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     const std::vector<int>& delaysMs) {
    if (frames.empty()) return "there are no frames";
    if (delaysMs.size() != frames.size()) return "there is not one delay for each frame";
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
    Sink sink{&out};
    GifFileType* raw = EGifOpen(&sink, writeToSink, &error);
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
    // The graphic control block of a frame: its delay, and whether it has a transparent colour.
    const auto controlFor = [&cells](int delayMs, bool transparent, GifByteType* bytes) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = gifDelayHundredths(delayMs);
        control.TransparentColor = transparent ? cells.transparentIndex() : NO_TRANSPARENT_COLOR;
        return static_cast<int>(EGifGCBToExtension(&control, bytes));
    };
    GifByteType control[4];

    std::vector<GifPixelType> line(static_cast<std::size_t>(side));
    const auto image = [&](std::size_t i, const Box& box, bool transparent) {
        const FrameBytes* before = i == 0 ? nullptr : &frames[i - 1];
        bool ok = EGifPutImageDesc(gif.get(), box.left, box.top, box.width, box.height, false, nullptr) !=
                  GIF_ERROR;
        for (int y = box.top; ok && y < box.top + box.height; ++y) {
            cells.row(frames[i], before, transparent, y, box.left, box.width, line.data());
            ok = EGifPutLine(gif.get(), line.data(), box.width) != GIF_ERROR;
        }
        return ok;
    };
    // A frame after the first is tried both ways: the pixels that did not change transparent
    // (best for round dots on their ground) or all in their colours (often best for square ones,
    // where transparency only breaks up the runs); the smaller goes in.
    std::array<QByteArray, 2> tried;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == 0) {
            const int controlSize = controlFor(delaysMs[0], false, control);
            if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, controlSize, control) == GIF_ERROR ||
                !image(0, Box{0, 0, side, side}, false))
                return gifProblem(gif->Error);
            continue;
        }
        // An unchanged frame is one transparent pixel.
        const Box box = cells.changed(frames[i - 1], frames[i]).value_or(Box{0, 0, 1, 1});
        for (std::size_t way = 0; way < tried.size(); ++way) {
            tried[way].resize(0);
            sink.trial = &tried[way];
            const bool ok = image(i, box, way == 0);
            sink.trial = nullptr;
            if (!ok) return gifProblem(gif->Error);
        }
        const bool transparent = tried[0].size() <= tried[1].size();
        const QByteArray& chosen = tried[transparent ? 0 : 1];
        const int controlSize = controlFor(delaysMs[i], transparent, control);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, controlSize, control) == GIF_ERROR ||
            out.write(chosen) != chosen.size())
            return gifProblem(E_GIF_ERR_WRITE_FAILED);
    }
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR) return gifProblem(error);
    return {};
}

}  // namespace glint
