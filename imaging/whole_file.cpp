#include "imaging/whole_file.h"

#include <QtEndian>
#include <cstdlib>

namespace glint {
namespace {

// A JPEG ends its last scan (marker FF DA) with the end-of-image marker FF D9. Data that some
// cameras append after it does not matter; a thumbnail inside the header comes before the scan.
bool jpegCutShort(const QByteArray& bytes) {
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype lastEnd = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    return lastScan < 0 || lastEnd < lastScan;
}

// An uncompressed BMP holds its rows, each padded to 4 bytes, from the pixel data offset on.
bool bmpCutShort(const QByteArray& bytes) {
    if (bytes.size() < 34) return true;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 offset = qFromLittleEndian<quint32>(p + 10);
    const qint64 headerSize = qFromLittleEndian<quint32>(p + 14);
    if (headerSize < 40) return false;  // the old 12-byte header: left to the reader
    const qint64 width = qFromLittleEndian<qint32>(p + 18);
    const qint64 height = std::llabs(qFromLittleEndian<qint32>(p + 22));
    const qint64 bitsPerPixel = qFromLittleEndian<quint16>(p + 28);
    const quint32 compression = qFromLittleEndian<quint32>(p + 30);
    if (compression != 0 && compression != 3) return false;  // run-length coded: the reader checks
    if (width <= 0 || bitsPerPixel == 0) return false;       // not a picture: left to the reader
    // width < 2^31 and bitsPerPixel < 2^16, so a row's size fits; the whole size may not, and a
    // size past what the file holds is cut short however large it is.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 room = bytes.size() - offset;
    return room < 0 || height > room / rowBytes;
}

// A PNG is its signature and chunks (length, type, data, CRC) up to IEND. The PNG reader takes a
// chunk's length on trust and allocates it whole: a 150-byte file claiming a 1.8 GB text chunk
// cost 1.8 GB. A chunk that claims more than the file still holds is a cut (or forged) file.
bool pngCutShort(const QByteArray& bytes) {
    constexpr qsizetype kSignature = 8;
    constexpr qsizetype kFrame = 12;  // length, type and CRC around a chunk's data
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype at = kSignature;
    while (at + kFrame <= bytes.size()) {
        const qint64 length = qFromBigEndian<quint32>(p + at);
        if (length > bytes.size() - at - kFrame) return true;
        if (QByteArrayView(bytes.constData() + at + 4, 4) == "IEND") return false;
        at += kFrame + length;
    }
    return true;  // no IEND
}

}  // namespace

bool looksCutShort(const QByteArray& bytes, const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") return jpegCutShort(bytes);
    if (format == "bmp") return bmpCutShort(bytes);
    if (format == "png") return pngCutShort(bytes);
    return false;
}

}  // namespace glint
