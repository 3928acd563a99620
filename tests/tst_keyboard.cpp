// The window under the keyboard: the focus moving by Tab leaves the user's
// caret alone, Return and Enter click the focused button, an operand that is
// full refuses a digit instead of cutting the number, and a drop is a copy.
#include "calculatorwindow.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrl>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The exact text the about box must show, compared with what the modal-box closer collected.
const QString AboutText =
    u"حاسبة Zendaric تحفة عربية للعرب فقط و(((القادم أحلى))) مع تحيات Halvorin"_s;

// Searches all of the form's descendants by object name; yields null when none matches.
QWidget *Control(const CalculatorWindow &w, const QString &name) {
    return w.form->findChild<QWidget *>(name);
}

// Where Tab and Shift+Tab come from into each box.
struct TabNeighbours {
    // For each box, the control Tab leaves to come into it, and the one Shift+Tab leaves to come
    // into it.
    const char *box, *before, *after;
};
// Used both to build the Tab test's rows and to put the focus next to a box the user never
// entered.
constexpr TabNeighbours Neighbours[] = {
    {"Txt2", "Command1", "Txt1"},
    {"Txt1", "Txt2", "Command2"},
    {"Txt3", "Command39", "Command42"},
    {"Txt4", "Command15", "Command24"},
};

// Counts the clicks of every button of the window.
class ClickCounter {
public:
    // Spies are attached at construction, so clicks made before it are not counted.
    explicit ClickCounter(const CalculatorWindow &w) {
        for (vb::CommandButton *button : w.form->findChildren<vb::CommandButton *>())
            spies_.push_back({button->objectName(),
                              std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked)});
    }
    int buttons() const { return int(spies_.size()); }
    // Returns -1 for a name that is not one of the buttons, so a wrong name cannot pass as zero
    // clicks.
    int of(const QString &name) const {
        for (const auto &[button, spy] : spies_)
            if (button == name)
                return int(spy->size());
        return -1;
    }
    // Every click so far, as "name xN".
    QStringList all() const {
        QStringList clicks;
        for (const auto &[button, spy] : spies_)
            if (!spy->isEmpty())
                clicks << u"%1 x%2"_s.arg(button).arg(spy->size());
        return clicks;
    }

private:
    // QSignalSpy is a QObject and cannot be copied, so each is held by pointer to let the vector
    // grow.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies_;
};

// Takes the web addresses the program opens in place of the desktop's
// opener while it lives, and counts them.
class OpenerLog : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the slot by its name, "open", for every https address, which is why
    // open is Q_INVOKABLE; the destructor drops the handler before the object goes.
    OpenerLog() { QDesktopServices::setUrlHandler(u"https"_s, this, "open"); }
    ~OpenerLog() override { QDesktopServices::unsetUrlHandler(u"https"_s); }

    int starts() const { return starts_; }
    Q_INVOKABLE void open(const QUrl &) { ++starts_; }

private:
    int starts_ = 0;
};

void SendKey(QWidget *widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             bool autoRepeat) {
    // Space carries a space as its text; Return and Enter carry a carriage return.
    const QString text = key == Qt::Key_Space ? u" "_s : u"\r"_s;
    // Built by hand so that the auto-repeat flag can be set on each event.
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(widget, &event);
}

// A text of `size` characters that shows any cut: fives, then a seven.
QString Filled(int size) { return QString(size - 1, u'5') + u'7'; }

enum class At { Front, Middle, End };

// Puts the user's caret, or a selection of `selected` characters, at the
// front, in the middle or at the end of the box's text.
void PlaceCaret(vb::TextBox *box, At at, int selected) {
    const int size = int(box->Text().size());
    // At End the start is size minus selected, so a selection ends at the last character; for
    // example, size 10 with 3 selected starts at 7 and takes 7 to 9.
    const int start = at == At::Front ? 0 : at == At::Middle ? size / 2 : size - selected;
    if (selected > 0)
        box->setSelection(start, selected);
    else
        box->setCursorPosition(start);
}

// A snapshot of what the user's keys act on: text, caret, selection start and selected text. The
// defaulted == compares all four, so one QCOMPARE shows that nothing moved.
struct Marks {
    QString text;
    int caret, start;
    QString selected;
    bool operator==(const Marks &) const = default;
};

