// The window's layout: every control in its place with its kind and tab
// index, the tab chain, the window's fixed size and frame, its icon and
// desktop entry, the faces the fonts really render with, and where the boxes
// put their texts.
#include "calculatorwindow.h"

#include <QDir>
#include <QFontInfo>
#include <QImageReader>
#include <QTextLayout>

#include <algorithm>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The kinds of control the table records; controls() checks each kind its own way, and KindName
// turns a kind into the word used in that test's row names.
enum class Kind { Button, TextBox, Label, Timer, Line };

// Tab index for controls that never take the focus (the timer and the lines); TabChain skips every
// control holding it.
constexpr int NoTabStop = -1;

// One expected control: its name, its kind, its place in pixels and its tab index, as a row of the
// Controls table.
struct Control {
    const char *name;
    Kind kind;
    // For Kind::Line these four fields are end points, not a rectangle, so controls() builds a
    // QLine from them instead of a QRect.
    int x, y, width, height; // for a line: its two end points, x1, y1, x2, y2
    // Position in the tab order, or NoTabStop. Lbl1 holds index 28 here, but TabChain drops
    // labels, so it never appears in the chain.
    int tabIndex;
};

// All 43 controls in the order the window definition lists them, in pixels.
constexpr Control Controls[] = {
    {"Command25", Kind::Button, 248, 48, 49, 17, 33},
    {"Command24", Kind::Button, 240, 24, 57, 17, 32},
    {"Txt4", Kind::TextBox, 80, 192, 145, 53, 31},
    {"Command15", Kind::Button, 40, 144, 41, 25, 30},
    {"Command42", Kind::Button, 16, 24, 25, 17, 29},
    {"Timer1", Kind::Timer, 0, 0, 0, 0, NoTabStop},
    {"Txt2", Kind::TextBox, 24, 96, 81, 19, 1},
    {"Txt3", Kind::TextBox, 104, 144, 89, 19, 27},
    {"Txt1", Kind::TextBox, 192, 96, 81, 19, 2},
    {"Command39", Kind::Button, 224, 288, 41, 25, 26},
    {"Command35", Kind::Button, 168, 448, 41, 25, 25},
    {"Command34", Kind::Button, 216, 144, 41, 25, 24},
    {"Command23", Kind::Button, 56, 288, 41, 25, 23},
    {"Command22", Kind::Button, 56, 320, 41, 25, 22},
    {"Command21", Kind::Button, 112, 288, 41, 25, 21},
    {"Command20", Kind::Button, 168, 288, 41, 25, 20},
    {"Command19", Kind::Button, 168, 320, 41, 25, 19},
    {"Command18", Kind::Button, 224, 384, 41, 25, 18},
    {"Command17", Kind::Button, 224, 416, 41, 25, 17},
    {"Command16", Kind::Button, 224, 448, 41, 25, 16},
    {"Command14", Kind::Button, 168, 352, 41, 25, 15},
    {"Command13", Kind::Button, 168, 384, 41, 25, 14},
    {"Command12", Kind::Button, 168, 416, 41, 25, 13},
    {"Command11", Kind::Button, 112, 384, 41, 25, 12},
    {"Command10", Kind::Button, 112, 416, 41, 25, 11},
    {"Command9", Kind::Button, 56, 352, 41, 25, 10},
    {"Command8", Kind::Button, 56, 384, 41, 25, 9},
    {"Command7", Kind::Button, 112, 352, 41, 25, 8},
    {"Command6", Kind::Button, 224, 320, 41, 25, 7},
    {"Command5", Kind::Button, 224, 352, 41, 25, 6},
    {"Command4", Kind::Button, 56, 416, 41, 25, 5},
    {"Command3", Kind::Button, 112, 448, 41, 25, 4},
    {"Command2", Kind::Button, 56, 448, 41, 25, 3},
    {"Command1", Kind::Button, 112, 320, 41, 25, 0},
    {"Lin8", Kind::Line, 32, 120, 24, 128, NoTabStop},
    {"Lin7", Kind::Line, 32, 120, 40, 128, NoTabStop},
    {"Lin6", Kind::Line, 32, 152, 88, 152, NoTabStop},
    {"Lin5", Kind::Line, 32, 152, 32, 120, NoTabStop},
    {"Lin4", Kind::Line, 264, 120, 256, 128, NoTabStop},
    {"Lin3", Kind::Line, 264, 120, 272, 128, NoTabStop},
    {"Lin2", Kind::Line, 264, 152, 264, 120, NoTabStop},
    {"Lin1", Kind::Line, 208, 152, 264, 152, NoTabStop},
    {"Lbl1", Kind::Label, 136, 96, 33, 33, 28},
};

