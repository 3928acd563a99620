// The runtime's controls and its error path, apart from any form.
#include "controls.h"
#include "form.h"
#include "numeric.h"
#include "pictures.h"
#include "services.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QStyleHints>
#include <QtTest>

#include <utility>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot once, in declaration order, after initTestCase; a slot with a
// _data twin runs once per row that the twin adds, reading each row back through QFETCH.
class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selTextReplacesSelectionOrGoesAtCaret_data();
    void selTextReplacesSelectionOrGoesAtCaret();
    void selectionSurvivesLosingFocus_data();
    void selectionSurvivesLosingFocus();
    void fittedBoxRefits_data();
    void fittedBoxRefits();
    void lockedBoxBlinksItsCaret_data();
    void lockedBoxBlinksItsCaret();
    void timerIdleUntilIntervalSet();
    void timerStoreRestartsTheCount();
    void timerTicksRepeatAtItsInterval();
    void unhandledErrorShowsBoxThenEnds();
    void closingTheWindowEnds();
    void bakedPicturesReadBackPixelForPixel();
    void bakedPicturesRejectDamage_data();
    void bakedPicturesRejectDamage();
};

void ControlsTest::initTestCase() {
    // The check runs only when the environment variable is set. A run meant to use a locale whose
    // decimal point is not a full stop then fails at once if that locale never reached the
    // process; otherwise nothing is checked.
    if (qEnvironmentVariableIsSet("ZENDARIC_EXPECT_ARABIC_LOCALE"))
        QVERIFY(QLocale::system().decimalPoint() != u"."_s);
}

// Each row gives the starting text, where a selection starts, its length (0 for a plain caret),
// the text after "7" goes in, and the caret after it. For example, "selection replaced" selects
// the "2" of "123" and gives "173" with the caret at 2, just past the 7.
void ControlsTest::selTextReplacesSelectionOrGoesAtCaret_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::newRow("empty box") << QString() << 0 << 0 << u"7"_s << 1;
    QTest::newRow("caret at start") << u"12"_s << 0 << 0 << u"712"_s << 1;
    QTest::newRow("caret in middle") << u"12"_s << 1 << 0 << u"172"_s << 2;
    QTest::newRow("selection replaced") << u"123"_s << 1 << 1 << u"173"_s << 2;
    QTest::newRow("all replaced") << u"123"_s << 0 << 3 << u"7"_s << 1;
}

void ControlsTest::selTextReplacesSelectionOrGoesAtCaret() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    vb::TextBox box;
    // The box is locked, yet SetSelText still changes its text: the rows expect a changed text
    // from a locked box.
    box.SetLocked(true);
    box.SetText(text);
    // A zero length places a bare caret, since a selection of nothing would leave the caret where
    // SetText put it.
    if (length > 0)
        box.setSelection(start, length);
    else
        box.setCursorPosition(start);
    box.SetSelText(u"7"_s);
    QCOMPARE(box.Text(), expected);
    QCOMPARE(box.cursorPosition(), caret);
    // Nothing stays selected after the insert, so a following SetSelText goes in at the caret
    // rather than over a selection.
    QVERIFY(!box.hasSelectedText());
}

void ControlsTest::selectionSurvivesLosingFocus_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::newRow("dragged rightwards") << 1 << 4;
    QTest::newRow("dragged leftwards") << 4 << 1;
}