Marks MarksOf(const vb::TextBox *box) {
    return {box->Text(), box->cursorPosition(), box->selectionStart(), box->selectedText()};
}

// The box's text with `inserted` in place of the selection or at the caret.
QString Inserted(const Marks &before, const QString &inserted) {
    // The selection's start when there is one, else the caret; the selected characters are
    // skipped. For example, "12345" with "23" selected from 1 and "9" inserted gives "1945".
    const int start = before.selected.isEmpty() ? before.caret : before.start;
    return before.text.left(start) + inserted + before.text.mid(start + before.selected.size());
}

} // namespace

namespace QTest {
// Lets QCOMPARE print two Marks that differ. Texts can be at capacity, so only the length, the
// last four characters and the first eight selected ones are shown; QTest frees the qstrdup copy.
template <> char *toString(const Marks &m) {
    return qstrdup(qPrintable(
        u"%1 characters ending \"%2\", caret %3, selection at %4 \"%5\""_s.arg(m.text.size())
            .arg(m.text.right(4))
            .arg(m.caret)
            .arg(m.start)
            .arg(m.selected.left(8))));
}
} // namespace QTest

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabKeepsCaretAndSelection_data();
    void tabKeepsCaretAndSelection();
    void enterKeysClickTheFocusedButton_data();
    void enterKeysClickTheFocusedButton();
    void enterKeysClickEveryButtonOnce_data();
    void enterKeysClickEveryButtonOnce();
    void onePressOneClick_data();
    void onePressOneClick();
    void enterInATextBoxDoesNothing_data();
    void enterInATextBoxDoesNothing();
    void fullOperandRefusesADigit_data();
    void fullOperandRefusesADigit();
    void messageLineTakesWhatFits_data();
    void messageLineTakesWhatFits();
    void dropsAreCopies_data();
    void dropsAreCopies();
};

void KeyboardTest::tabKeepsCaretAndSelection_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");     // the key that brings the focus back in
    QTest::addColumn<bool>("placed"); // false: the user never was in the box
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");       // negative: selected leftwards
    QTest::addColumn<QString>("expected"); // after the next key

    struct Case {
        const char *name;
        bool placed;
        int start, length;
        QString expected;
    };
    // The box holds "1234"; the next key is "9".
    const Case cases[] = {
        {"caret in the middle", true, 2, 0, u"12934"_s},
        {"caret at the front", true, 0, 0, u"91234"_s},
        {"selection", true, 1, 2, u"194"_s},
        {"selection made leftwards", true, 3, -2, u"194"_s},
        {"whole text selected by the user", true, 0, 4, u"9"_s},
        {"never focused, caret at the end", false, 4, 0, u"12349"_s},
    };
    // Four boxes, two keys and six cases make 48 rows.
    for (const auto &[box, before, after] : Neighbours)
        for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)})
            for (const Case &c : cases)
                QTest::addRow("%s, %s, %s", box, key == Qt::Key_Tab ? "Tab" : "Shift+Tab", c.name)
                    << QString::fromLatin1(box) << key << c.placed << c.start
                    << c.length
                    // The result box takes no key: it keeps its text.
                    << (box == "Txt3"_L1 ? u"1234"_s : c.expected);
}

