// The window under a desktop's theme: dark colours, a large serif font and
// another widget style, set before the window is built and again once it
// shows, as desktops do. The window must look exactly as it does bare.
#include "calculatorwindow.h"

#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace {

QPalette DarkPalette(const QColor &highlight) {
    QPalette dark(QColor(53, 53, 53), QColor(30, 30, 30));
    for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase})
        dark.setColor(role, QColor(20, 20, 20));
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                      QPalette::BrightText, QPalette::ToolTipText, QPalette::HighlightedText})
        dark.setColor(role, QColor(235, 235, 235));
    dark.setColor(QPalette::Highlight, highlight);
    return dark;
}

struct Theme {
    QPalette palette;
    QFont font;
    QString style;
    // Some desktops give the kinds of controls palettes and fonts of their own.
    bool perClass = false;
};

void Apply(const Theme &theme) {
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.font);
    if (theme.perClass) {
        for (const char *kind : {"QLineEdit", "QPushButton", "QLabel"}) {
            QApplication::setPalette(theme.palette, kind);
            QApplication::setFont(theme.font, kind);
        }
    }
    QApplication::setStyle(QStyleFactory::create(theme.style));
}

// A result fitted into its box, a prompt and a pending code on show.
void Drive(const CalculatorWindow &w) { Play(w, u"10 ÷ 3 = + pi × ."_s); }

// The window with the focus mark on a key, then with a selection in Txt1,
// side by side.
QImage Look(const CalculatorWindow &w) {
    w.button("Command3")->setFocus();
    QApplication::processEvents();
    const QImage key = w.form->grab().toImage();
    w.box("Txt1")->setFocus();
    w.box("Txt1")->setSelection(0, 4);
    QApplication::processEvents();
    const QImage selection = w.form->grab().toImage();
    QImage both(key.width() * 2, key.height(), key.format());
    QPainter painter(&both);
    painter.drawImage(0, 0, key);
    painter.drawImage(key.width(), 0, selection);
    return both;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void sameLookUnderADesktopTheme_data();
    void sameLookUnderADesktopTheme();

private:
    Theme bare_;
    QImage bareLook_;
};

void ThemeTest::initTestCase() {
    bare_ = {QApplication::palette(), QApplication::font(), QApplication::style()->name()};
    CalculatorWindow w;
    QVERIFY(w.exposed);
    Drive(w);
    bareLook_ = Look(w);
    QCOMPARE(w.text("Txt3"), u"3.33333333333333"_s);
    QCOMPARE(w.text("Txt4"), u"أدخل رقماً في خانة العدد الأول "_s);
    QCOMPARE(w.caption(), u"×"_s);
    QVERIFY(w.box("Txt3")->font().pixelSize() < 11);
}

void ThemeTest::cleanup() {
    // Qt keeps a class's palette and font until they are set again.
    bare_.perClass = true;
    Apply(bare_);
}

void ThemeTest::sameLookUnderADesktopTheme_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("perClass");
    QTest::newRow("theme before the window is built") << true << false << u"Fusion"_s << false;
    QTest::newRow("theme once the window shows") << false << true << u"Fusion"_s << false;
    QTest::newRow("theme before and after") << true << true << u"Fusion"_s << false;
    QTest::newRow("another style, before and after") << true << true << u"Windows"_s << false;
    QTest::newRow("per kind of control, before and after") << true << true << u"Fusion"_s << true;
}

void ThemeTest::sameLookUnderADesktopTheme() {
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QString, style);
    QFETCH(bool, perClass);
    QFont serif(u"DejaVu Serif"_s, 14);
    serif.setItalic(true);
    if (before)
        Apply({DarkPalette(QColor(255, 140, 0)), serif, style, perClass});
    CalculatorWindow w;
    QVERIFY(w.exposed);
    Drive(w);
    if (after) {
        Apply({DarkPalette(QColor(200, 0, 200)), serif, style, perClass});
        QApplication::processEvents();
    }
    QImage look = Look(w);
    QCOMPARE(look.size(), bareLook_.size());
    if (look != bareLook_) {
        look.save(u"theme-%1.png"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
        bareLook_.save(u"theme-bare.png"_s);
        QFAIL("the window looks different under the theme; see theme-*.png");
    }
}

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
