#include "form.h"

#include "numeric.h"
#include "pictures.h"
#include "services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdlib>

namespace vb {

Form::Form(QWidget *parent) : QWidget(parent) {
    // A fixed frame: nothing lays the controls out again, so there is no
    // maximise box, and the form's equal minimum and maximum size keep the
    // window manager from resizing it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

namespace {

// The style Qt draws with where no desktop names one, for all forms.
QStyle *FormStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void Form::HoldLook(const QFont &font) {
    // Every colour the form does not set is the style's own, not the
    // desktop's; set whole, the palette and the font leave nothing for the
    // desktop to fill in, and the controls take theirs from the form.
    QStyle *style = FormStyle();
    QPalette colours = palette().resolve(style->standardPalette());
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.setBrush(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             colours.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    setPalette(colours);
    setFont(font);
    // A style is not inherited: each control gets it.
    setStyle(style);
    for (QWidget *control : findChildren<QWidget *>())
        control->setStyle(style);
}

void Form::setPicture(const QString &resource) {
    pictureName_ = resource;
    picture_ = LoadPicture(resource);
    update();
}

void Form::setIcon(const QString &resource) {
    iconName_ = resource;
    QIcon icon;
    for (const QImage &image : LoadPictures(resource))
        icon.addPixmap(QPixmap::fromImage(image));
    setWindowIcon(icon);
}

void Form::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // One rectangle of the region at a time: clipped to a region of several,
    // Qt would blend the picture on a pool of threads of its own, in a
    // program that otherwise paints on one.
    for (const QRect &area : event->region()) {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), picture_, area);
    }
    painter.setClipping(false);
    // Lines are 1 pixel wide and black, whatever the desktop's colours: the
    // background picture they are drawn over is the same everywhere. As on
    // Windows, a line covers its first end point and not its last. Most
    // repaints are of a changed box, where no line runs.
    for (const LineControl &line : lines_) {
        const QPoint from = line.Pixels().p1();
        const QPoint to = line.Pixels().p2();
        if (!event->region().intersects(QRect(from, QSize(1, 1)).united(QRect(to, QSize(1, 1)))))
            continue;
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int step = 0; step < steps; ++step) {
            const QPointF at = QPointF(from) + QPointF(to - from) * step / steps;
            painter.fillRect(QRect(at.toPoint(), QSize(1, 1)), Qt::black);
        }
    }
}

void Form::closeEvent(QCloseEvent *event) {
    event->accept();
    vbaEnd();
}

void Form::Run(const std::function<void()> &procedure) {
    QString message;
    int number = 0;
    try {
        procedure();
        return;
    } catch (const RuntimeError &error) {
        number = static_cast<int>(error.code());
        message = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    ShowRuntimeError(number, message);
    vbaEnd();
}

} // namespace vb
