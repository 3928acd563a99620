// Reads the committed pictures back and checks their formats, colours and layout.

#include "../tools/icowriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// Joins the name onto ZENDARIC_ASSETS_DIR, where the committed pictures lie.
QString assetPath(const QString &name) {
    return QDir(QStringLiteral(ZENDARIC_ASSETS_DIR)).filePath(name);
}

// Returns an empty array when the file cannot be opened, so callers test for emptiness.
QByteArray readAsset(const QString &name) {
    QFile f(assetPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Decoded and converted to RGB32, so every pixel has alpha 0xFF and compares with qRgb values; a
// file that fails to read gives a null image.
QImage loadAsset(const QString &name) {
    QImageReader reader(assetPath(name));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Reads a little-endian 16-bit field at byte offset `at`; the caller keeps at + 2 within the
// array.
quint16 u16(const QByteArray &b, int at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData()) + at);
}

// Reads a little-endian 32-bit field at byte offset `at`; the caller keeps at + 4 within the
// array.
quint32 u32(const QByteArray &b, int at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()) + at);
}

// Lightness from 0 to 255 with the weights 0.299, 0.587 and 0.114 in thousandths; white gives (299
// + 587 + 114) * 255 / 1000 = 255, black gives 0.
int luma(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

// The largest difference of any one channel, so a tolerance bounds red, green and blue each.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The colour as #rrggbb, for failure messages.
QString rgbText(QRgb c) { return QColor(c).name(); }

// ---------------------------------------------------------------------------------------------
// The key faces, as the window shows them

constexpr int kFaceW = 46;
// The key faces are 46 by 26 pixels; kSignArea's corners are inclusive, columns 6 to 39 and rows 6
// to 20.
constexpr int kFaceH = 26;
// Every sign stays inside this area, so centring the picture on its smaller button keeps it whole.
const QRect kSignArea(QPoint(6, 6), QPoint(39, 20));

// One key face: its file, the words used in test row names, and the expected bounds of its light
// strokes.
struct FaceSign {
    const char *file;
    const char *shows;
    // Inclusive corners; faceSignBox allows each edge to differ by 2 pixels, and faceFaceColour
    // keeps clear of it.
    QRect box; // where the sign's light strokes lie
};

// The 24 faces, one per sign; facesAllDiffer requires 24 distinct files.
const FaceSign kFaces[] = {
    {"key-0.jpg", "digit 0", QRect(QPoint(18, 7), QPoint(25, 17))},
    {"key-1.jpg", "digit 1", QRect(QPoint(19, 7), QPoint(23, 17))},
    {"key-2.jpg", "digit 2", QRect(QPoint(18, 7), QPoint(25, 17))},
    {"key-3.jpg", "digit 3", QRect(QPoint(19, 7), QPoint(25, 17))},
    {"key-4.jpg", "digit 4", QRect(QPoint(18, 7), QPoint(26, 17))},
    {"key-5.jpg", "digit 5", QRect(QPoint(19, 7), QPoint(25, 17))},
    {"key-6.jpg", "digit 6", QRect(QPoint(18, 7), QPoint(25, 17))},
    {"key-7.jpg", "digit 7", QRect(QPoint(19, 7), QPoint(25, 17))},
    {"key-8.jpg", "digit 8", QRect(QPoint(18, 7), QPoint(25, 17))},
    {"key-9.jpg", "digit 9", QRect(QPoint(18, 7), QPoint(25, 17))},
    {"key-equals.jpg", "equals sign", QRect(QPoint(18, 10), QPoint(26, 14))},
    {"key-plus.jpg", "plus sign", QRect(QPoint(18, 8), QPoint(26, 16))},
    {"key-minus.jpg", "minus sign", QRect(QPoint(20, 13), QPoint(24, 14))},
    {"key-times.jpg", "multiplication sign", QRect(QPoint(19, 9), QPoint(25, 15))},
    {"key-divide.jpg", "division sign", QRect(QPoint(18, 8), QPoint(26, 16))},
    {"key-point.jpg", "comma-shaped point", QRect(QPoint(21, 15), QPoint(23, 20))},
    {"key-root.jpg", "the word root", QRect(QPoint(10, 6), QPoint(35, 18))},
    {"key-root2.jpg", "root with Arabic-Indic two", QRect(QPoint(8, 6), QPoint(38, 18))},
    {"key-root3.jpg", "root with Arabic-Indic three", QRect(QPoint(6, 6), QPoint(38, 18))},
    {"key-reset.jpg", "the word again", QRect(QPoint(10, 7), QPoint(34, 15))},
    {"key-power.jpg", "the word the exponent", QRect(QPoint(11, 6), QPoint(33, 18))},
    {"key-cube.jpg", "the word cubing", QRect(QPoint(6, 7), QPoint(39, 18))},
    {"key-square.jpg", "the word squaring", QRect(QPoint(7, 7), QPoint(38, 20))},
    {"key-pi.jpg", "the word the pi", QRect(QPoint(11, 7), QPoint(33, 20))},
};

// On the square- and cube-root keys the word begins here; the digit stands left of it.
constexpr int kRootWordFrom = 15;

// Near-white sign strokes against the tile. From column and row 6 inwards the tile itself stays
// well below this.
constexpr int kLightLuma = 185;

// A pixel counts as part of a sign when its lightness exceeds kLightLuma.
bool isLight(const QImage &img, int x, int y) { return luma(img.pixel(x, y)) > kLightLuma; }

// The bounding box of all light pixels from column and row 6 to the far edges, not just up to the
// sign area's end, so a stray stroke outside the area widens the box and fails faceSignBox. It is
// empty when no pixel is light.
QRect lightBox(const QImage &img) {
    QRect box;
    for (int y = 6; y < kFaceH; ++y)
        for (int x = 6; x < kFaceW; ++x)
            if (isLight(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Shared data for the four per-face tests: one row per face, such as "key-0.jpg shows the digit
// 0", with its file and expected box.
void addFaceRows() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("box");
    for (const FaceSign &f : kFaces)
        QTest::newRow(qPrintable(QStringLiteral("%1 shows the %2").arg(f.file, f.shows)))
            << QString::fromLatin1(f.file) << f.box;
}

// What walkJpeg finds before the first scan; every field other than complete may be partial when
// complete is false.
struct JpegFrame {
    bool jfif = false;
    bool baseline = false;
    bool otherFrame = false;
    int precision = 0;
    int width = 0;
    int height = 0;
    // One entry per frame component, the byte holding its horizontal sampling factor in the high
    // nibble and its vertical one in the low nibble.
    QList<int> sampling; // per component, 0xHV
    int quantTables = 0;
    // Starts true and stays true only while every entry of every quantisation table is 1.
    bool quantAllOne = true;
    bool complete = false;
};

// Walks the markers up to the first scan.
JpegFrame walkJpeg(const QByteArray &b) {
    JpegFrame f;
    // Returns -1 past the end, so reading beyond a short file never indexes out of range.
    auto byte = [&](int at) { return at < b.size() ? int(uchar(b[at])) : -1; };
    // A JPEG starts with the start-of-image marker FF D8; anything else returns an empty result.
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return f;
    int at = 2;
    // Each segment needs at least a marker and its length, 4 bytes.
    while (at + 4 <= b.size()) {
        // Each segment must begin with FF; fill bytes or data between segments end the walk.
        if (byte(at) != 0xFF)
            return f;
        const int marker = byte(at + 1);
        // The big-endian length counts its own two bytes but not the marker, so a segment at
        // offset 2 with length 16 ends at 2 + 2 + 16 = 20.
        const int length = byte(at + 2) << 8 | byte(at + 3);
        const int body = at + 4;
        const int end = at + 2 + length;
        // A length under 2 cannot hold even itself, and an end beyond the file means it is cut
        // short.
        if (length < 2 || end > b.size())
            return f;
        // APP0 with the null-terminated JFIF identifier.
        if (marker == 0xE0 && b.mid(body, 5) == QByteArray("JFIF\0", 5))
            f.jfif = true;
        // A DQT segment may hold several tables, one after another, until the segment ends.
        if (marker == 0xDB) {
            for (int p = body; p < end;) {
                // The high nibble of the table's first byte gives its precision; any nonzero value
                // is read as 16-bit entries.
                const bool sixteenBits = byte(p) >> 4;
                const int entries = 64;
                for (int i = 0; i < entries; ++i) {
                    const int v = sixteenBits ? (byte(p + 1 + 2 * i) << 8 | byte(p + 2 + 2 * i))
                                              : byte(p + 1 + i);
                    f.quantAllOne = f.quantAllOne && v == 1;
                }
                // One table takes 65 bytes in 8 bits, or 129 in 16 bits.
                p += 1 + entries * (sixteenBits ? 2 : 1);
                ++f.quantTables;
            }
        }
        // SOF0, a baseline frame: the precision, then the height before the width, then the
        // component count and 3 bytes per component (id, sampling, table); the +1 picks the
        // sampling byte.
        if (marker == 0xC0) {
            f.baseline = true;
            f.precision = byte(body);
            f.height = byte(body + 1) << 8 | byte(body + 2);
            f.width = byte(body + 3) << 8 | byte(body + 4);
            for (int c = 0; c < byte(body + 5); ++c)
                f.sampling << byte(body + 6 + 3 * c + 1);
        } else if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                   marker != 0xCC) {
            f.otherFrame = true;
        }
        // Start of scan: coded data follows, so the walk ends with the headers complete.
        if (marker == 0xDA) {
            f.complete = true;
            return f;
        }
        at = end;
    }
    // The bytes ran out before any scan.
    return f;
}

// ---------------------------------------------------------------------------------------------
// The skin

constexpr int kSkinW = 316;
// The skin is 316 by 512 pixels, stored bottom-up.
constexpr int kSkinH = 512;
// The title's inclusive bounds, which skinHoldsOnlyTheTitle and skinTitle both use.
const QRect kTitle(QPoint(63, 42), QPoint(239, 68));

// The bounding box of pure black pixels in columns x0 to x1, over rows 20 to 490, the rows inside
// the frame; it is empty when there are none.
QRect blackBox(const QImage &img, int x0, int x1) {
    QRect box;
    for (int y = 20; y < kSkinH - 21; ++y)
        for (int x = x0; x <= x1; ++x)
            if (img.pixel(x, y) == qRgb(0, 0, 0))
                box |= QRect(x, y, 1, 1);
    return box;
}

// True when each of the four edges lies within slack pixels of the wanted one.
bool within(const QRect &got, const QRect &want, int slack) {
    return std::abs(got.left() - want.left()) <= slack &&
           std::abs(got.right() - want.right()) <= slack &&
           std::abs(got.top() - want.top()) <= slack &&
           std::abs(got.bottom() - want.bottom()) <= slack;
}

QString rectText(const QRect &r) {
    return QStringLiteral("columns %1..%2, rows %3..%4")
        .arg(r.left())
        .arg(r.right())
        .arg(r.top())
        .arg(r.bottom());
}

// ---------------------------------------------------------------------------------------------
// The icon

const QRgb kIconColours[] = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
                             qRgb(0xFF, 0xFF, 0xFF)};

// The 16-colour palette of Windows, index by index.
const QRgb kWindowsPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Decodes ICO bytes from memory with Qt's "ico" reader, stopping at the first image it cannot
// reach; ARGB32 keeps the alpha visible for the opacity checks. Bytes it cannot read as an icon
// give an empty list.
QList<QImage> readIcon(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        images << reader.read().convertToFormat(QImage::Format_ARGB32);
    }
    return images;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void skinHeader();
    void skinFrame_data();
    void skinFrame();
    void skinDarkEdges();
    void skinGradient_data();
    void skinGradient();
    void skinHoldsOnlyTheTitle();
    void skinTitle();

    void faceFormat_data();
    void faceFormat();
    void faceTile_data();
    void faceTile();
    void faceSignBox_data();
    void faceSignBox();
    void faceSignStrokes_data();
    void faceSignStrokes();
    void faceFaceColour_data();
    void faceFaceColour();
    void facesAllDiffer();
    void rootWordShared();
    void rootDigitsReadApart();
    void digitOneShape();

    void iconFile();
    void iconImages();
    void iconPngsMatch();
    void iconLarge_data();
    void iconLarge();

    void icoWriterRoundTrip_data();
    void icoWriterRoundTrip();
    void icoWriterRejects_data();
    void icoWriterRejects();
};

