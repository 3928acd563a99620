// The window as a screen reader finds it: every button and box under the
// window's accessible interface, each with a name of its own that says what
// it does, and the label named by the pending code it shows.
#include "calculatorwindow.h"

#include <QAccessible>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Every interface under the window's, the window's own first.
QList<QAccessibleInterface *> Tree(QWidget *window) {
    // Walks the tree breadth first, so the window's own interface comes first, then its children,
    // then theirs, level by level.
    QList<QAccessibleInterface *> all;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *iface = pending.takeFirst();
        // A null or invalid interface is dropped, and its children are never queued, so a whole
        // broken subtree is left out of the list.
        if (!iface || !iface->isValid())
            continue;
        all << iface;
        for (int i = 0; i < iface->childCount(); ++i)
            pending << iface->child(i);
    }
    return all;
}

QString Name(const QAccessibleInterface *iface) { return iface->text(QAccessible::Name); }

// Only letters count: Arabic-Indic digits, punctuation and Latin text in a name never satisfy it.
bool HasArabicLetter(const QString &text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Arabic; });
}

// The one interface in the window's tree with this name.
QAccessibleInterface *Named(const CalculatorWindow &w, const QString &name) {
    // Returns null both when no interface has the name and when two or more share it, so an
    // ambiguous name fails the lookup instead of picking one.
    QAccessibleInterface *found = nullptr;
    for (QAccessibleInterface *iface : Tree(w.form.get())) {
        if (Name(iface) != name)
            continue;
        if (found)
            return nullptr;
        found = iface;
    }
    return found;
}

// Clicks the button a screen reader would announce by this name.
void ClickNamed(const CalculatorWindow &w, const QString &name) {
    // A failed QVERIFY or QCOMPARE here returns only from this helper, so callers must check
    // QTest::currentTestFailed before going on.
    QAccessibleInterface *iface = Named(w, name);
    QVERIFY2(iface, qPrintable(u"no single control named \"%1\""_s.arg(name)));
    QCOMPARE(iface->role(), QAccessible::Button);
    auto *button = qobject_cast<vb::CommandButton *>(iface->object());
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyButtonAndBoxHasItsOwnName();
    void namesSayWhatKeysDo_data();
    void namesSayWhatKeysDo();
    void resultButtonsNameTheBoxTheyFill_data();
    void resultButtonsNameTheBoxTheyFill();
    void captionButtonsSayWhatTheyDo();
    void labelIsNamedByItsPendingCode();
};

void AccessibilityTest::everyButtonAndBoxHasItsOwnName() {
    CalculatorWindow w;
    QVERIFY(w.exposed);

    QHash<QString, QString> owner; // name -> control
    QStringList buttons, boxes;
    for (QAccessibleInterface *iface : Tree(w.form.get())) {
        auto *widget = qobject_cast<QWidget *>(iface->object());
        const bool isButton = qobject_cast<vb::CommandButton *>(widget);
        const bool isBox = qobject_cast<vb::TextBox *>(widget);
        // Labels, the form itself and any other interface are skipped: only command buttons and
        // text boxes are checked and counted.
        if (!isButton && !isBox)
            continue;
        const QString control = widget->objectName();
        (isButton ? buttons : boxes) << control;
        QCOMPARE(iface->role(), isButton ? QAccessible::Button : QAccessible::EditableText);

        const QString name = Name(iface);
        // Each name must be non-blank, contain an Arabic letter and not have been seen on any
        // earlier button or box.
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control));
        QVERIFY2(HasArabicLetter(name), qPrintable(u"%1: \"%2\""_s.arg(control, name)));
        QVERIFY2(!owner.contains(name),
                 qPrintable(u"%1 and %2 are both \"%3\""_s.arg(owner.value(name), control, name)));
        owner.insert(name, control);
        // A tooltip would show on hover: the name is for the screen reader only.
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(control));
    }
    // 29 buttons and 4 boxes; the owner count of 33 equals their sum only if no name is shared
    // across the two kinds.
    QCOMPARE(buttons.size(), 29);
    QCOMPARE(boxes.size(), 4);
    // Each control once: none is hidden from the tree, none counted twice.
    QCOMPARE(QSet<QString>(buttons.begin(), buttons.end()).size(), 29);
    QCOMPARE(QSet<QString>(boxes.begin(), boxes.end()).size(), 4);
    QCOMPARE(owner.size(), 33);
}