// Used only to name test rows, such as "Command25 is a button".
const char *KindName(Kind kind) {
    switch (kind) {
    case Kind::Button: return "button";
    case Kind::TextBox: return "text box";
    case Kind::Label: return "label";
    case Kind::Timer: return "timer";
    case Kind::Line: return "line";
    }
    // Reached only by a value outside the five enumerators; it gives an empty kind word in the row
    // name.
    return "";
}

// The controls that take the focus, by tab index.
std::vector<const char *> TabChain() {
    // Every control with a tab index except the label, which holds index 28 but takes no focus
    // (controls() checks its NoFocus policy).
    std::vector<const Control *> stops;
    for (const Control &control : Controls)
        if (control.tabIndex != NoTabStop && control.kind != Kind::Label)
            stops.push_back(&control);
    // The remaining indices 0 to 33, without 28, are all distinct, so the order is fully fixed:
    // Command1 (0), Txt2 (1), Txt1 (2), Command2 (3) and so on up to Command25 (33).
    std::sort(stops.begin(), stops.end(),
              [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
    std::vector<const char *> names;
    for (const Control *control : stops)
        names.push_back(control->name);
    return names;
}

// Gives "(none)" when nothing has the focus, so a failing comparison prints a readable value
// instead of dereferencing a null widget.
QString FocusName() {
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"(none)"_s;
}

// The families of the faces that really draw `text` in `font`, fallbacks
// included, in lower case as the font engines name them.
std::set<QString> FacesDrawing(const QString &text, const QFont &font) {
    // A layout of the whole text in one line; the glyph runs only exist once the line has been
    // created and the layout ended.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<QString> faces;
    // Text drawn by a fallback face forms a run of its own, so every face in use adds its family
    // to the set.
    for (const QGlyphRun &run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName().toLower());
    return faces;
}

// Where the box draws its caret at `position`.
int CaretX(vb::TextBox *box, int position) {
    // The caret is placed first, then the box is repainted so its scroll offset matches that caret
    // before it is queried.
    box->setCursorPosition(position);
    box->repaint(); // the line edit scrolls its text when it paints
    // The caret rectangle's centre, in the box's own coordinates, which textPlacement compares
    // with the box width.
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void noOtherControls();
    void tabChain();
    void windowIsFixed();
    void windowIconIsTheIconFile();
    void windowNamesItsDesktopEntry();
    void linesShowHoweverLittleIsRepainted_data();
    void linesShowHoweverLittleIsRepainted();
    void buttonsHaveNoDefaultNorAccessKey();
    void fonts_data();
    void fonts();
    void textPlacement_data();
    void textPlacement();
};

// One row per table entry, carrying only its index into Controls, so all 43 controls are checked
// one by one.
void LayoutTest::controls_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(Controls)); ++row)
        QTest::addRow("%s is a %s", Controls[row].name, KindName(Controls[row].kind)) << row;
}

