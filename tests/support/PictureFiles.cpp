#include "PictureFiles.h"

#include <QFile>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
void appendBigEndian16(QByteArray &out, int value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void appendBigEndian32(QByteArray &out, quint32 value)
{
    appendBigEndian16(out, int(value >> 16));
    appendBigEndian16(out, int(value & 0xFFFF));
}

// --- JPEG ------------------------------------------------------------------------------------

// Entropy-coded bits, first bit highest; a byte 0xFF is followed by 0x00, as the format asks.
class JpegBits
{
public:
    void put(quint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            putBit(int((bits >> i) & 1));
    }
    void putZeros(qint64 count)
    {
        while (count > 0 && m_filled != 0) {
            putBit(0);
            --count;
        }
        m_out.append(qsizetype(count / 8), '\0');
        for (qint64 i = 0; i < count % 8; ++i)
            putBit(0);
    }
    // The last byte filled up with one bits.
    QByteArray finish()
    {
        while (m_filled != 0)
            putBit(1);
        return m_out;
    }

private:
    void putBit(int bit)
    {
        m_byte = (m_byte << 1) | quint32(bit);
        if (++m_filled == 8) {
            m_out.append(char(m_byte));
            if (m_byte == 0xFF)
                m_out.append('\0');
            m_byte = 0;
            m_filled = 0;
        }
    }

    QByteArray m_out;
    quint32 m_byte = 0;
    int m_filled = 0;
};

int bitLength(int value)
{
    int bits = 0;
    for (int magnitude = std::abs(value); magnitude; magnitude >>= 1)
        ++bits;
    return bits;
}

void appendSegment(QByteArray &out, quint8 marker, const QByteArray &body)
{
    out.append(char(0xFF));
    out.append(char(marker));
    appendBigEndian16(out, int(body.size()) + 2);
    out.append(body);
}

// --- PNG -------------------------------------------------------------------------------------

// Deflate's bits, first bit lowest; Huffman codes go highest bit first.
class DeflateBits
{
public:
    void put(quint32 value, int count)
    {
        m_bits |= quint64(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void putCode(quint32 code, int length)
    {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    }
    // A symbol of the fixed literal and length code.
    void putSymbol(int symbol)
    {
        if (symbol < 144)
            putCode(quint32(0x30 + symbol), 8);
        else if (symbol < 256)
            putCode(quint32(0x190 + symbol - 144), 9);
        else if (symbol < 280)
            putCode(quint32(symbol - 256), 7);
        else
            putCode(quint32(0xC0 + symbol - 280), 8);
    }
    // A copy of length bytes (3 to 258) from distance 1: the byte before, repeated.
    void putRepeat(int length)
    {
        static const int base[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int i = 28;
        while (base[i] > length)
            --i;
        putSymbol(257 + i);
        put(quint32(length - base[i]), extra[i]);
        putCode(0, 5);   // distance code 0: one byte back
    }
    QByteArray finish()
    {
        if (m_count > 0)
            put(0, 8 - m_count);
        return m_out;
    }

private:
    QByteArray m_out;
    quint64 m_bits = 0;
    int m_count = 0;
};

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    out.append(typed);
    appendBigEndian32(out, crc32(typed));
}
} // namespace

namespace PictureFiles {
QByteArray flatJpeg(const QSize &size, const QColor &colour)
{
    // Every sample of a component is the same, so every 8 x 8 block holds only its mean (the DC
    // coefficient, 8 x (sample - 128) with a quantiser of 1): the first block of a component
    // says it, every later one says "no change, no detail" in two bits.
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    const std::array<double, 3> samples{0.299 * r + 0.587 * g + 0.114 * b,
                                        128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                                        128 + 0.5 * r - 0.418688 * g - 0.081312 * b};
    std::array<int, 3> dc{};
    for (int i = 0; i < 3; ++i)
        dc[i] = 8 * (std::clamp(int(std::lround(samples[i])), 0, 255) - 128);

    // The DC code: category 0 is "0", each other category used is "10", "110", ...
    QList<int> categories{0};
    for (const int value : dc)
        if (!categories.contains(bitLength(value)))
            categories.append(bitLength(value));

    QByteArray out("\xFF\xD8", 2);
    appendSegment(out, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame("\x08", 1);
    appendBigEndian16(frame, size.height());
    appendBigEndian16(frame, size.width());
    frame.append(QByteArray("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10));
    appendSegment(out, 0xC0, frame);
    QByteArray tables(1, '\x00');
    for (int length = 1; length <= 16; ++length)
        tables.append(char(length <= categories.size() ? 1 : 0));
    for (const int category : std::as_const(categories))
        tables.append(char(category));
    tables.append('\x10');   // the AC code: "0" is the end of the block
    tables.append('\x01');
    tables.append(QByteArray(15, '\0'));
    tables.append('\0');
    appendSegment(out, 0xC4, tables);
    appendSegment(out, 0xDA, QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));

    JpegBits bits;
    for (const int value : dc) {
        const int category = bitLength(value);
        const int index = int(categories.indexOf(category));
        bits.put((1u << (index + 1)) - 2, index + 1);
        if (category > 0)
            bits.put(quint32(value >= 0 ? value : value + (1 << category) - 1), category);
        bits.put(0, 1);
    }
    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    bits.putZeros((blocks - 1) * 6);
    out.append(bits.finish());
    out.append("\xFF\xD9", 2);
    return out;
}

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    appendBigEndian16(exif, orientation);
    exif.append(QByteArray(6, '\0'));   // the value's padding, then no further directory
    QByteArray segment;
    appendSegment(segment, 0xE1, exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray flatPng(const QSize &size, const QColor &colour)
{
    // Each row is filtered by "Sub" (each byte less the one a pixel before), so a flat row is
    // its first pixel and then zeros, which deflate says as a zero repeated.
    DeflateBits deflate;
    deflate.put(1, 1);   // the last block
    deflate.put(1, 2);   // of the fixed codes
    const quint8 row[] = {1, quint8(colour.red()), quint8(colour.green()), quint8(colour.blue())};
    const qint64 zeros = qint64(size.width() - 1) * 3;
    quint64 a = 1, b = 0;
    constexpr quint64 Modulus = 65521;
    for (int y = 0; y < size.height(); ++y) {
        for (const quint8 byte : row) {
            deflate.putSymbol(byte);
            a = (a + byte) % Modulus;
            b = (b + a) % Modulus;
        }
        qint64 left = zeros;
        if (left > 0) {
            deflate.putSymbol(0);
            --left;
        }
        while (left >= 3) {
            int length = int(std::min<qint64>(left, 258));
            if (left - length > 0 && left - length < 3)
                length -= 3;
            deflate.putRepeat(length);
            left -= length;
        }
        for (; left > 0; --left)
            deflate.putSymbol(0);
        b = (b + quint64(zeros) % Modulus * a) % Modulus;
    }
    deflate.putSymbol(256);

    QByteArray stream("\x78\x01", 2);
    stream.append(deflate.finish());
    appendBigEndian32(stream, quint32((b << 16) | a));

    QByteArray header;
    appendBigEndian32(header, quint32(size.width()));
    appendBigEndian32(header, quint32(size.height()));
    header.append(QByteArray("\x08\x02\x00\x00\x00", 5));
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", stream);
    appendChunk(out, "IEND", QByteArray());
    return out;
}

bool save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool nearColour(const QColor &shown, const QColor &made)
{
    return qAbs(shown.red() - made.red()) <= 12 && qAbs(shown.green() - made.green()) <= 12
        && qAbs(shown.blue() - made.blue()) <= 12;
}
} // namespace PictureFiles
