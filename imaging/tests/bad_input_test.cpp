// Pictures that cannot or must not be imported give a clear message and no frames.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QtEndian>
#include <cstring>

#include "imaging/gif_writer.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"
#include "imaging_fixture.h"

namespace glint {
namespace {

using imagingtest::sampleFrames;
using imagingtest::writeBytes;

// Bitwise CRC-32 in the reflected form that PNG chunks use: start from all ones, XOR in each byte
// and shift eight times, then invert at the end. `0u - (crc & 1u)` is all ones when the low bit is
// 1 and zero otherwise, so the polynomial is XORed in only in that case, without a branch.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: a big-endian length that counts the data only, then the type and data,
// then the CRC of type and data together. An empty `data` gives a chunk of 4 + 4 + 0 + 4 = 12
// bytes.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type) + data;
    QByteArray out(4, 0);
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    out += body;
    QByteArray crc(4, 0);
    qToBigEndian<quint32>(crc32(body), crc.data());
    return out + crc;
}

// The start of a PNG of width x height, RGBA: enough for a reader to learn its size.
QByteArray pngHeader(quint32 width, quint32 height) {
    QByteArray ihdr(13, 0);
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 6;  // RGBA
    // Signature, then IHDR, a short IDAT and IEND, each chunk carrying a correct CRC, so the chunk
    // structure itself is well formed.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

// A 16 x 16 PNG with a text chunk that claims 1.8 GB: the PNG reader would allocate all of it.
QByteArray pngClaimingAHugeChunk() {
    QByteArray png = pngHeader(16, 16);
    // The offset of IDAT's length field, four bytes before its type. The false tEXt chunk goes in
    // front of it, after an intact IHDR. Its eight bytes are a length far beyond the ten bytes of
    // text that follow, then the type, with no CRC, so a reader that trusts the length runs past
    // the end of the data.
    const qsizetype idat = png.indexOf("IDAT") - 4;
    QByteArray huge(8, 0);
    qToBigEndian<quint32>(0x706E6726, huge.data());
    std::memcpy(huge.data() + 4, "tEXt", 4);
    return png.left(idat) + huge + QByteArray("glintboard", 10) + png.mid(idat);
}

// A GIF whose screen is width x height holding one frame of one pixel.
QByteArray gifWithScreen(quint16 width, quint16 height) {
    // The logical screen size follows the six-byte signature, little-endian. The single frame
    // stays 1 x 1, so only the screen claims the large size.
    QByteArray gif("GIF89a");
    QByteArray size(4, 0);
    qToLittleEndian<quint16>(width, size.data());
    qToLittleEndian<quint16>(height, size.data() + 2);
    gif += size;
    gif += QByteArray(
        "\x80\x00\x00"
        "\x00\x00\x00\xff\xff\xff",
        9);                                                             // 2-colour table
    gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);  // 1 x 1 image
    gif += QByteArray("\x02\x02\x44\x01\x00\x3b", 6);                   // its data, trailer
    return gif;
}

// Exports `frames` sample frames in this format with otherwise default options and fails the test
// on any export problem. The file's bytes are read before the temporary folder is removed.
QByteArray exported(ExportFormat format, int frames) {
    QTemporaryDir dir;
    ExportOptions options;
    options.format = format;
    const QString path = dir.filePath("x");
    EXPECT_EQ(exportFrames(path, sampleFrames(frames), options), "");
    return imagingtest::fileBytes(path);
}

// Encodes one sample frame in memory with Qt's writer for `format`. The palette picture is made
// 32-bit first, so every writer is given the same truecolour input.
QByteArray encoded(const char* format) {
    QImage image = renderFrame(sampleFrames(1).front(), LedStyle{}).convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// Each frame lights cell i % kCells, so neighbouring frames always differ. Dot size 1 keeps each
// frame kSide pixels square.
QByteArray manyFrameGif(int frames) {
    std::vector<FrameBytes> list(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < list.size(); ++i) list[i][i % kCells] = 1;
    LedStyle style;
    style.dotSize = 1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(writeGif(buffer, list, style, 100), "");
    return bytes;
}

// A 32 x 16 black picture whose PNG text claims the given layout. For "3", "2": three frames in
// two columns need two rows of square cells, but a picture twice as wide as it is tall holds only
// one row of two.
QByteArray sheetClaiming(const char* frames, const char* columns) {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setText(kSheetFramesKey, frames);
    image.setText(kSheetColumnsKey, columns);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// An uncompressed BMP whose header declares width x height pixels of 32 bits, with 16 bytes of
// them.
QByteArray bmpDeclaring(qint32 width, qint32 height) {
    // 54 bytes of file and information header, then 16 bytes of pixels: four 32-bit pixels, far
    // fewer than any large declared size needs.
    QByteArray bmp(54 + 16, 0);
    auto* p = reinterpret_cast<uchar*>(bmp.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(bmp.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);  // where the pixels start
    qToLittleEndian<quint32>(40, p + 14);  // the header's size
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);   // planes
    qToLittleEndian<quint16>(32, p + 28);  // bits per pixel
    return bmp;
}

TEST(ImportBadInput, ClearMessageAndNoFrames) {
    const QByteArray png = exported(ExportFormat::PngSheet, 4);
    const QByteArray gif = exported(ExportFormat::Gif, 4);
    const QByteArray jpeg = encoded("jpeg");
    const QByteArray bmp = encoded("bmp");
    struct Case {
        const char* name;
        QByteArray bytes;  // written to the file; none: the path is a folder
        std::string message;
    } cases[] = {
        {"text, not a picture", "just some text\n",
         "it is not a picture that can be read (PNG, GIF, BMP or JPEG)"},
        {"empty file", "", "it is not a picture that can be read (PNG, GIF, BMP or JPEG)"},
        {"truncated PNG", png.left(png.size() / 2), "it is cut short"},
        {"PNG whose chunk claims 1.8 GB", pngClaimingAHugeChunk(), "it is cut short"},
        {"truncated JPEG", jpeg.left(jpeg.size() / 2), "it is cut short"},
        {"truncated BMP", bmp.left(bmp.size() / 2), "it is cut short"},
        {"truncated GIF", gif.left(gif.size() / 2), "it is cut short"},
        {"PNG of 20,000 x 20,000", pngHeader(20000, 20000), "it is too large (20000 x 20000 pixels)"},
        {"GIF screen of 20,000 x 20,000", gifWithScreen(20000, 20000),
         "it is too large (20000 x 20000 pixels)"},
        {"GIF of 100,000 frames", manyFrameGif(100000), "it has more than 10000 frames"},
        {"sheet whose layout does not fit", sheetClaiming("3", "2"),
         "its sprite sheet layout does not match its size"},
        // Both once reached signed overflow in the checks themselves.
        {"sheet claiming 2^63 - 1 columns", sheetClaiming("3", "9223372036854775807"),
         "its sprite sheet layout does not match its size"},
        {"sheet claiming -2^63 frames", sheetClaiming("-9223372036854775808", "1"),
         "its sprite sheet layout does not match its size"},
        {"BMP declaring 2^31 - 1 pixels each way", bmpDeclaring(0x7FFFFFFF, 0x7FFFFFFF), "it is cut short"},
    };
    // Every case writes to the same path, so each one replaces the file left by the case before.
    // Messages are compared as prefixes because the reader may add detail after them, and the full
    // problem is printed on failure.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath("in");
        writeBytes(path, c.bytes);
        const ImportedFrames result = importImageFile(path, {});
        EXPECT_EQ(result.problem.substr(0, c.message.size()), c.message) << c.name << ": " << result.problem;
        EXPECT_TRUE(result.frames.empty()) << c.name;
    }
    // A missing path and a folder named like a PNG are each reported as such, not as an unreadable
    // picture.
    EXPECT_EQ(importImageFile(dir.filePath("missing.png"), {}).problem, "it does not exist");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    EXPECT_EQ(importImageFile(dir.filePath("folder.png"), {}).problem, "it is not a regular file");
}

// The limit counts frames inclusively: five frames pass a limit of five, while a limit of four
// rejects them, with that limit in the message.
TEST(ImportBadInput, FrameLimitCountsExactly) {
    QTemporaryDir dir;
    writeBytes(dir.filePath("g.gif"), manyFrameGif(5));
    ImportLimits limits;
    limits.maxFrames = 5;
    EXPECT_EQ(importImageFile(dir.filePath("g.gif"), {}, limits).frames.size(), 5u);
    limits.maxFrames = 4;
    EXPECT_EQ(importImageFile(dir.filePath("g.gif"), {}, limits).problem, "it has more than 4 frames");
}

}  // namespace
}  // namespace glint