// 485430 bytes: 54 bytes of headers plus 512 rows of 316 * 3 = 948 bytes, which is a multiple of 4
// and so unpadded: 54 + 948 * 512 = 485430.
void TestPictures::skinHeader() {
    const QByteArray b = readAsset(QStringLiteral("skin.bmp"));
    QCOMPARE(b.size(), 485430);
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(u32(b, 2), 485430u);
    // 54 is the 14-byte file header plus the 40-byte info header.
    QCOMPARE(u32(b, 10), 54u); // no colour table between headers and pixels
    QCOMPARE(u32(b, 14), 40u);
    QCOMPARE(qint32(u32(b, 18)), kSkinW);
    QCOMPARE(qint32(u32(b, 22)), kSkinH); // positive: rows bottom-up
    // One plane, 24 bits per pixel.
    QCOMPARE(u16(b, 26), quint16(1));
    QCOMPARE(u16(b, 28), quint16(24));
    QCOMPARE(u32(b, 30), 0u); // BI_RGB
    QCOMPARE(u32(b, 46), 0u); // no palette entries

    // Row 0 of the picture is stored last: its top edge is the nearly black line.
    const int lastRow = 54 + (kSkinH - 1) * kSkinW * 3;
    // Pixel bytes are stored blue, green, red, so they are read in reverse to build the colour of
    // column 158.
    QCOMPARE(qRgb(uchar(b[lastRow + 3 * 158 + 2]), uchar(b[lastRow + 3 * 158 + 1]),
                  uchar(b[lastRow + 3 * 158])),
             qRgb(0x0F, 0x11, 0x10));

    // Qt must also decode the file at its full size.
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    QCOMPARE(img.size(), QSize(kSkinW, kSkinH));
}