// Keys clicked by the names a screen reader announces, and what the boxes and
// the label then hold.
void AccessibilityTest::namesSayWhatKeysDo_data() {
    // The names are clicked in order; the other columns hold the expected Txt1, Txt2, Txt3 and
    // label caption, an empty QString meaning empty.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("code");

    QTest::newRow("digits") << QStringList{u"واحد"_s, u"اثنان"_s, u"ثلاثة"_s, u"أربعة"_s,
                                           u"خمسة"_s, u"ستة"_s,   u"سبعة"_s,  u"ثمانية"_s,
                                           u"تسعة"_s, u"صفر"_s}
                            << u"1234567890"_s << QString() << QString() << QString();
    QTest::newRow("point") << QStringList{u"واحد"_s, u"فاصلة عشرية"_s, u"خمسة"_s} << u"1.5"_s
                           << QString() << QString() << QString();
    QTest::newRow("pi") << QStringList{u"باي"_s} << u"3.141592654"_s << QString() << QString()
                        << QString();

    const std::pair<QString, QString> operators[] = {
        {u"جمع"_s, u"+"_s},           {u"طرح"_s, u"-"_s},         {u"ضرب"_s, u"×"_s},
        {u"قسمة"_s, u"÷"_s},          {u"رفع إلى أس"_s, u"أس"_s}, {u"جذر نوني"_s, u"جذر"_s},
        {u"تربيع"_s, u"x2"_s},        {u"تكعيب"_s, u"x3"_s},      {u"جذر تربيعي"_s, u"جذر2"_s},
        {u"جذر تكعيبي"_s, u"جذر3"_s},
    };
    // Each row clicks "2" then one operator: Txt1 keeps "2", the other boxes stay empty, and the
    // label shows the operator's code, which also names the row.
    for (const auto &[name, code] : operators)
        QTest::addRow("%s", qPrintable(code))
            << QStringList{u"اثنان"_s, name} << u"2"_s << QString() << QString() << code;

    // 2 × 3 then "=" leaves 6 in Txt3 with both operand boxes emptied, while clearing all instead
    // leaves every box and the label empty.
    QTest::newRow("evaluation") << QStringList{u"اثنان"_s, u"ضرب"_s, u"ثلاثة"_s, u"يساوي"_s}
                                << QString() << QString() << u"6"_s << QString();
    QTest::newRow("reset") << QStringList{u"اثنان"_s, u"ضرب"_s, u"ثلاثة"_s, u"مسح الكل"_s}
                           << QString() << QString() << QString() << QString();
}

void AccessibilityTest::namesSayWhatKeysDo() {
    QFETCH(QStringList, names);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QFETCH(QString, code);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    for (const QString &name : names) {
        ClickNamed(w, name);
        // Stops at the first click whose name failed to resolve, as the helper's own failure
        // returns only from itself.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(w.text("Txt1"), first);
    QCOMPARE(w.text("Txt2"), second);
    QCOMPARE(w.text("Txt3"), result);
    QCOMPARE(w.caption(), code);
}

// The two "=" beside the result box carry it up into an operand box; each
// is heard with that box's name, and the keypad's "=" with neither.
void AccessibilityTest::resultButtonsNameTheBoxTheyFill_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("right of the result") << u"Command34"_s;
    QTest::newRow("left of the result") << u"Command15"_s;
}