// Each row builds its own window, so a failure leaves no state for the next row.
void LayoutTest::controls() {
    QFETCH(int, row);
    const Control &c = Controls[row];
    CalculatorWindow w;
    // Geometry and focus are compared only once the window has been exposed.
    QVERIFY(w.exposed);
    const QString name = QString::fromLatin1(c.name);
    const QRect rect(c.x, c.y, c.width, c.height);

    switch (c.kind) {
    case Kind::Button: {
        vb::CommandButton *button = w.button(c.name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), rect);
        // StrongFocus lets a button take the focus both by Tab and by click, which tabChain relies
        // on.
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        break;
    }
    case Kind::TextBox: {
        vb::TextBox *box = w.box(c.name);
        QVERIFY(box);
        QCOMPARE(box->geometry(), rect);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        break;
    }
    case Kind::Label: {
        // The window hands out its single label without a name, so the name comparison below is
        // what ties it to Lbl1.
        vb::Label *label = w.label();
        QVERIFY(label);
        QCOMPARE(label->objectName(), name);
        QCOMPARE(label->geometry(), rect);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        break;
    }
    // A timer has no geometry to compare; it only has to exist under its name.
    case Kind::Timer: QVERIFY(w.form->findChild<vb::Timer *>(name)); break;
    case Kind::Line: {
        // Lines are not widgets: the form keeps them as records with a name and twip end points,
        // found here by name.
        const auto lines = w.form->Lines();
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const vb::LineControl &l) {
            return name == QLatin1String(l.name);
        });
        QVERIFY(line != lines.end());
        // Twips on the 120-twip grid, whole pixels at 15 twips each.
        for (int twips : {line->x1, line->y1, line->x2, line->y2})
            QCOMPARE(twips % 120, 0);
        // Dividing by TwipsPerPixel gives pixels; Lin8's first end point, for example, is 480
        // twips, which is 32 pixels at 15 twips each, the value in the table. The 120-twip grid
        // makes every end point a multiple of 8 pixels.
        QCOMPARE(QLine(line->x1 / vb::TwipsPerPixel, line->y1 / vb::TwipsPerPixel,
                       line->x2 / vb::TwipsPerPixel, line->y2 / vb::TwipsPerPixel),
                 QLine(c.x, c.y, c.width, c.height));
        break;
    }
    }
}

// Every direct child widget must carry a name from the table, and there must be no extra ones.
void LayoutTest::noOtherControls() {
    CalculatorWindow w;
    std::set<QString> named;
    for (const Control &c : Controls)
        named.insert(QString::fromLatin1(c.name));
    for (QWidget *child : w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(named.count(child->objectName()), qPrintable(child->objectName()));
    // 34 widgets: the 29 buttons, the four text boxes and the label in the table.
    QCOMPARE(w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 34);
    // The eight lines, Lin1 to Lin8.
    QCOMPARE(w.form->Lines().size(), 8u);
}

void LayoutTest::tabChain() {
    CalculatorWindow w;
    QVERIFY(w.exposed);
    const std::vector<const char *> chain = TabChain();
    // The 34 indexed controls less Lbl1.
    QCOMPARE(chain.size(), 33u);
    // Command1 holds index 0, so it has the focus as the window opens.
    QCOMPARE(FocusName(), u"Command1"_s);
    // Tab from each stop to the next, and from Command25 round to Command1;
    // Lbl1 holds index 28 and is passed over.
    for (size_t i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // At the last press i equals the chain size, and i % size wraps to 0, so the 33rd Tab
        // returns to Command1.
        QCOMPARE(FocusName(), QString::fromLatin1(chain[i % chain.size()]));
    }
    // Backtab from Command1 runs the chain backwards to its last stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), u"Command25"_s);
    // Clicking the NoFocus label must leave the focus where it was.
    QTest::mouseClick(w.label(), Qt::LeftButton);
    QCOMPARE(FocusName(), u"Command25"_s);
}

// Minimum, maximum and current size all equal 316 by 509, so any resize, larger or smaller, is
// refused.
void LayoutTest::windowIsFixed() {
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QCOMPARE(w.form->windowTitle(), u"حاسبة Zendaric ver 0.1"_s);
    QCOMPARE(w.form->size(), QSize(316, 509));
    QCOMPARE(w.form->minimumSize(), QSize(316, 509));
    QCOMPARE(w.form->maximumSize(), QSize(316, 509));
    w.form->resize(400, 600);
    QCOMPARE(w.form->size(), QSize(316, 509));
    w.form->resize(200, 300);
    QCOMPARE(w.form->size(), QSize(316, 509));

    // A title bar with close and minimize buttons, no maximize button, and a frame.
    const Qt::WindowFlags flags = w.form->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::FramelessWindowHint));
}