void TestPictures::skinFrame_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("tolerance");
    const struct {
        const char *name;
        int x, y;
        QRgb colour;
        int tolerance;
    } rows[] = {
        {"top row 0 is nearly black", 158, 0, 0x0F1110, 0},
        {"top row 1 is dark grey", 158, 1, 0x4C504F, 0},
        {"top row 2 is light grey", 158, 2, 0xBFC5C5, 0},
        {"top row 3 is nearly white", 158, 3, 0xF0FAFB, 0},
        {"top fade at row 8", 158, 8, 0x9DCFCE, 2},
        {"top fade at row 12", 158, 12, 0x66B4B6, 2},
        {"top fade at row 16", 158, 16, 0x2E9A9C, 2},
        {"top fade at row 19", 158, 19, 0x0B8181, 2},
        {"top lines run to the left edge's diagonal", 30, 1, 0x4C504F, 0},
        {"left column 0 is dark grey", 0, 256, 0x3A3F43, 0},
        {"left column 1 is nearly white", 1, 256, 0xEBF6FA, 0},
        {"left fade at column 4", 4, 256, 0xA4D3D9, 4},
        {"left fade at column 8", 8, 256, 0x46A6B4, 4},
        {"left fade ends in the body at column 11", 11, 256, 0x2596A6, 2},
        {"right column 315 is black", 315, 256, 0x000000, 2},
        {"bottom row 511 is black", 158, 511, 0x000000, 2},
        {"top-right: the light top meets the dark edge on the diagonal", 312, 3, 0xF0FAFB, 0},
        {"top-right: past the diagonal the dark edge", 315, 3, 0x000000, 2},
        {"bottom-left: the light column 1 meets the dark bottom on the diagonal", 1, 509, 0xEBF6FA,
         0},
        {"bottom-left: past the diagonal the dark bottom", 3, 510, 0x000000, 24},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QPoint(r.x, r.y) << QRgb(r.colour | 0xFF000000u) << r.tolerance;
}

// The tolerance lets the fading rows vary slightly; the solid lines must match exactly.
void TestPictures::skinFrame() {
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    QFETCH(int, tolerance);
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    const QRgb got = img.pixel(at);
    QVERIFY2(distance(got, colour) <= tolerance,
             qPrintable(QStringLiteral("%1 is %2").arg(rgbText(colour), rgbText(got))));
}

void TestPictures::skinDarkEdges() {
    // The right and bottom edges darken evenly, every step darker, down to black.
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    for (int y : {100, 256, 400}) {
        // Columns 305 to 315 at three rows, each pixel strictly darker than its left neighbour.
        for (int x = 305; x + 1 < kSkinW; ++x)
            QVERIFY2(luma(img.pixel(x + 1, y)) < luma(img.pixel(x, y)),
                     qPrintable(QStringLiteral("right edge at %1,%2").arg(x).arg(y)));
    }
    for (int x : {30, 158, 290}) {
        // Rows 490 to 511 at three columns, each pixel strictly darker than the one above.
        for (int y = 490; y + 1 < kSkinH; ++y)
            QVERIFY2(luma(img.pixel(x, y + 1)) < luma(img.pixel(x, y)),
                     qPrintable(QStringLiteral("bottom edge at %1,%2").arg(x).arg(y)));
    }
    // The hidden rows 509 to 511 are the darkest of all.
    QVERIFY(luma(img.pixel(158, 509)) * 5 < luma(img.pixel(158, 490)));
}

void TestPictures::skinGradient_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("row 24 is dark teal") << 24 << qRgb(0x03, 0x83, 0x84);
    QTest::newRow("row 128") << 128 << qRgb(0x12, 0x8D, 0x95);
    QTest::newRow("row 256") << 256 << qRgb(0x25, 0x96, 0xA6);
    QTest::newRow("row 384") << 384 << qRgb(0x37, 0xA4, 0xB9);
    QTest::newRow("row 486 is light sky blue") << 486 << qRgb(0x45, 0xAE, 0xCE);
}

void TestPictures::skinGradient() {
    QFETCH(int, row);
    QFETCH(QRgb, colour);
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    // Columns 11 to 305, between the left fade and the dark right edge, within 1 of the row's
    // colour.
    for (int x = 11; x < 306; ++x)
        QVERIFY2(distance(img.pixel(x, row), colour) <= 1,
                 qPrintable(QStringLiteral("column %1 is %2, not %3")
                                .arg(x)
                                .arg(rgbText(img.pixel(x, row)), rgbText(colour))));
}

void TestPictures::skinHoldsOnlyTheTitle() {
    // Inside the frame every row is one colour, apart from the title's black.
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    for (int y = 20; y < kSkinH - 21; ++y) {
        // The row's colour is taken at column 11, and columns 11 to 305 of rows 20 to 490 must
        // match it.
        const QRgb rowColour = img.pixel(11, y);
        for (int x = 11; x < kSkinW - 10; ++x) {
            const QRgb c = img.pixel(x, y);
            if (c == rowColour)
                continue;
            // Any other colour is allowed only as pure black inside kTitle.
            QVERIFY2(kTitle.contains(x, y) && c == qRgb(0, 0, 0),
                     qPrintable(QStringLiteral("stray %1 at %2,%3").arg(rgbText(c)).arg(x).arg(y)));
        }
    }
}