void ControlsTest::selectionSurvivesLosingFocus() {
    // A click on a keypad button takes the focus; the selection stays for
    // the next key to replace, and the caret at the end the user dragged
    // to, so that Shift and an arrow go on from there.
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QWidget window;
    auto *box = new vb::TextBox(&window);
    auto *other = new QPushButton(&window);
    // Below the box, so that the two widgets do not overlap.
    other->move(0, 40);
    box->SetLocked(true);
    box->SetText(u"12345"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // A negative length selects leftwards from the anchor and leaves the caret at the lower end.
    // With 4 and -3 the span is "234" and the caret stands at 1.
    box->setSelection(anchor, caret - anchor);
    QCOMPARE(box->cursorPosition(), caret);
    other->setFocus();
    QVERIFY(!box->hasFocus());
    // Both directions give the same span, "234", starting at 1 with length 3.
    QCOMPARE(box->selectionStart(), 1);
    QCOMPARE(box->selectionLength(), 3);
    QCOMPARE(box->cursorPosition(), caret);
    box->SetSelText(u"9"_s);
    // "234" of "12345" replaced by "9" gives "195".
    QCOMPARE(box->Text(), u"195"_s);
}

namespace {

// The columns in which two pictures of the same size differ, and the
// number of differing pixels.
QList<int> ChangedColumns(const QImage &a, const QImage &b, int *pixels) {
    // Only a's size drives the loops, so b must be at least as large as a in both directions.
    QList<int> columns;
    *pixels = 0;
    // Columns make up the outer loop, so a column goes into the list once however many of its rows
    // differ, and the list comes out in ascending order.
    for (int x = 0; x < a.width(); ++x) {
        bool changed = false;
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed = true;
                ++*pixels;
            }
        }
        if (changed)
            columns << x;
    }
    return columns;
}

// The first and last column within `area`, inside the frame, that holds a
// dark pixel.
std::pair<int, int> InkedColumns(const QImage &image, const QRect &area) {
    // Both stay -1 when no pixel in the area is dark; dark means a grey level below 128, the lower
    // half of 0..255.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // Columns are scanned left to right, so the first hit gives the leftmost inked
                // column and the last assignment the rightmost.
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

} // namespace

// Each row names one change made to a box whose text had to shrink to fit, and what the box must
// do after it.
void ControlsTest::fittedBoxRefits_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("widened, the text is drawn at the box's size again") << u"widen"_s;
    QTest::newRow("a font set on the box while fitted is kept") << u"font"_s;
    QTest::newRow("a font given while fitted, under which the text fits") << u"small font"_s;
    QTest::newRow("right-aligned, the text is fitted again") << u"align"_s;
    QTest::newRow("narrowed, a text that fitted is fitted") << u"narrow"_s;
}

void ControlsTest::fittedBoxRefits() {
    QFETCH(QString, change);
    QWidget window;
    // The window's font at 11 pixels is what the box inherits, and the size it must return to once
    // its text fits.
    QFont face(u"Noto Sans Arabic UI"_s);
    face.setPixelSize(11);
    window.setFont(face);
    auto *box = new vb::TextBox(&window);
    // At 89 pixels wide both texts used below overflow at 11 pixels, as the check after the fit
    // requires; at 300 pixels the shorter one fits.
    box->setGeometry(0, 0, 89, 19);
    box->setSmallestPixelSize(7);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString longText = u"-5.76782896530181E+110"_s;
    // The widen, align and small-font rows use the longer text. The font and narrow rows use the
    // sixteen-character one, which still overflows 89 pixels.
    box->SetText(change == "widen"_L1 || change == "align"_L1 || change == "small font"_L1
                     ? longText
                     : u"3.33333333333333"_s);
    if (change == "narrow"_L1) {
        // In the narrow row the box is first made wide, so its text fits at the full 11 pixels and
        // only the later narrowing has to shrink it.
        box->resize(300, 19);
        QCOMPARE(box->font().pixelSize(), 11);
    }
    const int fitted = box->font().pixelSize();
    // Every row but narrow must have shrunk below 11, while staying at or above the smallest size
    // of 7 set above.
    if (change != "narrow"_L1)
        QVERIFY2(fitted < 11, qPrintable(QString::number(fitted)));

    if (change == "widen"_L1) {
        box->resize(300, 19);
        QCOMPARE(box->font().pixelSize(), 11);
        // Fitting can set text margins; back at full size they must all be zero again.
        QCOMPARE(box->textMargins(), QMargins());
    } else if (change == "font"_L1) {
        QFont set(u"DejaVu Sans"_s);
        set.setPixelSize(10);
        box->setFont(set);
        // Fitted again from the new font, which the box gets back whole once
        // its text fits.
        QCOMPARE(box->font().family(), u"DejaVu Sans"_s);
        QVERIFY(box->font().pixelSize() < 10);
        // "12" fits at 10 pixels, so the box hands back the font exactly as it was set, family and
        // size.
        box->SetText(u"12"_s);
        QCOMPARE(box->font().family(), u"DejaVu Sans"_s);
        QCOMPARE(box->font().pixelSize(), 10);
    } else if (change == "small font"_L1) {
        QFont set(u"DejaVu Sans"_s);
        // Six pixels is below the smallest size of 7, yet the long text fits at it, so the box
        // keeps it and sets no margins.
        set.setPixelSize(6);
        box->setFont(set);
        QCOMPARE(box->font().pixelSize(), 6);
        QCOMPARE(box->textMargins(), QMargins());
    } else if (change == "align"_L1) {
        // The margins as fitted with the default left alignment, against which the right-aligned
        // ones are compared.
        const QMargins left = box->textMargins();
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Qt keeps a pixel more at the right end of a right-aligned text.
        QCOMPARE(box->textMargins().right(), left.right() - 1);
    } else if (change == "narrow"_L1) {
        // Back at 89 pixels the same text no longer fits at 11, so the box shrinks it again.
        box->resize(89, 19);
        QVERIFY(box->font().pixelSize() < 11);
    }
}