void KeyboardTest::tabKeepsCaretAndSelection() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(bool, placed);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    if (box == "Txt2"_L1)
        Play(w, u"7 +"_s); // the keypad now enters the second operand
    vb::TextBox *b = w.box(qPrintable(box));
    b->SetText(u"1234"_s);
    const bool tab = key == Qt::Key_Tab;
    if (placed) {
        // A real click, so that the box is where the user last was.
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->hasFocus());
        // A zero length places a plain caret; a negative one selects leftwards, as in the data.
        if (length != 0)
            b->setSelection(start, length);
        else
            b->setCursorPosition(start);
        // Out the other way, so that the key brings the focus back.
        QTest::keyClick(b, tab ? Qt::Key_Backtab : Qt::Key_Tab);
        QVERIFY(!b->hasFocus());
    } else {
        // Without the click the focus goes straight to the neighbour the key leaves from, so the
        // box never had the user's caret and keeps the one SetText left.
        for (const auto &n : Neighbours)
            if (box == QLatin1String(n.box))
                Control(w, QString::fromLatin1(tab ? n.before : n.after))->setFocus();
    }
    const Marks left = MarksOf(b);
    // After setSelection the caret stands at start plus length: for "selection made leftwards", 3
    // - 2 = 1. Without a click it is 4, the end of "1234".
    QCOMPARE(left.caret, placed ? start + length : 4);

    // The key goes to whatever holds the focus, as a real key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), b);
    // Coming in by Tab or Shift+Tab must neither select all nor move the caret.
    QCOMPARE(MarksOf(b), left);

    // Txt1 and Txt2 get the "9" from the keypad and Txt4 from typing; Txt3 gets nothing and keeps
    // "1234", as its rows expect.
    if (box == "Txt1"_L1 || box == "Txt2"_L1)
        w.press(u"9"_s); // a real click on the key, which takes the focus
    else if (box == "Txt4"_L1)
        QTest::keyClicks(b, u"9"_s);
    QCOMPARE(b->Text(), expected);
}

void KeyboardTest::enterKeysClickTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    const struct {
        const char *name, *button;
    } buttons[] = {
        {"digit 1", "Command4"},  {"operator +", "Command17"}, {"X", "Command42"},
        {"ver 0.1", "Command24"}, {"web page", "Command25"},
    };
    // Three keys on five buttons make 15 rows.
    for (const auto &k : keys)
        for (const auto &b : buttons)
            QTest::addRow("%s on %s", k.name, b.name)
                << k.key << k.modifiers << QString::fromLatin1(b.button);
}

void KeyboardTest::enterKeysClickTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    // Made before the window, so that the web-page button's address reaches the log and not the
    // desktop.
    OpenerLog opener;
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    // Puts "12" in the first operand, so that digit 1 is expected to leave "121".
    w.press(u"12"_s);
    ModalBoxCloser closer;
    // Made after that setup, so only the click caused by the key is counted.
    const ClickCounter clicks(w);
    QWidget *b = Control(w, button);
    // Focus given as Tab would give it.
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());

    QTest::keyClick(b, Qt::Key(key), modifiers);

    // Exactly one click in all, on exactly that button.
    QCOMPARE(clicks.all(), QStringList{button + u" x1"_s});
    // Each went through the form's event procedure, once.
    if (button == "Command4"_L1) {
        QCOMPARE(w.text("Txt1"), u"121"_s);
    } else if (button == "Command17"_L1) {
        QCOMPARE(w.caption(), u"+"_s);
    } else if (button == "Command42"_L1) {
        QCOMPARE(w.ends, 1);
    } else if (button == "Command24"_L1) {
        QCOMPARE(closer.closed, QStringList{AboutText});
        QCOMPARE(w.ends, 0);
    } else {
        QTRY_COMPARE(opener.starts(), 1);
    }
}

void KeyboardTest::enterKeysClickEveryButtonOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void KeyboardTest::enterKeysClickEveryButtonOnce() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    OpenerLog opener;
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    ModalBoxCloser closer;
    const ClickCounter clicks(w);
    // The form has 29 command buttons; each must take its key once.
    QCOMPARE(clicks.buttons(), 29);
    const QList<vb::CommandButton *> buttons = w.form->findChildren<vb::CommandButton *>();
    for (vb::CommandButton *b : buttons) {
        // No button may be default or auto-default, so that the key reaches the focused button
        // itself.
        QVERIFY(!b->autoDefault() && !b->isDefault());
        // Headless, the window is not made active again when the about box
        // closes.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        b->setFocus(Qt::TabFocusReason);
        QVERIFY2(b->hasFocus(), qPrintable(b->objectName()));
        QTest::keyClick(b, Qt::Key(key), modifiers);
        // Checked per button right after its own key, so that a key clicking a different button
        // shows up at once.
        QCOMPARE(clicks.of(b->objectName()), 1);
    }
    // Twenty-nine buttons with clicks means none was missed.
    QCOMPARE(clicks.all().size(), 29);
    // The X button ends the program once, and the about box was shown and closed once.
    QCOMPARE(w.ends, 1);
    QCOMPARE(closer.closed, QStringList{AboutText});
}