void TestPictures::skinTitle() {
    const QImage img = loadAsset(QStringLiteral("skin.bmp"));
    // All the black inside the frame must lie within kTitle and fill it to within 2 pixels on each
    // side.
    const QRect all = blackBox(img, 11, kSkinW - 11);
    QVERIFY2(kTitle.contains(all) && within(all, kTitle, 2), qPrintable(rectText(all)));

    // Arabic reads from the right: the Arabic word on the right, the product word on its left,
    // with free columns between.
    const QRect arabic = blackBox(img, 170, kSkinW - 11);
    const QRect latin = blackBox(img, 11, 169);
    QVERIFY2(within(arabic, QRect(QPoint(175, 42), QPoint(239, 68)), 2),
             qPrintable(rectText(arabic)));
    // Only the left and right edges are compared, by flattening both boxes to one row: QRect(63,
    // 0, 103, 1) spans columns 63 to 165.
    QVERIFY2(within(QRect(latin.left(), 0, latin.width(), 1), QRect(63, 0, 103, 1), 2),
             qPrintable(rectText(latin)));
    // At least six bare columns between the two words.
    QVERIFY(latin.right() + 6 < arabic.left());

    // The main body of the letters lies in rows 55 to 62: most ink sits there.
    int body = 0, total = 0;
    int holes = 0;
    for (int y = kTitle.top(); y <= kTitle.bottom(); ++y) {
        for (int x = kTitle.left(); x <= kTitle.right(); ++x) {
            const bool ink = img.pixel(x, y) == qRgb(0, 0, 0);
            total += ink;
            body += ink && y >= 55 && y <= 62;
            auto black = [&](int px, int py) { return img.pixel(px, py) == qRgb(0, 0, 0); };
            // A hole is a pixel without ink whose four neighbours are all black; kTitle sits well
            // inside the image, so the neighbours exist.
            if (!ink && black(x - 1, y) && black(x + 1, y) && black(x, y - 1) && black(x, y + 1))
                ++holes;
        }
    }
    // More than half of all the ink lies in rows 55 to 62.
    QVERIFY2(body * 2 > total, qPrintable(QStringLiteral("%1 of %2").arg(body).arg(total)));
    // The stencilled look: single pixels of the body colour inside the strokes.
    QVERIFY2(holes >= 10, qPrintable(QString::number(holes)));
}

void TestPictures::faceFormat_data() { addFaceRows(); }

void TestPictures::faceFormat() {
    QFETCH(QString, file);
    const QByteArray bytes = readAsset(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file));
    const JpegFrame f = walkJpeg(bytes);
    // Reaching the scan is checked first; the other fields are only meaningful once it has been
    // reached.
    QVERIFY(f.complete);
    QVERIFY(f.jfif);
    QVERIFY(f.baseline);
    QVERIFY(!f.otherFrame);
    QCOMPARE(f.precision, 8);
    QCOMPARE(f.width, kFaceW);
    QCOMPARE(f.height, kFaceH);
    // Three components, the first sampled 2 by 2 and the other two 1 by 1, so colour is stored at
    // half resolution, which the margins in faceTile and rootWordShared allow for.
    QCOMPARE(f.sampling, (QList<int>{0x22, 0x11, 0x11}));
    QVERIFY(f.quantTables >= 2);
    // Every quantisation entry 1, the finest step JPEG allows.
    QVERIFY(f.quantAllOne);

    QImageReader reader(assetPath(file));
    // The reader must recognise the file as JPEG and decode it at 46 by 26.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.read().size(), QSize(kFaceW, kFaceH));
}

void TestPictures::faceTile_data() { addFaceRows(); }