void ControlsTest::lockedBoxBlinksItsCaret_data() {
    QTest::addColumn<int>("position");
    // Position 2 stands after the "12" the box will hold, and 0 before it.
    QTest::newRow("caret after the text") << 2;
    QTest::newRow("caret before the text") << 0;
}

void ControlsTest::lockedBoxBlinksItsCaret() {
    // Qt draws no caret in a read-only line edit; a locked box draws its
    // own, one pixel wide, the text's colour, and blinks it.
    QFETCH(int, position);
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    // 200 ms makes the blink show within a few waits; the scope guard puts back the
    // application-wide value even when a QVERIFY returns early.
    hints->setCursorFlashTime(200);
    const auto restore = qScopeGuard([hints, flash] { hints->setCursorFlashTime(flash); });
    QWidget window;
    window.resize(120, 40);
    vb::TextBox box(&window);
    box.setGeometry(10, 10, 81, 19);
    box.SetLocked(true);
    box.SetText(u"12"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Activation and focus arrive asynchronously, hence the QTRY_VERIFY that waits for the box to
    // hold the focus.
    window.activateWindow();
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());
    box.setCursorPosition(position);
    QVERIFY(!box.hasSelectedText());

    // Each grab is converted to one format, so that comparisons of pictures and pixels do not
    // depend on the format grab returns.
    auto look = [&box] { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Two pictures that differ, the caret shown in one of them, then the
    // first again: it blinks on.
    const QImage first = look();
    QImage second;
    // The lambda stores each new grab in second, so when the wait ends, second holds the picture
    // that differed.
    QVERIFY2(QTest::qWaitFor([&] { return (second = look()) != first; }, 5000),
             "the box looks the same all along");
    QVERIFY2(QTest::qWaitFor([&] { return look() == first; }, 5000), "it blinked only once");

    const QRgb ink = box.palette().color(QPalette::Text).rgb();
    int pixels = 0;
    const QList<int> columns = ChangedColumns(first, second, &pixels);
    // The caret is one pixel wide, so exactly one column may differ between the two pictures.
    QCOMPARE(columns.size(), 1);
    const int column = columns.first();
    // The middle row of the changed column tells which picture shows the caret: there it has the
    // text's colour.
    const bool firstShows = first.pixel(column, box.height() / 2) == ink;
    const QImage &shown = firstShows ? first : second;
    const QImage &hidden = firstShows ? second : first;
    // A whole line's height, in the text's colour.
    QVERIFY2(pixels >= box.fontMetrics().ascent(), qPrintable(QString::number(pixels)));
    for (int y = 0; y < shown.height(); ++y)
        if (shown.pixel(column, y) != hidden.pixel(column, y))
            QCOMPARE(shown.pixel(column, y), ink);
    // Inside the frame: the face's line is taller than the box's inside.
    for (int y : {0, 1, shown.height() - 2, shown.height() - 1})
        QVERIFY2(shown.pixel(column, y) == hidden.pixel(column, y),
                 qPrintable(u"the caret covers the frame in row %1"_s.arg(y)));
    // Beside the digits, on the side the caret is.
    const auto [left, right] = InkedColumns(hidden, box.rect().adjusted(3, 3, -3, -3));
    QVERIFY(left >= 0);
    // At position 0 the caret must lie left of the first inked column, otherwise right of the
    // last.
    if (position == 0)
        QVERIFY2(column < left, qPrintable(u"caret at %1, text from %2"_s.arg(column).arg(left)));
    else
        QVERIFY2(column > right, qPrintable(u"caret at %1, text to %2"_s.arg(column).arg(right)));
}

void ControlsTest::timerIdleUntilIntervalSet() {
    vb::Timer timer;
    QSignalSpy ticks(&timer, &vb::Timer::Tick);
    // An interval of 0 means an idle timer, reported as a remaining time of -1.
    QCOMPARE(timer.Interval(), 0);
    QCOMPARE(timer.RemainingTime(), -1);
    timer.SetInterval(4000);
    // Setting an interval starts the count; 3900 leaves 100 ms for the time between the two calls.
    QVERIFY(timer.RemainingTime() > 3900);
    timer.SetInterval(0);
    QCOMPARE(timer.RemainingTime(), -1);
    // A short wait lets any tick that was wrongly started arrive; none may.
    QTest::qWait(20);
    QCOMPARE(ticks.size(), 0);
}

void ControlsTest::timerStoreRestartsTheCount() {
    vb::Timer timer;
    timer.SetInterval(4000);
    QTest::qWait(300);
    // After 300 ms of a 4000 ms count, at most about 3700 ms remain; 3750 leaves 50 ms of slack.
    QVERIFY(timer.RemainingTime() <= 3750);
    // Storing the same interval again still restarts the count from the full 4000.
    timer.SetInterval(4000);
    QVERIFY(timer.RemainingTime() > 3900);
}

void ControlsTest::timerTicksRepeatAtItsInterval() {
    vb::Timer timer;
    QSignalSpy ticks(&timer, &vb::Timer::Tick);
    // At least three ticks at 20 ms show the timer repeats rather than firing once; 5 s bounds a
    // slow run.
    timer.SetInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 5000);
}