void KeyboardTest::onePressOneClick_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("repeats"); // auto-repeats while each press is held
    QTest::addColumn<bool>("released");
    QTest::addColumn<int>("clicks");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
        const char *name = key == Qt::Key_Return  ? "Return"
                           : key == Qt::Key_Enter ? "Enter"
                                                  : "Space";
        // Five auto-repeats while held still make one click, given on the final release.
        QTest::addRow("%s held down", name) << key << 1 << 5 << true << 1;
        QTest::addRow("%s pressed twice", name) << key << 2 << 0 << true << 2;
        // Still down after two repeats: no release, so no click, and the button stays down.
        QTest::addRow("%s still down", name) << key << 1 << 2 << false << 0;
        // A release with no press before it clicks nothing.
        QTest::addRow("%s released with no press", name) << key << 0 << 0 << true << 0;
    }
}

void KeyboardTest::onePressOneClick() {
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, repeats);
    QFETCH(bool, released);
    QFETCH(int, clicks);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    vb::CommandButton *one = w.button("Command4");
    one->setFocus(Qt::TabFocusReason);
    QVERIFY(one->hasFocus());
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // At least one pass, so the release-only row still sends its single release.
    for (int press = 0; press < std::max(presses, 1); ++press) {
        if (presses > 0) {
            SendKey(one, QEvent::KeyPress, key, modifiers, false);
            // Each repeat is a release and a press, both flagged as auto-repeats.
            for (int repeat = 0; repeat < repeats; ++repeat) {
                // As the window system repeats a held key.
                SendKey(one, QEvent::KeyRelease, key, modifiers, true);
                SendKey(one, QEvent::KeyPress, key, modifiers, true);
            }
        }
        if (released)
            SendKey(one, QEvent::KeyRelease, key, modifiers, false);
    }
    // Each click of the digit 1 button adds a "1", so the text is one "1" per expected click.
    QCOMPARE(w.text("Txt1"), QString(clicks, u'1'));
    // A press with no final release leaves the button down.
    QCOMPARE(one->isDown(), !released);
}

void KeyboardTest::enterInATextBoxDoesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Both Enter keys in each of the four boxes make 8 rows.
    for (const char *box : {"Txt1", "Txt2", "Txt3", "Txt4"}) {
        QTest::addRow("Return in %s", box)
            << QString::fromLatin1(box) << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::addRow("keypad Enter in %s", box) << QString::fromLatin1(box) << int(Qt::Key_Enter)
                                                 << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
}

void KeyboardTest::enterInATextBoxDoesNothing() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    // Every box holds text and an operation is pending.
    Play(w, u"8 + 7 = pi + pi"_s);
    w.box("Txt4")->SetText(u"45"_s);
    vb::TextBox *b = w.box(qPrintable(box));
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->hasFocus());
    b->setCursorPosition(1);
    // Capture's three fields must all be non-empty, so a key that cleared or changed any of them
    // would show.
    const State before = Capture(w);
    QVERIFY(!before.first.isEmpty() && !before.second.isEmpty() && !before.result.isEmpty());
    const Marks marks = MarksOf(b);
    const ClickCounter clicks(w);

    QTest::keyClick(b, Qt::Key(key), modifiers);

    // Neither key may click any button or change the calculator's state, the box's caret or the
    // focus, nor end the program.
    QCOMPARE(clicks.all(), QStringList());
    CompareState(Capture(w), before);
    QCOMPARE(MarksOf(b), marks);
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(w.ends, 0);
}