void TestPictures::faceTile() {
    QFETCH(QString, file);
    // Each face is compared with key-minus.jpg, or with key-equals.jpg when the face is key-minus
    // itself.
    const QImage img = loadAsset(file);
    const QImage minus = loadAsset(QStringLiteral("key-minus.jpg"));
    const QImage equals = loadAsset(QStringLiteral("key-equals.jpg"));

    // Empty when the pixel matches, else what it holds.
    auto mismatch = [&](int x, int y, QRgb want, int tolerance) {
        const QRgb got = img.pixel(x, y);
        if (distance(got, want) <= tolerance)
            return QString();
        return QStringLiteral("%1,%2 is %3, not %4").arg(x).arg(y).arg(rgbText(got), rgbText(want));
    };
    QString first;
    // Top rows 0 to 2 and bottom row 25, columns 3 to 40; the loop stops at the first mismatch
    // found.
    for (int x = 3; x <= 40 && first.isEmpty(); ++x) {
        first = mismatch(x, 0, qRgb(0x3C, 0x40, 0x41), 8) +
                mismatch(x, 1, qRgb(0xEC, 0xF6, 0xF7), 8) +
                mismatch(x, 2, qRgb(0xD2, 0xE7, 0xE8), 8) + mismatch(x, 25, qRgb(0, 0, 0), 12);
    }
    // Left columns 0 and 1 and right column 45, rows 3 to 20.
    for (int y = 3; y <= 20 && first.isEmpty(); ++y) {
        first = mismatch(0, y, qRgb(0x3C, 0x40, 0x41), 8) +
                mismatch(1, y, qRgb(0xEC, 0xF6, 0xF7), 8) + mismatch(45, y, qRgb(0, 0, 0), 12);
    }
    QVERIFY2(first.isEmpty(), qPrintable(first));
    // Light and dark ramps meet on the diagonal at the top-right and bottom-left corners.
    QVERIFY(luma(img.pixel(41, 2)) > 180 && luma(img.pixel(44, 2)) < 60);
    QVERIFY(luma(img.pixel(1, 22)) > 180 && luma(img.pixel(3, 24)) < 60);

    // Outside the sign every face is the same tile. The margin of two pixels round the sign
    // area is where colour sampled at half resolution spreads.
    const QImage &other = file == QLatin1String("key-minus.jpg") ? equals : minus;
    // kSignArea grown by 2 on every side: columns 4 to 41 and rows 4 to 22.
    const QRect spread = kSignArea.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < kFaceH; ++y) {
        for (int x = 0; x < kFaceW; ++x) {
            if (!spread.contains(x, y)) {
                QVERIFY2(distance(img.pixel(x, y), other.pixel(x, y)) <= 4,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
            // Lightness changes only where the sign and its shadow are.
            if (!kSignArea.contains(x, y)) {
                // In the ring between the spread area and the sign area only lightness must match,
                // within 6, since the colour there may come from the sign.
                QVERIFY2(std::abs(luma(img.pixel(x, y)) - luma(other.pixel(x, y))) <= 6,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }
}

void TestPictures::faceSignBox_data() { addFaceRows(); }

void TestPictures::faceSignBox() {
    QFETCH(QString, file);
    QFETCH(QRect, box);
    const QImage img = loadAsset(file);
    const QRect got = lightBox(img);
    // The light strokes must stay inside the sign area and within 2 pixels of the expected box.
    QVERIFY2(kSignArea.contains(got), qPrintable(rectText(got)));
    QVERIFY2(within(got, box, 2),
             qPrintable(rectText(got) + QStringLiteral(" against ") + rectText(box)));

    // Near white with a faint cyan cast, and a dark shadow below and to the right.
    QRgb brightest = 0;
    int shadows = 0;
    for (int y = got.top(); y <= got.bottom(); ++y) {
        for (int x = got.left(); x <= got.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (!isLight(img, x, y))
                continue;
            if (luma(c) > luma(brightest))
                brightest = c;
            // Red may exceed green or blue by at most 2, the cyan cast.
            QVERIFY2(qRed(c) <= qGreen(c) + 2 && qRed(c) <= qBlue(c) + 2, qPrintable(rgbText(c)));
            const QRgb below = img.pixel(x + 1, y + 1);
            // The pixel diagonally below and to the right counts as shadow when it is not light
            // and lies within 40 of #2b565f.
            if (!isLight(img, x + 1, y + 1) && distance(below, qRgb(0x2B, 0x56, 0x5F)) <= 40)
                ++shadows;
        }
    }
    // The brightest stroke pixel is near white, with red at least D4, green and blue at least F8,
    // and red below green.
    QVERIFY2(qRed(brightest) >= 0xD4 && qGreen(brightest) >= 0xF8 && qBlue(brightest) >= 0xF8 &&
                 qRed(brightest) < qGreen(brightest),
             qPrintable(rgbText(brightest)));
    QVERIFY2(shadows >= 1, qPrintable(QString::number(shadows)));
}

void TestPictures::faceSignStrokes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<char>("kind");
    // 'L' a light stroke, '.' no stroke, 's' the stroke's shadow
    const struct {
        const char *name;
        const char *file;
        int x, y;
        char kind;
    } rows[] = {
        {"equals: upper bar starts at column 18", "key-equals.jpg", 18, 10, 'L'},
        {"equals: upper bar ends at column 26", "key-equals.jpg", 26, 11, 'L'},
        {"equals: lower bar rows 13 to 14", "key-equals.jpg", 22, 13, 'L'},
        {"equals: lower bar row 14", "key-equals.jpg", 22, 14, 'L'},
        {"equals: gap at row 12", "key-equals.jpg", 22, 12, '.'},
        {"equals: nothing above row 10", "key-equals.jpg", 22, 9, '.'},
        {"equals: nothing below row 14", "key-equals.jpg", 22, 15, '.'},
        {"equals: nothing left of column 18", "key-equals.jpg", 16, 10, '.'},
        {"equals: nothing right of column 26", "key-equals.jpg", 28, 13, '.'},
        {"plus: upright stroke from row 8", "key-plus.jpg", 22, 8, 'L'},
        {"plus: upright stroke to row 16", "key-plus.jpg", 22, 16, 'L'},
        {"plus: bar from column 18", "key-plus.jpg", 18, 12, 'L'},
        {"plus: bar to column 26", "key-plus.jpg", 26, 12, 'L'},
        {"plus: open corner top left", "key-plus.jpg", 19, 9, '.'},
        {"plus: open corner bottom right", "key-plus.jpg", 25, 15, '.'},
        {"plus: nothing above row 8", "key-plus.jpg", 22, 6, '.'},
        {"minus: bar from column 20", "key-minus.jpg", 20, 13, 'L'},
        {"minus: bar to column 24, row 14", "key-minus.jpg", 24, 14, 'L'},
        {"minus: nothing at row 12", "key-minus.jpg", 22, 12, '.'},
        {"minus: nothing at row 15", "key-minus.jpg", 22, 15, '.'},
        {"minus: nothing at column 19", "key-minus.jpg", 18, 13, '.'},
        {"minus: nothing at column 26", "key-minus.jpg", 26, 13, '.'},
        {"divide: bar from column 18", "key-divide.jpg", 18, 12, 'L'},
        {"divide: bar to column 26", "key-divide.jpg", 26, 12, 'L'},
        {"divide: dot above", "key-divide.jpg", 22, 9, 'L'},
        {"divide: dot below", "key-divide.jpg", 22, 16, 'L'},
        {"divide: dots are narrow", "key-divide.jpg", 19, 9, '.'},
        {"divide: lower dot is narrow", "key-divide.jpg", 19, 16, '.'},
        {"times: centre of the cross", "key-times.jpg", 22, 12, 'L'},
        {"times: open above the centre", "key-times.jpg", 22, 9, '.'},
        {"times: open left of the centre", "key-times.jpg", 19, 12, '.'},
        {"point: dot low in the middle", "key-point.jpg", 22, 16, 'L'},
        {"point: tail below the dot", "key-point.jpg", 22, 18, 'L'},
        {"point: nothing in the middle", "key-point.jpg", 22, 12, '.'},
        {"1: upright stroke", "key-1.jpg", 22, 12, 'L'},
        {"0: open in the middle", "key-0.jpg", 22, 12, '.'},
        {"8: waist in the middle", "key-8.jpg", 22, 12, 'L'},
        {"equals: shadow below the lower bar", "key-equals.jpg", 22, 15, 's'},
        {"equals: shadow between the bars", "key-equals.jpg", 22, 12, 's'},
        {"plus: shadow right of the upright stroke", "key-plus.jpg", 24, 15, 's'},
        {"minus: shadow below the bar", "key-minus.jpg", 23, 15, 's'},
    };
    // Some points appear twice, as '.' and as 's', because a shadow pixel must also not be light.
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.file) << QPoint(r.x, r.y) << r.kind;
}

void TestPictures::faceSignStrokes() {
    QFETCH(QString, file);
    QFETCH(QPoint, at);
    QFETCH(char, kind);
    const QImage img = loadAsset(file);
    const QRgb c = img.pixel(at);
    const QString seen = QStringLiteral("%1 has lightness %2").arg(rgbText(c)).arg(luma(c));
    // A shadow point must be within 24 of the shadow colour; any other point must be light exactly
    // when its kind is 'L'.
    if (kind == 's')
        QVERIFY2(distance(c, qRgb(0x2B, 0x56, 0x5F)) <= 24, qPrintable(seen));
    else
        QVERIFY2(isLight(img, at.x(), at.y()) == (kind == 'L'), qPrintable(seen));
}

void TestPictures::faceFaceColour_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("face row 10") << 10 << qRgb(0x1E, 0x88, 0x95);
    QTest::newRow("face row 13") << 13 << qRgb(0x25, 0x8F, 0x9D);
    QTest::newRow("face row 15") << 15 << qRgb(0x2D, 0x90, 0xA3);
    QTest::newRow("dark ramp starts at row 17") << 17 << qRgb(0x29, 0x7F, 0x90);
}

void TestPictures::faceFaceColour() {
    // Wherever a face's sign leaves the teal face free.
    QFETCH(int, row);
    QFETCH(QRgb, colour);
    int checked = 0;
    for (const FaceSign &f : kFaces) {
        const QImage img = loadAsset(QString::fromLatin1(f.file));
        // The sign box grown by 3 to the left and up and 4 to the right and down, for the shadow
        // and the spread colour: the minus box (20,13)-(24,14) becomes (17,10)-(28,18).
        const QRect clear = f.box.adjusted(-3, -3, 4, 4);
        // Columns 11 to 34 of the row, skipping what the clear area covers.
        for (int x = 11; x <= 34; ++x) {
            if (clear.contains(x, row))
                continue;
            ++checked;
            QVERIFY2(distance(img.pixel(x, row), colour) <= 5,
                     qPrintable(QStringLiteral("%1 at %2: %3")
                                    .arg(QLatin1String(f.file))
                                    .arg(x)
                                    .arg(rgbText(img.pixel(x, row)))));
        }
    }
    // Over 40 pixels in all must have been compared, so a row the signs cover entirely cannot pass
    // unchecked.
    QVERIFY(checked > 40);
}

void TestPictures::facesAllDiffer() {
    // One picture for each of the 24 signs; the three equals keys share one file.
    QList<QImage> images;
    QSet<QByteArray> bytes;
    for (const FaceSign &f : kFaces) {
        images << loadAsset(QString::fromLatin1(f.file));
        bytes.insert(readAsset(QString::fromLatin1(f.file)));
    }
    // 24 distinct file contents; identical or unreadable files would collapse into one entry.
    QCOMPARE(bytes.size(), 24);
    for (int i = 0; i < images.size(); ++i) {
        for (int j = i + 1; j < images.size(); ++j) {
            // For each of the 276 pairs, some pixel of the sign area must differ in lightness by
            // more than 60.
            int most = 0;
            for (int y = 6; y <= 20; ++y)
                for (int x = 6; x <= 39; ++x)
                    most = std::max(
                        most, std::abs(luma(images[i].pixel(x, y)) - luma(images[j].pixel(x, y))));
            QVERIFY2(most > 60, qPrintable(QStringLiteral("%1 and %2")
                                               .arg(QLatin1String(kFaces[i].file),
                                                    QLatin1String(kFaces[j].file))));
        }
    }
}

void TestPictures::rootWordShared() {
    const QImage root = loadAsset(QStringLiteral("key-root.jpg"));
    const QImage two = loadAsset(QStringLiteral("key-root2.jpg"));
    const QImage three = loadAsset(QStringLiteral("key-root3.jpg"));
    // The word is the same in both, only the digit on its left differs; the digit's colour,
    // sampled at half resolution, spreads two columns into the word.
    for (int y = 0; y < kFaceH; ++y) {
        for (int x = kRootWordFrom; x < kFaceW; ++x) {
            const QRgb a = two.pixel(x, y), b = three.pixel(x, y);
            // Columns 15 and 16 compare lightness only, within 3; from column 17 all channels must
            // match within 3.
            QVERIFY2(x < kRootWordFrom + 2 ? std::abs(luma(a) - luma(b)) <= 3 : distance(a, b) <= 3,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The word alone stands in the middle of its tile.
    for (int y = 6; y <= 20; ++y)
        for (int x = 6; x < 10; ++x)
            QVERIFY(!isLight(root, x, y));
}

void TestPictures::rootDigitsReadApart() {
    const QImage two = loadAsset(QStringLiteral("key-root2.jpg"));
    const QImage three = loadAsset(QStringLiteral("key-root3.jpg"));
    // At the window's size a difference under a quarter of the grey scale is lost.
    int differ = 0;
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x)
            differ += std::abs(luma(two.pixel(x, y)) - luma(three.pixel(x, y))) >= 64;
    // At least 30 pixels must differ that much between the two faces.
    QVERIFY2(differ >= 30, qPrintable(QString::number(differ)));

    for (const QImage *img : {&two, &three}) {
        // Each digit is large, and a column of bare face keeps it apart from the word.
        QRect digit;
        int gap = -1;
        // Scans columns 6 to 14, left of the word; gap becomes the first unlit column after the
        // digit begins.
        for (int x = 6; x < kRootWordFrom; ++x) {
            bool lit = false;
            for (int y = 6; y <= 20; ++y) {
                if (isLight(*img, x, y)) {
                    digit |= QRect(x, y, 1, 1);
                    lit = true;
                }
            }
            if (!lit && !digit.isEmpty() && gap < 0)
                gap = x;
        }
        // Each digit is 6 to 8 pixels wide and 10 to 11 tall.
        QVERIFY2(digit.width() >= 6 && digit.width() <= 8 && digit.height() >= 10 &&
                     digit.height() <= 11,
                 qPrintable(rectText(digit)));
        // The gap must come after the digit's last lit column, so the digit is one unbroken run of
        // columns; a gap of -1, meaning none was found, fails too.
        QVERIFY2(gap > digit.right(), qPrintable(rectText(digit)));
    }
}

void TestPictures::digitOneShape() {
    const QImage one = loadAsset(QStringLiteral("key-1.jpg"));
    // The digit 1 occupies exactly columns 19 to 23 and rows 7 to 17.
    QCOMPARE(lightBox(one), QRect(QPoint(19, 7), QPoint(23, 17)));
    // A flag at the top left, clear of the stem below it; the bottom rows hold the stem alone.
    bool flag = false;
    // The flag is some light pixel in column 19 within rows 7 to 10.
    for (int y = 7; y <= 10; ++y)
        flag = flag || isLight(one, 19, y);
    QVERIFY(flag);
    // Columns 19 and 20 stay dark in rows 12 to 17, leaving the stem alone there.
    for (int y = 12; y <= 17; ++y)
        for (int x = 19; x <= 20; ++x)
            QVERIFY2(!isLight(one, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestPictures::iconFile() {
    const QByteArray b = readAsset(QStringLiteral("icon.ico"));
    // 1078 bytes: 6 header bytes, two 16-byte entries, then 744 bytes for the 32-pixel image and
    // 296 for the 16-pixel one.
    QCOMPARE(b.size(), 1078);
    // Reserved 0, type 1 for an icon, and two images.
    QCOMPARE(u16(b, 0), quint16(0));
    QCOMPARE(u16(b, 2), quint16(1));
    QCOMPARE(u16(b, 4), quint16(2));
    const struct {
        int side, bytes, offset;
    } entries[] = {{32, 744, 6 + 2 * 16}, {16, 296, 6 + 2 * 16 + 744}};
    for (int i = 0; i < 2; ++i) {
        // The directory entries follow the 6-byte header, 16 bytes each.
        const int e = 6 + 16 * i;
        const auto &want = entries[i];
        QCOMPARE(int(uchar(b[e])), want.side);
        QCOMPARE(int(uchar(b[e + 1])), want.side);
        // Width, height and a colour count of 16; then 1 plane, 4 bits per pixel, the byte count
        // and the offset.
        QCOMPARE(int(uchar(b[e + 2])), 16);
        QCOMPARE(u16(b, e + 4), quint16(1));
        QCOMPARE(u16(b, e + 6), quint16(4));
        QCOMPARE(u32(b, e + 8), quint32(want.bytes));
        QCOMPARE(u32(b, e + 12), quint32(want.offset));

        const int h = want.offset;
        QCOMPARE(u32(b, h), 40u);
        QCOMPARE(u32(b, h + 4), quint32(want.side));
        // The header's height is twice the side, because it counts the pixel rows and the mask
        // rows together.
        QCOMPARE(u32(b, h + 8), quint32(2 * want.side));
        QCOMPARE(u16(b, h + 12), quint16(1));
        QCOMPARE(u16(b, h + 14), quint16(4));
        QCOMPARE(u32(b, h + 16), 0u);
        for (int c = 0; c < 16; ++c) {
            const int p = h + 40 + 4 * c;
            // Each palette entry is stored blue, green, red, reserved, and must equal the standard
            // 16 colours in order.
            QCOMPARE(qRgb(uchar(b[p + 2]), uchar(b[p + 1]), uchar(b[p])),
                     QRgb(kWindowsPalette[c] | 0xFF000000u));
        }
        // Only black, grey, light grey and white: palette indices 0, 8, 7 and 15.
        const int pixels = h + 40 + 64;
        // 4 bits per pixel, so side * side / 2 bytes; rows of 8 or 16 bytes need no padding.
        const int xorBytes = want.side * want.side / 2;
        for (int k = 0; k < xorBytes; ++k) {
            for (int nibble : {uchar(b[pixels + k]) >> 4, uchar(b[pixels + k]) & 0xF})
                QVERIFY2(nibble == 0 || nibble == 7 || nibble == 8 || nibble == 15,
                         qPrintable(QString::number(nibble)));
        }
        // The AND mask leaves every pixel opaque.
        const int maskRow = (want.side + 31) / 32 * 4;
        const QByteArray mask = b.mid(pixels + xorBytes, maskRow * want.side);
        QCOMPARE(mask, QByteArray(maskRow * want.side, '\0'));
        // The mask ends exactly where the directory entry says the image ends.
        QCOMPARE(pixels + xorBytes + mask.size(), want.offset + want.bytes);
    }
}

void TestPictures::iconImages() {
    const QList<QImage> images = readIcon(readAsset(QStringLiteral("icon.ico")));
    QCOMPARE(images.size(), 2);
    const QImage &big = images[0];
    const QImage &small = images[1];
    QCOMPARE(big.size(), QSize(32, 32));
    QCOMPARE(small.size(), QSize(16, 16));
    for (const QImage &img : images) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                QCOMPARE(qAlpha(c), 255);
                // Every pixel must be one of the four greys.
                QVERIFY(std::find(std::begin(kIconColours), std::end(kIconColours), c) !=
                        std::end(kIconColours));
            }
    }
    // The upright plus on the key right of the middle one, on white.
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // The plus: column 27 over rows 11 to 15, and row 13 over columns 25 to 29.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(big.pixel(27, 11 + i), black);
        QCOMPARE(big.pixel(25 + i, 13), black);
    }
    // The four corners of the plus and the pixels just past its ends are white, so its arms are
    // one pixel wide.
    for (const QPoint p : {QPoint(25, 11), QPoint(29, 11), QPoint(25, 15), QPoint(29, 15),
                           QPoint(27, 10), QPoint(27, 16), QPoint(24, 13), QPoint(30, 13)})
        QCOMPARE(big.pixel(p), white);
    // Mostly white key tops, with grooves in all four shades.
    QSet<QRgb> shades;
    int whites = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            shades.insert(big.pixel(x, y));
            whites += big.pixel(x, y) == white;
        }
    QCOMPARE(shades.size(), 4);
    // White covers more than half of the 1024 pixels.
    QVERIFY(whites > 32 * 32 / 2);

    // The small image samples the big one at (2x, 2y + 1), with at most 15 pixels touched up.
    int touched = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            touched += small.pixel(x, y) != big.pixel(2 * x, 2 * y + 1);
    QVERIFY2(touched <= 15, qPrintable(QString::number(touched)));
}

void TestPictures::iconPngsMatch() {
    const QList<QImage> images = readIcon(readAsset(QStringLiteral("icon.ico")));
    QCOMPARE(images.size(), 2);
    const QImage png32 = loadAsset(QStringLiteral("icon-32.png"));
    const QImage png16 = loadAsset(QStringLiteral("icon-16.png"));
    // Converting to RGB32 drops the alpha, which iconImages requires to be 255 everywhere.
    QCOMPARE(png32, images[0].convertToFormat(QImage::Format_RGB32));
    QCOMPARE(png16, images[1].convertToFormat(QImage::Format_RGB32));
}

void TestPictures::iconLarge_data() {
    QTest::addColumn<int>("side");
    for (const int side : {48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 x %1").arg(side))) << side;
}

void TestPictures::iconLarge() {
    // The desktop's larger sizes: the small image's keys, drawn afresh with smooth edges.
    QFETCH(int, side);
    // The files icon-48.png to icon-256.png, each of which must be a PNG at its stated size.
    const QString file = QStringLiteral("icon-%1.png").arg(side);
    QImageReader reader(assetPath(file));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), QSize(side, side));

    // Greys only, opaque; the four greys themselves, and smoothing between them.
    QSet<QRgb> four;
    int between = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb c = img.pixel(x, y);
            QCOMPARE(qAlpha(c), 255);
            // Grey means every channel is within 2 of the red one.
            QVERIFY2(distance(c, qRgb(qRed(c), qRed(c), qRed(c))) <= 2, qPrintable(rgbText(c)));
            const QRgb *nearest =
                std::min_element(std::begin(kIconColours), std::end(kIconColours),
                                 [&](QRgb a, QRgb b) { return distance(a, c) < distance(b, c); });
            // A pixel within 4 of one of the four greys counts as that grey; all others are
            // smoothing between them.
            if (distance(*nearest, c) <= 4)
                four.insert(*nearest);
            else
                ++between;
        }
    }
    QCOMPARE(four.size(), 4);
    // More than side smoothed pixels, so the edges are not hard.
    QVERIFY2(between > side, qPrintable(QString::number(between)));

    // Points on the small image's grid: what lies there in both.
    const QRgb black = qRgb(0, 0, 0), grey = qRgb(0x80, 0x80, 0x80),
               lightGrey = qRgb(0xC0, 0xC0, 0xC0), white = qRgb(255, 255, 255);
    const struct {
        const char *what;
        double x, y;
        QRgb colour;
    } points[] = {
        {"the plus's middle", 27.5, 13.5, black},
        {"the plus's left end", 25.5, 13.5, black},
        {"the plus's right end", 29.5, 13.5, black},
        {"the plus's top", 27.5, 11.5, black},
        {"the plus's bottom", 27.5, 15.5, black},
        {"beside the plus, top left", 25.5, 11.5, white},
        {"beside the plus, bottom right", 29.5, 15.5, white},
        {"the middle of the whole key", 17.5, 22.5, white},
        {"a crossing of two grooves", 17.5, 12.5, black},
        {"a groove's shaded side", 12.0, 17.0, grey},
        {"a groove's black line", 12.5, 17.5, black},
        {"a groove's lit side", 13.0, 18.0, lightGrey},
        {"the other groove's lit side", 22.0, 18.0, lightGrey},
        {"the other groove's black line", 22.5, 17.5, black},
        {"the other groove's shaded side", 23.0, 17.0, grey},
        {"the mark on the whole key", 16.5, 19.5, black},
    };
    // At the smallest size a groove's line is under two pixels wide, so there the colour is
    // looked for within a pixel of the point.
    const double scale = side / 32.0;
    // The points are given on the 32-pixel grid and scaled: at side 48, the plus's middle at 27.5,
    // 13.5 becomes pixel 41, 20. Sides 48 and 64 also search one pixel around the point; 128 and
    // 256 use the point alone.
    const int reach = side < 128 ? 1 : 0;
    for (const auto &pt : points) {
        const int px = int(pt.x * scale), py = int(pt.y * scale);
        int best = 255;
        for (int y = py - reach; y <= py + reach; ++y)
            for (int x = px - reach; x <= px + reach; ++x)
                best = std::min(best, distance(img.pixel(x, y), pt.colour));
        // The closest pixel found must lie within 24 of the expected colour.
        QVERIFY2(best <= 24, qPrintable(QStringLiteral("%1 at %2,%3 is %4")
                                            .arg(QLatin1String(pt.what))
                                            .arg(px)
                                            .arg(py)
                                            .arg(rgbText(img.pixel(px, py)))));
    }
}