void ControlsTest::unhandledErrorShowsBoxThenEnds() {
    int ends = 0;
    // The counter replaces the program's end, so that the error path can be watched without the
    // test process ending.
    vb::SetEndHandler([&ends] { ++ends; });
    QString shown;
    // A zero-delay timer fires once the message box's own event loop runs: it reads the modal
    // box's text and clicks its OK button, which lets Run continue.
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    bool afterThrow = false;
    vb::Form::Run([&afterThrow] {
        // Form::Run must catch this throw, show the box and call the end handler; the assignment
        // after it checks that the callable did not go on.
        throw vb::RuntimeError(vb::ErrorCode::Overflow, "Overflow");
        afterThrow = true;
    });
    // Reset before the checks, so that a failing QVERIFY does not leave the counting handler
    // installed.
    vb::SetEndHandler(nullptr);
    QVERIFY(!afterThrow);
    // The box's text must hold both the "6" and the message given to the error.
    QVERIFY2(shown.contains(u"6"_s) && shown.contains(u"Overflow"_s), qPrintable(shown));
    QCOMPARE(ends, 1);
}

void ControlsTest::closingTheWindowEnds() {
    // The program ends through vbaEnd, not only because Qt quits after its
    // last window: here another window stays, and the test's end handler
    // stands in for the real end.
    int ends = 0;
    vb::SetEndHandler([&ends] { ++ends; });
    // The scope guard resets the handler on every exit, failed checks included.
    const auto restore = qScopeGuard([] { vb::SetEndHandler(nullptr); });
    QWidget other;
    other.show();
    vb::Form form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // close returns true only when the close was accepted, and ending must happen as part of that
    // close.
    QVERIFY(form.close());
    QCOMPARE(ends, 1);
    QVERIFY(!form.isVisible());
}