// Every image in the icon file must be one of the window icon's sizes and render to the same
// pixels; both sides are converted to ARGB32 so the formats match in the comparison.
void LayoutTest::windowIconIsTheIconFile() {
    CalculatorWindow w;
    const QIcon icon = w.form->windowIcon();
    QImageReader file(QStringLiteral(ZENDARIC_ASSETS_DIR "/icon.ico"));
    QCOMPARE(file.imageCount(), 2);
    for (int i = 0; i < file.imageCount(); ++i) {
        QVERIFY(file.jumpToImage(i));
        const QImage drawn = file.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(icon.availableSizes().contains(drawn.size()), qPrintable(file.errorString()));
        QCOMPARE(icon.pixmap(drawn.size()).toImage().convertToFormat(QImage::Format_ARGB32), drawn);
    }
    // Exactly the file's two sizes, with no extra ones.
    QCOMPARE(icon.availableSizes().size(), 2);
}

void LayoutTest::windowNamesItsDesktopEntry() {
    CalculatorWindow w;
    // The entry's own file name, by which a Wayland shell finds it and its icon.
    const QStringList entries =
        QDir(QStringLiteral(ZENDARIC_DATA_DIR)).entryList({u"*.desktop"_s}, QDir::Files);
    // There must be exactly one desktop entry, and its file name must be the application's desktop
    // file name plus ".desktop".
    QCOMPARE(entries, QStringList{QGuiApplication::desktopFileName() + u".desktop"_s});
}

// Builds a window only to list its lines, one row per line, named after it.
void LayoutTest::linesShowHoweverLittleIsRepainted_data() {
    QTest::addColumn<int>("line");
    CalculatorWindow w;
    const auto lines = w.form->Lines();
    for (int i = 0; i < int(lines.size()); ++i)
        QTest::addRow("%s", lines[i].name) << i;
}

void LayoutTest::linesShowHoweverLittleIsRepainted() {
    // A pressed key or a changed box repaints a small part of the form; a
    // line there must come out as in a repaint of the whole, end points too.
    QFETCH(int, line);
    CalculatorWindow w;
    vb::Form &form = *w.form;
    // The reference: the whole form rendered at once.
    QImage whole(form.size(), QImage::Format_RGB32);
    form.render(&whole);
    const QLine drawn = form.Lines()[line].Pixels();
    // Normalised because a line may run right to left or upwards (Lin5 runs from y 152 up to 120);
    // widened by one pixel each way so the pixels beside the ends are checked too.
    const QRect around = QRect(drawn.p1(), drawn.p2()).normalized().adjusted(-1, -1, 1, 1);
    // A one-pixel target, refilled with magenta before each render, so a pixel the partial render
    // fails to draw shows up as a mismatch.
    QImage part(1, 1, QImage::Format_RGB32);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            part.fill(Qt::magenta);
            // Renders only the region of pixel x, y, which lands at the target's origin.
            form.render(&part, QPoint(), QRegion(x, y, 1, 1));
            QVERIFY2(part.pixel(0, 0) == whole.pixel(x, y),
                     qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
        }
}