void TestPictures::icoWriterRoundTrip_data() {
    QTest::addColumn<QList<QImage>>("images");
    QTest::addColumn<int>("fileBytes");

    // Every palette colour once, in sizes whose rows need padding and an odd pixel.
    auto pattern = [](int w, int h, int shift) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, icowriter::standardPalette()[(y * w + x + shift) % 16]);
        return img;
    };
    // 5 wide: 4-bit rows of 3 bytes padded to 4, mask rows of 1 byte padded to 4.
    QTest::newRow("one odd-sized image")
        << QList<QImage>{pattern(5, 4, 0)} << 6 + 16 + 40 + 64 + 4 * 4 + 4 * 4;
    // The 4-wide image has 2-byte rows padded to 4. The 33-wide one has 4-bit rows of 17 bytes
    // padded to 20, and mask rows of 5 bytes padded to 8, over its two rows.
    QTest::newRow("two images, the second 33 wide")
        << QList<QImage>{pattern(4, 4, 3), pattern(33, 2, 7)}
        << 6 + 2 * 16 + (40 + 64 + 4 * 4 + 4 * 4) + (40 + 64 + 20 * 2 + 8 * 2);
    // The same sizes as icon.ico, and so its 1078 bytes.
    QTest::newRow("the icon's own sizes")
        << QList<QImage>{pattern(32, 32, 1), pattern(16, 16, 5)} << 1078;
}