void KeyboardTest::fullOperandRefusesADigit_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("room"); // characters the box still takes
    // A room of 0 means the box is at capacity; a selection makes room, since the key replaces it.
    QTest::addColumn<At>("at");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("fits");
    QTest::newRow("full, caret at the front") << u"9"_s << 0 << At::Front << 0 << false;
    QTest::newRow("full, caret in the middle") << u"9"_s << 0 << At::Middle << 0 << false;
    QTest::newRow("full, caret at the end") << u"9"_s << 0 << At::End << 0 << false;
    QTest::newRow("full, point at the front") << u"."_s << 0 << At::Front << 0 << false;
    QTest::newRow("full, zero in the middle") << u"0"_s << 0 << At::Middle << 0 << false;
    QTest::newRow("full, one digit selected at the front") << u"9"_s << 0 << At::Front << 1 << true;
    QTest::newRow("full, one digit selected in the middle")
        << u"9"_s << 0 << At::Middle << 1 << true;
    QTest::newRow("full, the last digit selected") << u"9"_s << 0 << At::End << 1 << true;
    QTest::newRow("full, three digits selected") << u"9"_s << 0 << At::Middle << 3 << true;
    QTest::newRow("room for one, caret at the front") << u"9"_s << 1 << At::Front << 0 << true;
    QTest::newRow("room for one, caret at the end") << u"9"_s << 1 << At::End << 0 << true;
}

void KeyboardTest::fullOperandRefusesADigit() {
    QFETCH(QString, key);
    QFETCH(int, room);
    QFETCH(At, at);
    QFETCH(int, selected);
    QFETCH(bool, fits);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    vb::TextBox *box = w.box("Txt1");
    // Capacity minus room characters, ending in a 7 so that a cut at the end would show.
    box->SetText(Filled(vb::TextBox::Capacity - room));
    QTest::mouseClick(box, Qt::LeftButton);
    PlaceCaret(box, at, selected);
    const Marks before = MarksOf(box);

    // A click on the keypad key, not a key typed into the box.
    w.press(key);

    const QString text = box->Text();
    // A refused key leaves text, caret and selection exactly as they were, rather than cutting the
    // number to make room.
    if (!fits) {
        QCOMPARE(MarksOf(box), before);
        return;
    }
    // The selected characters go and one comes in: full with three selected gives Capacity - 2.
    QCOMPARE(text.size(), before.text.size() - selected + 1);
    QCOMPARE(text, Inserted(before, key));
    // The caret ends just after the inserted character.
    QCOMPARE(box->cursorPosition(), (selected > 0 ? before.start : before.caret) + 1);
    QVERIFY(box->selectedText().isEmpty());
}

void KeyboardTest::messageLineTakesWhatFits_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("room");     // characters the box still takes
    QTest::addColumn<int>("selected"); // at the front of the text
    QTest::addColumn<int>("replaced"); // after the caret, by an input method
    // Qt's own limit holds: of what the user puts in, the box takes what
    // fits. The clipboard and the source of a drop keep the rest.
    QTest::newRow("typed, full") << u"keys"_s << u"9"_s << 0 << 0 << 0;
    QTest::newRow("typed over a selection, full") << u"keys"_s << u"9"_s << 0 << 1 << 0;
    QTest::newRow("typed, room for one") << u"keys"_s << u"9"_s << 1 << 0 << 0;
    // Five ways of pasting, each with four rows, make 20 rows.
    const QString ways[] = {u"Ctrl+V"_s, u"Shift+Insert"_s, u"input method"_s, u"menu"_s,
                            u"drop"_s};
    for (const QString &way : ways) {
        const QByteArray name = way.toUtf8();
        // Full, with one character selected: only one character of "123" gets in.
        QTest::addRow("%s, 123 over one character, full", name.constData())
            << way << u"123"_s << 0 << 1 << 0;
        QTest::addRow("%s, 123 over three characters, full", name.constData())
            << way << u"123"_s << 0 << 3 << 0;
        QTest::addRow("%s, 123 with room for two", name.constData())
            << way << u"123"_s << 2 << 0 << 0;
        QTest::addRow("%s, 123 with room for three", name.constData())
            << way << u"123"_s << 3 << 0 << 0;
    }
    // The input method's commit replaces two characters after the caret, so two of "123" fit even
    // when full.
    QTest::newRow("input method, 123 in place of two, full")
        << u"input method"_s << u"123"_s << 0 << 0 << 2;
    QTest::newRow("input method, 123 in place of two, room for one")
        << u"input method"_s << u"123"_s << 1 << 0 << 2;
}

