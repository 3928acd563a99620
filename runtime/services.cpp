#include "services.h"

#include "closerequests.h"
#include "fonts.h"
#include "form.h"
#include "numeric.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <QUrl>

namespace vb {

namespace {

std::function<void()> &EndHandler() {
    static std::function<void()> handler;
    return handler;
}

bool ended = false;

// Windows' Arabic message boxes word OK "موافق"; Qt's catalogue says "حسنًا".
class ArabicOkTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("موافق");
        return {};
    }
};

void InstallTranslations() {
    // Children of the application, so installed once for its life.
    static QPointer<QTranslator> qtTexts;
    if (qtTexts)
        return;
    qtTexts = new QTranslator(qApp);
    // The window is laid out as it was drawn, left to right, whatever the
    // language: Qt's Arabic catalogue would otherwise mirror every window.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const QLocale locale = QLocale::system();
    // Under the C locale there is nothing to translate: no file is looked for.
    if (locale.language() == QLocale::C)
        return;
    if (!qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(qtTexts);
    // Installed last, so searched first; only where Qt's texts are Arabic.
    if (qtTexts->language().startsWith(u"ar"))
        QCoreApplication::installTranslator(new ArabicOkTranslator(qApp));
}

void PrepareApplication(const ProjectHeader &header) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(header.desktopFileName));
    InstallTranslations();
    EndOnCloseOfProgramWindows();
}

} // namespace

int ThunRTMain(const ProjectHeader &header) {
    // The program reads no command line: Qt sees only the program's name.
    static QByteArray name(header.executable);
    static char *argv[] = {name.data(), nullptr};
    static int argc = 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(header.name));
    return RunStartForm(header);
}

std::unique_ptr<Form> StartForm(const ProjectHeader &header) {
    PrepareApplication(header);
    ended = false;
    const QFont font = InstallFonts(*header.fonts);
    std::unique_ptr<Form> form = header.createStartForm();
    form->HoldLook(font);
    Form::Run([&form] { form->Form_Load(); });
    if (ended)
        return nullptr;
    form->show();
    return form;
}

int RunStartForm(const ProjectHeader &header) {
    const std::unique_ptr<Form> form = StartForm(header);
    // exit() stops only the event loops already running: an end asked for
    // while the form was being shown would leave this one to run on.
    return form && !ended ? QApplication::exec() : 0;
}

void vbaEnd() {
    if (EndHandler()) {
        EndHandler()();
        return;
    }
    ended = true;
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

void SetEndHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

void ShowRuntimeError(int number, const QString &description) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int rtcMsgBox(const QString &prompt, int buttons, const QString &title) {
    if (buttons != 0)
        throw RuntimeError(ErrorCode::InvalidProcedureCall, "Invalid procedure call or argument");
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return 1;
}

void rtcShell(const QString &commandLine, int windowStyle) {
    static const QString urlHandler = QString::fromUtf16(UrlHandlerCommand);
    if (!commandLine.startsWith(urlHandler))
        throw RuntimeError(ErrorCode::FileNotFound, "File not found");
    // The opener has no say in the window style: it asks the desktop, which
    // shows the browser normally and focused.
    (void)windowStyle;
    // Qt's services start the desktop's opener directly, never through a
    // shell, the address percent-encoded as one argument; in a sandbox they
    // ask the desktop's portal.
    const QUrl address(commandLine.mid(urlHandler.size()));
    if (!QDesktopServices::openUrl(address))
        ShowRuntimeError(static_cast<int>(ErrorCode::FileNotFound),
                         QStringLiteral("File not found"));
}

} // namespace vb
