#include "imaging/gif_scan.h"

namespace glint {
namespace {

class Walker {
public:
    explicit Walker(const QByteArray& bytes) : data_(bytes) {}
    bool has(qsizetype n) const { return pos_ + n <= data_.size(); }
    int byte(qsizetype at) const { return static_cast<unsigned char>(data_[pos_ + at]); }
    void skip(qsizetype n) { pos_ += n; }
    // A colour table of 2^(flags & 7 + 1) entries follows when bit 7 of flags is set.
    bool skipColourTable(int flags) {
        if ((flags & 0x80) == 0) return true;
        const qsizetype size = qsizetype{3} << ((flags & 7) + 1);
        if (!has(size)) return false;
        skip(size);
        return true;
    }
    // Data sub-blocks, each a length byte and that many bytes, up to a length of 0.
    bool skipSubBlocks() {
        for (;;) {
            if (!has(1)) return false;
            const int length = byte(0);
            if (!has(1 + length)) return false;
            skip(1 + length);
            if (length == 0) return true;
        }
    }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

}  // namespace

GifScan scanGif(const QByteArray& bytes) {
    GifScan scan;
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")) return scan;
    scan.isGif = true;
    Walker w(bytes);
    w.skip(6);
    const char* cut = "it is cut short";
    if (!w.has(7)) {
        scan.problem = cut;
        return scan;
    }
    scan.width = w.byte(0) | w.byte(1) << 8;
    scan.height = w.byte(2) | w.byte(3) << 8;
    const int flags = w.byte(4);
    w.skip(7);
    if (!w.skipColourTable(flags)) {
        scan.problem = cut;
        return scan;
    }
    int delay = 0;  // of the frame that comes next
    for (;;) {
        if (!w.has(1)) {
            scan.problem = cut;
            return scan;
        }
        const int block = w.byte(0);
        if (block == 0x3B) return scan;  // trailer: whole
        if (block == 0x21) {             // extension: label, then sub-blocks
            if (!w.has(2)) break;
            // A graphic control block: 4 bytes, the delay in hundredths of a second in the middle two.
            if (w.byte(1) == 0xF9 && w.has(6) && w.byte(2) == 4) delay = (w.byte(4) | w.byte(5) << 8) * 10;
            w.skip(2);
            if (!w.skipSubBlocks()) break;
        } else if (block == 0x2C) {  // image: descriptor, colour table, LZW code size, sub-blocks
            if (!w.has(10)) break;
            const int imageFlags = w.byte(9);
            w.skip(10);
            if (!w.skipColourTable(imageFlags) || !w.has(1)) break;
            w.skip(1);
            if (!w.skipSubBlocks()) break;
            ++scan.frames;
            if (scan.delaysMs.size() < kMaxScannedDelays) scan.delaysMs.push_back(delay);
            delay = 0;
        } else {
            scan.problem = "it holds an unknown block";
            return scan;
        }
    }
    scan.problem = cut;
    return scan;
}

}  // namespace glint