void KeyboardTest::messageLineTakesWhatFits() {
    QFETCH(QString, way);
    QFETCH(QString, input);
    QFETCH(int, room);
    QFETCH(int, selected);
    QFETCH(int, replaced);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    vb::TextBox *box = w.box("Txt4");
    // Txt4 is not locked, so it takes typing, pasting and drops.
    QVERIFY(!box->Locked());
    box->SetText(Filled(vb::TextBox::Capacity - room));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    // A selection at the front, or a bare caret there when selected is 0.
    PlaceCaret(box, At::Front, selected);
    // Every paste takes this text; it must still be there, whole, afterwards.
    QGuiApplication::clipboard()->setText(input);
    const QString before = box->Text();

    if (way == "keys"_L1) {
        QTest::keyClicks(box, input);
    } else if (way == "Ctrl+V"_L1) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "Shift+Insert"_L1) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "input method"_L1) {
        QInputMethodEvent commit;
        // Replacement starting at the caret (offset 0), of replaced characters.
        commit.setCommitString(input, 0, replaced);
        QApplication::sendEvent(box, &commit);
    } else if (way == "menu"_L1) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, box->rect().center(),
                                    box->mapToGlobal(box->rect().center()));
        // A menu opened from the keyboard at the box's centre; it is open when the event returns,
        // found as the active popup.
        QApplication::sendEvent(box, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The scope guard closes the menu on every exit, failed checks included.
        const auto close = qScopeGuard([menu] { menu->close(); });
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
    } else if (way == "drop"_L1) {
        // Dropped at the very front, where the caret stands.
        QMimeData data;
        data.setText(input);
        QDropEvent drop(QPointF(1, box->height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        // Called through QObject, where event is public, so the drop goes straight to the box
        // without a real drag.
        static_cast<QObject *>(box)->event(&drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }

    // A drop goes in where it lands and leaves the selection.
    const int gone = way == "drop"_L1 ? 0 : selected + replaced;
    // For example, "123" over one character when full gives gone 1 and taken min(3, 0 + 1) = 1, so
    // the text is "1" followed by all but the first character of before.
    const int taken = std::min(int(input.size()), room + gone);
    QCOMPARE(box->Text().size(), vb::TextBox::Capacity - room - gone + taken);
    QCOMPARE(box->Text(), input.left(taken) + before.mid(gone));
    // What the box left out stays on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), input);
}

void KeyboardTest::dropsAreCopies_data() {
    QTest::addColumn<Qt::DropActions>("actions");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    // Shift is how a user asks for a move.
    QTest::newRow("copy or move, a move proposed")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 5
        << true;
    QTest::newRow("copy or move, a copy proposed")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::KeyboardModifiers() << 5 << true;
    // Far over capacity, yet the drop is taken, cut down to what fits.
    QTest::newRow("40,000 characters, a move proposed")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 40000
        << true;
    // Offering only a move is refused, since the box only copies.
    QTest::newRow("a move only") << Qt::DropActions(Qt::MoveAction)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 5 << false;
}

void KeyboardTest::dropsAreCopies() {
    QFETCH(Qt::DropActions, actions);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, size);
    QFETCH(bool, taken);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    vb::TextBox *box = w.box("Txt4");
    box->SetText(u"abc"_s);
    QMimeData data;
    // Ends in a 7, so a cut shows.
    data.setText(Filled(size));
    const QPointF at(box->width() / 2, box->height() / 2);

    // As a drag from another program comes: it enters, moves, then drops.
    QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, modifiers);
    static_cast<QObject *>(box)->event(&enter);
    // Acceptance of the enter event decides whether the drop is taken at all.
    QCOMPARE(enter.isAccepted(), taken);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, modifiers);
    static_cast<QObject *>(box)->event(&drop);

    QCOMPARE(drop.isAccepted(), taken);
    if (!taken) {
        QCOMPARE(box->Text(), u"abc"_s);
        return;
    }
    if (enter.isAccepted())
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
    // The source reads this action to decide whether to delete what it sent.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // Three characters plus the dropped ones, capped at capacity: 40,000 dropped gives exactly
    // Capacity.
    QCOMPARE(box->Text().size(), std::min(3 + size, int(vb::TextBox::Capacity)));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