void TestPictures::icoWriterRoundTrip() {
    QFETCH(QList<QImage>, images);
    QFETCH(int, fileBytes);
    QString error;
    // encode returns an empty array on failure and puts the reason in error.
    const QByteArray bytes = icowriter::encode(images, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    QCOMPARE(bytes.size(), fileBytes);
    const QList<QImage> back = readIcon(bytes);
    QCOMPARE(back.size(), images.size());
    for (int i = 0; i < images.size(); ++i) {
        QCOMPARE(back[i].size(), images[i].size());
        for (int y = 0; y < images[i].height(); ++y)
            for (int x = 0; x < images[i].width(); ++x) {
                QCOMPARE(qAlpha(back[i].pixel(x, y)), 255);
                // Decoding must give back every pixel exactly, opaque.
                QCOMPARE(back[i].pixel(x, y), images[i].pixel(x, y));
            }
    }
}

void TestPictures::icoWriterRejects_data() {
    QTest::addColumn<QList<QImage>>("images");
    QImage offPalette(4, 4, QImage::Format_RGB32);
    offPalette.fill(Qt::white);
    offPalette.setPixel(2, 1, qRgb(0x12, 0x34, 0x56));
    QImage tooWide(257, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::black);
    QImage fine(2, 2, QImage::Format_RGB32);
    fine.fill(Qt::black);
    // A good image comes first, so the rejection must come from the second image, not from the
    // first one checked.
    QTest::newRow("a colour outside the palette") << QList<QImage>{fine, offPalette};
    // One pixel wider than the 256 an icon allows.
    QTest::newRow("a side over 256") << QList<QImage>{tooWide};
    QTest::newRow("an empty image") << QList<QImage>{QImage()};
    QTest::newRow("no image at all") << QList<QImage>{};
}

void TestPictures::icoWriterRejects() {
    QFETCH(QList<QImage>, images);
    QString error;
    // Each input must give no bytes and a reason.
    QVERIFY(icowriter::encode(images, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// Runs under a core application, with no window system needed.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