namespace {

// Every pixel gets its own colour. For the largest size used, 5 by 3, the corner (4, 2) is red
// 160, green 160, blue 120 and alpha 135, so no channel leaves 0..255; alpha falls with x, giving
// see-through pixels in the ARGB image.
QImage Drawn(int width, int height, QImage::Format format) {
    QImage drawn(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            drawn.setPixel(x, y, qRgba(40 * x, 80 * y, 200 - 10 * x - 20 * y, 255 - 30 * x));
    return drawn;
}

} // namespace

void ControlsTest::bakedPicturesReadBackPixelForPixel() {
    // An odd width, a picture of two images (an icon's sizes), and one with
    // see-through pixels, which keeps them.
    const QImage opaque = Drawn(5, 3, QImage::Format_RGB888);
    const QImage seeThrough = Drawn(4, 2, QImage::Format_ARGB32);
    // Both pictures are baked into one block, which the reader must split back into two images.
    const QByteArray baked = vb::BakePictures({opaque, seeThrough});
    const auto *data = reinterpret_cast<const uchar *>(baked.constData());
    const QList<QImage> read = vb::ReadPictures(data, baked.size());
    QCOMPARE(read.size(), 2);
    // The 24-bit picture comes back as 32-bit RGB, whose pixels it must still equal.
    QCOMPARE(read[0].format(), QImage::Format_RGB32);
    QCOMPARE(read[0], opaque.convertToFormat(QImage::Format_RGB32));
    // The see-through picture comes back premultiplied, its alpha kept.
    QCOMPARE(read[1], seeThrough.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Painting reads the bytes in place: nothing was copied.
    QCOMPARE(read[0].constBits(), data + 16);
}

// Each row either writes bytes over the block at an offset or cuts it to keep bytes; a keep of -1
// cuts nothing and empty bytes write nothing.
void ControlsTest::bakedPicturesRejectDamage_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("keep");
    const QByteArray none;
    QTest::newRow("nothing baked") << 0 << none << 0;
    // Ten bytes, short of the 16-byte header the pixels follow.
    QTest::newRow("header cut short") << 0 << none << 10;
    // 16 header bytes plus 5 by 3 pixels of 4 bytes makes 76; 75 leaves the first image one byte
    // short.
    QTest::newRow("pixels cut short") << 0 << none << 16 + 5 * 3 * 4 - 1;
    // 76 plus 3 keeps the first image whole and cuts the second inside its header.
    QTest::newRow("second image cut short") << 0 << none << 16 + 5 * 3 * 4 + 3;
    QTest::newRow("wrong magic") << 0 << QByteArray("PNG\x89") << -1;
    QTest::newRow("no width") << 4 << QByteArray(4, '\0') << -1;
    QTest::newRow("too tall") << 8 << QByteArray("\xff\xff\xff\x7f", 4) << -1;
    QTest::newRow("24-bit format") << 12 << QByteArray("\x0d\0\0\0", 4) << -1;
    QTest::newRow("no format at all") << 12 << QByteArray("\xff\xff\xff\xff", 4) << -1;
}

void ControlsTest::bakedPicturesRejectDamage() {
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(int, keep);
    // Two separately baked blocks laid end to end: the reader must walk from one image to the
    // next, and damage in either must fail the whole read.
    QByteArray baked = vb::BakePictures({Drawn(5, 3, QImage::Format_RGB32)});
    baked += vb::BakePictures({Drawn(2, 2, QImage::Format_RGB32)});
    baked.replace(offset, bytes.size(), bytes);
    if (keep >= 0)
        baked.truncate(keep);
    // Any damage gives an empty list, not the images read before the damage.
    QVERIFY(vb::ReadPictures(reinterpret_cast<const uchar *>(baked.constData()), baked.size())
                .isEmpty());
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