void AccessibilityTest::resultButtonsNameTheBoxTheyFill() {
    QFETCH(QString, button);
    CalculatorWindow w;
    QVERIFY(w.exposed);
    Play(w, u"2 × 3 ="_s);
    QCOMPARE(w.text("Txt3"), u"6"_s);
    w.click(qPrintable(button));

    // Which operand box a result button fills is found from the outcome rather than assumed:
    // whichever now holds "6", the other must be empty.
    const char *filled = w.text("Txt1") == u"6"_s ? "Txt1" : "Txt2";
    const char *other = qstrcmp(filled, "Txt1") == 0 ? "Txt2" : "Txt1";
    QCOMPARE(w.text(filled), u"6"_s);
    QCOMPARE(w.text(other), QString());

    const QString filledName = Name(QAccessible::queryAccessibleInterface(w.box(filled)));
    const QString otherName = Name(QAccessible::queryAccessibleInterface(w.box(other)));
    const QString name = Name(QAccessible::queryAccessibleInterface(w.button(qPrintable(button))));
    // The button's accessible name must contain the filled box's name and not the other's, e.g. a
    // button that filled Txt1 names Txt1 only.
    QVERIFY2(name.contains(filledName), qPrintable(u"\"%1\" for %2"_s.arg(name, filledName)));
    QVERIFY2(!name.contains(otherName), qPrintable(u"\"%1\" for %2"_s.arg(name, otherName)));

    // The keypad's "=" evaluates rather than carries a result, so its name must mention neither
    // operand box.
    const QString evaluation = Name(QAccessible::queryAccessibleInterface(w.button("Command16")));
    QVERIFY(!evaluation.contains(filledName) && !evaluation.contains(otherName));
}

void AccessibilityTest::captionButtonsSayWhatTheyDo() {
    CalculatorWindow w;
    QVERIFY(w.exposed);
    {
        // The about key must open exactly one modal box, closed while this scope lasts, whose text
        // names the calculator; ends stays 0 afterwards, so closing it did not end the program.
        ModalBoxCloser boxes;
        ClickNamed(w, u"حول البرنامج"_s);
        QCOMPARE(boxes.closed.size(), 1);
        QVERIFY(boxes.closed.first().contains(u"حاسبة Zendaric"_s));
    }
    QCOMPARE(w.ends, 0);
    // Clicking the exit key by its announced name must request exactly one end.
    ClickNamed(w, u"إنهاء البرنامج"_s);
    QCOMPARE(w.ends, 1);
}

void AccessibilityTest::labelIsNamedByItsPendingCode() {
    CalculatorWindow w;
    QVERIFY(w.exposed);
    // The label is found by matching its object in the tree, which proves it is reachable there
    // and not only through its widget.
    QAccessibleInterface *label = nullptr;
    for (QAccessibleInterface *iface : Tree(w.form.get()))
        if (iface->object() == w.label())
            label = iface;
    QVERIFY2(label, "Lbl1 is not in the window's tree");
    QCOMPARE(label->role(), QAccessible::StaticText);
    QVERIFY(HasArabicLetter(label->text(QAccessible::Description)));
    // With no pending operator the label has no name, while its description still carries Arabic
    // text.
    QCOMPARE(Name(label), QString());

    w.click("Command4");
    w.click("Command17");
    // The label's name is the code of the pending operator: one operator key sets "+", a later one
    // replaces it with "أس".
    QCOMPARE(Name(label), u"+"_s);
    w.click("Command22");
    QCOMPARE(Name(label), u"أس"_s);
    w.click("Command8");
    w.click("Command16");
    QCOMPARE(w.text("Txt3"), u"1"_s);
    // Evaluating, which leaves 1 in Txt3, clears the pending code and so the name, while the
    // description stays.
    QCOMPARE(Name(label), QString());
    QVERIFY(HasArabicLetter(label->text(QAccessible::Description)));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