void LayoutTest::buttonsHaveNoDefaultNorAccessKey() {
    CalculatorWindow w;
    const auto buttons = w.form->findChildren<vb::CommandButton *>();
    // The 29 buttons of the table.
    QCOMPARE(buttons.size(), 29);
    for (vb::CommandButton *button : buttons) {
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        // Neither default nor auto-default, so no button is pressed by Enter on behalf of another.
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
        // No ampersand in the text, so no mnemonic underline and no Alt access key.
        QVERIFY2(!button->text().contains(u'&'), qPrintable(button->objectName()));
        QVERIFY2(button->shortcut().isEmpty(), qPrintable(button->objectName()));
    }
    // The three caption buttons and their texts.
    QCOMPARE(w.button("Command42")->text(), u"X"_s);
    QCOMPARE(w.button("Command24")->text(), u"ver 0.1"_s);
    QCOMPARE(w.button("Command25")->text(), u"برامجنا"_s);
}

void LayoutTest::fonts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("fallbacks");
    // A negative width means only the height is checked, as fonts() tests room.width() >= 0.
    QTest::addColumn<QSize>("room"); // what every text must fit into

    // A caption button's 2-pixel border leaves 4 pixels less each way.
    const QStringList dejaVu{u"DejaVu Sans"_s};
    // Command42 is 25 by 17, so the room is 21 by 13; Command24 (57 by 17) leaves 53 by 13, and
    // Command25 (49 by 17) leaves 45 by 13.
    QTest::newRow("X in DejaVu Sans Bold 11 px")
        << u"Command42"_s << QStringList{u"X"_s} << 11 << true << u"DejaVu Sans"_s << dejaVu
        << QSize(21, 13);
    QTest::newRow("ver 0.1 in DejaVu Sans Bold 11 px")
        << u"Command24"_s << QStringList{u"ver 0.1"_s} << 11 << true << u"DejaVu Sans"_s << dejaVu
        << QSize(53, 13);
    QTest::newRow("برامجنا in DejaVu Sans Bold 11 px")
        << u"Command25"_s << QStringList{u"برامجنا"_s} << 11 << true << u"DejaVu Sans"_s << dejaVu
        << QSize(45, 13);
    // The room is Lbl1's full 33 by 33, since the label has no border.
    QTest::newRow("operator codes in Lbl1, 16 px bold")
        << u"Lbl1"_s
        << QStringList{u"+"_s, u"-"_s, u"×"_s, u"÷"_s, u"أس"_s, u"جذر"_s, u"x2"_s, u"x3"_s} << 16
        << true << u"DejaVu Sans"_s << dejaVu << QSize(33, 33);
    // These two are wider than Lbl1 at this size; the label draws them smaller.
    QTest::newRow("roots' codes in Lbl1, 16 px bold")
        << u"Lbl1"_s << QStringList{u"جذر2"_s, u"جذر3"_s} << 16 << true << u"DejaVu Sans"_s
        << dejaVu << QSize(-1, 33);
    // A text box's frame and margins leave 8 pixels less across, 4 down.
    const QStringList textBoxFaces{u"Noto Sans Arabic UI"_s, u"DejaVu Sans"_s};
    // Txt4 is 145 by 53, so 137 by 49 remain. Only Noto Sans Arabic UI is allowed, so the prompts
    // must need no fallback face.
    QTest::newRow("prompts show whole in Noto Sans Arabic UI 11 px")
        << u"Txt4"_s
        << QStringList{u"أدخل رقماً في خانة العدد الأول "_s, u"أدخل رقماً في خانة العددين  "_s,
                       u"غير معرفة"_s}
        << 11 << false << u"Noto Sans Arabic UI"_s << QStringList{u"Noto Sans Arabic UI"_s}
        << QSize(137, 49);
    // Txt1 is 81 by 19, so 73 by 15 remain; its digits may come from either face.
    QTest::newRow("pi shows whole in an operand box")
        << u"Txt1"_s << QStringList{u"3.141592654"_s} << 11 << false << u"Noto Sans Arabic UI"_s
        << textBoxFaces << QSize(73, 15);
    // The width is not checked, since a result this long need not fit Txt3; only the faces and the
    // height are.
    QTest::newRow("a result's letters come from DejaVu Sans")
        << u"Txt3"_s << QStringList{u"-1.23456789012346E+200"_s} << 11 << false
        << u"Noto Sans Arabic UI"_s << textBoxFaces << QSize(-1, 15);
}

void LayoutTest::fonts() {
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, face);
    QFETCH(QStringList, fallbacks);
    QFETCH(QSize, room);
    CalculatorWindow w;
    QWidget *widget = w.form->findChild<QWidget *>(control);
    QVERIFY(widget);

    const QFont font = widget->font();
    // QFontInfo reports the face actually matched, not the family that was asked for, so a missing
    // font fails here.
    const QFontInfo info(font);
    QCOMPARE(info.family(), face);
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
    const QFontMetrics metrics(font);
    // The line height must fit the room's height.
    QVERIFY2(metrics.height() <= room.height(), qPrintable(QString::number(metrics.height())));
    std::set<QString> allowed;
    // Lower-cased to match the family names FacesDrawing returns.
    for (const QString &family : fallbacks)
        allowed.insert(family.toLower());
    for (const QString &text : texts) {
        // Each face that draws part of the text, fallbacks included, must be one of the allowed
        // families.
        for (const QString &drawnBy : FacesDrawing(text, font))
            QVERIFY2(allowed.count(drawnBy), qPrintable(text + u" drawn by "_s + drawnBy));
        if (room.width() >= 0)
            QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                     qPrintable(text + u": "_s + QString::number(metrics.horizontalAdvance(text))));
    }
}

// steps is a script run on the window; box names the text box whose text is then measured;
// rightToLeft says whether that text runs from right to left.
void LayoutTest::textPlacement_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("a prompt reads from the right edge of Txt4") << u"+"_s << u"Txt4"_s << true;
    QTest::newRow("a short message reads from the right edge of Txt4")
        << u"5 ÷ 0 ="_s << u"Txt4"_s << true;
    QTest::newRow("a digit stands at the right edge of Txt1") << u"5"_s << u"Txt1"_s << false;
    QTest::newRow("pi shows whole in Txt1") << u"pi"_s << u"Txt1"_s << false;
    QTest::newRow("the second operand ends at the right edge of Txt2")
        << u"5 + 12"_s << u"Txt2"_s << false;
    QTest::newRow("a result ends at the right edge of Txt3") << u"5 + 12 ="_s << u"Txt3"_s << false;
}

void LayoutTest::textPlacement() {
    QFETCH(QString, steps);
    QFETCH(QString, box);
    QFETCH(bool, rightToLeft);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    // Play runs the row's steps on the window before the box is read.
    Play(w, steps);
    vb::TextBox *target = w.box(qPrintable(box));
    const QString text = target->Text();
    // An empty text would put both caret positions in one place and prove nothing.
    QVERIFY(!text.isEmpty());

    const int start = CaretX(target, 0);
    // The caret after the last character; in right-to-left text it lies left of the caret at 0.
    const int end = CaretX(target, int(text.size()));
    // Unscrolled, the caret's two ends lie the text's width apart: it shows
    // whole.
    QVERIFY2(qAbs(qAbs(end - start) - target->fontMetrics().horizontalAdvance(text)) <= 1,
             qPrintable(QStringLiteral("ends at %1 and %2").arg(start).arg(end)));
    // Right-to-left text must start on the right, and any other text must start on the left.
    QCOMPARE(start > end, rightToLeft);
    // Whichever end lies to the right is the one that must meet the right edge.
    const int right = rightToLeft ? start : end;
    // The frame and the line edit's margin take 7 pixels.
    QVERIFY2(right >= target->width() - 8 && right < target->width(),
             qPrintable(QString::number(right)));
}

// A full application object, which widgets, focus and key events need.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
