#include "Application.h"
#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>

// Runs under QT_SCALE_FACTOR 1, 1.5 and 2 (see CMakeLists.txt). Sizes and
// positions are read in device-independent pixels, which must not change
// with the factor: the windows only get sharper.
//
// docs/screenshot-scale2.png comes from the run at 2:
//   QUENMAR_SCREENSHOT_DIR=docs QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen
//   <build>/tests/forms/qt/scaling_test screenshotOfBothWindows
// (docs/screenshot.png is the program itself on Xvfb with openbox.)

namespace {

// A child run of this executable writes its layout to this file and stops.
constexpr char ReferenceLayoutPath[] = "QUENMAR_REFERENCE_LAYOUT";
constexpr char ScreenshotDir[] = "QUENMAR_SCREENSHOT_DIR";

double scaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// A caption as it is drawn: "&" marks the Alt letter, "&&" is one "&".
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

// QPushButton fills its style options in a protected member; a pointer to it
// taken in a derived class may be called on any button.
struct ButtonOptions : QPushButton
{
    static void fill(const QPushButton *button, QStyleOptionButton *option)
    {
        (button->*&ButtonOptions::initStyleOption)(option);
    }
};

// An image in device pixels, filled with a window's face colour.
QImage canvasFor(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(widget->window()->palette().color(QPalette::Window));
    return image;
}

// A button as its style draws it, whole or only its bevel, the way its own
// paint event does but without the focus frame, which is no border.
QImage drawButton(const QPushButton *button, QStyle::ControlElement element)
{
    QStyleOptionButton option;
    ButtonOptions::fill(button, &option);
    option.state &= ~QStyle::State_HasFocus;
    QImage image = canvasFor(button);
    QPainter painter(&image);
    painter.setFont(button->font());
    painter.setPen(button->palette().color(QPalette::ButtonText));
    button->style()->drawControl(element, &option, &painter, button);
    return image;
}

// Two colours that no eye tells apart: a face's gradient steps by less.
bool sameShade(QRgb a, QRgb b)
{
    constexpr int Tolerance = 16;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// The bounding box of the pixels where two drawings differ.
QRect differences(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How many pixels of plain face a walk from a caption's edge crosses, step
// by step, before it meets the border: the first sharp change of shade.
int faceBefore(const QImage &bevel, QPoint from, QPoint step)
{
    int count = 0;
    QRgb previous = bevel.pixel(from);
    for (QPoint at = from; bevel.valid(at) && sameShade(bevel.pixel(at), previous); at += step) {
        previous = bevel.pixel(at);
        ++count;
    }
    return count;
}

// The least room, in device pixels, between a button's caption and its
// border, on any side: the caption is what the whole button has beyond its
// bevel.
int captionClearance(const QPushButton *button)
{
    const QImage bevel = drawButton(button, QStyle::CE_PushButtonBevel);
    const QRect ink = differences(drawButton(button, QStyle::CE_PushButton), bevel);
    if (ink.isEmpty())
        return -1;
    int least = std::numeric_limits<int>::max();
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        least = std::min(least, faceBefore(bevel, QPoint(ink.left() - 1, y), QPoint(-1, 0)));
        least = std::min(least, faceBefore(bevel, QPoint(ink.right() + 1, y), QPoint(1, 0)));
    }
    for (int x = ink.left(); x <= ink.right(); ++x) {
        least = std::min(least, faceBefore(bevel, QPoint(x, ink.top() - 1), QPoint(0, -1)));
        least = std::min(least, faceBefore(bevel, QPoint(x, ink.bottom() + 1), QPoint(0, 1)));
    }
    return least;
}

// A group frame as the user sees it, in device pixels: where its border
// lines run, and where its caption's ink is.
struct DrawnFrame
{
    QImage image;
    QRgb face = 0;
    int topLine = 0; // the first row of the top line
    QRect inside;    // within the innermost pixels of the four lines
    QRect caption;   // the caption's ink, outside the top line's rows

    bool painted(QPoint at) const { return image.pixel(at) != face; }
};

DrawnFrame drawFrame(QGroupBox *box)
{
    DrawnFrame frame;
    frame.image = canvasFor(box);
    frame.face = box->window()->palette().color(QPalette::Window).rgb();
    box->render(&frame.image);
    const int width = frame.image.width();
    const int height = frame.image.height();

    // From the edge inwards, past the line to its innermost pixel. Each line
    // is looked at where nothing else is drawn: away from the corners and,
    // for the top line, right of the caption.
    const auto innermost = [&frame](QPoint at, QPoint step) {
        while (frame.image.valid(at) && !frame.painted(at))
            at += step;
        while (frame.image.valid(at + step) && frame.painted(at + step))
            at += step;
        return at;
    };
    const int top = innermost(QPoint(width * 3 / 4, 0), QPoint(0, 1)).y();
    const int left = innermost(QPoint(0, height * 3 / 4), QPoint(1, 0)).x();
    const int right = innermost(QPoint(width - 1, height * 3 / 4), QPoint(-1, 0)).x();
    const int bottom = innermost(QPoint(width / 2, height - 1), QPoint(0, -1)).y();
    frame.inside = QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
    while (frame.topLine < top && !frame.painted(QPoint(width * 3 / 4, frame.topLine)))
        ++frame.topLine;

    // Nothing but the caption is drawn between the side lines, above and
    // below the top line.
    for (int y = 0; y <= frame.inside.bottom(); ++y) {
        if (y >= frame.topLine && y <= top)
            continue;
        for (int x = frame.inside.left(); x <= frame.inside.right(); ++x) {
            if (frame.painted(QPoint(x, y)))
                frame.caption |= QRect(x, y, 1, 1);
        }
    }
    return frame;
}

// QTabBar fills a tab's style options in a protected member; a pointer to it
// taken in a derived class may be called on any tab bar.
struct TabBarOptions : QTabBar
{
    static void fill(const QTabBar *tabs, QStyleOptionTab *option, int index)
    {
        (tabs->*&TabBarOptions::initStyleOption)(option, index);
    }
};

QRect tabTextRect(const QTabBar *tabs, int index)
{
    QStyleOptionTab option;
    TabBarOptions::fill(tabs, &option, index);
    return tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
}

// The place of each control of both windows, and the windows' sizes, one
// line each, in device-independent pixels.
QStringList layoutOf(const QList<QWidget *> &windows)
{
    QStringList lines;
    for (const QWidget *window : windows) {
        lines << QStringLiteral("%1 %2x%3").arg(window->objectName()).arg(window->width()).arg(window->height());
        const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *child : children) {
            if (child->isWindow())
                continue;
            const QRect place = child->geometry();
            lines << QStringLiteral("%1.%2 %3,%4 %5x%6")
                         .arg(window->objectName(), child->objectName())
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height());
        }
    }
    return lines;
}

void drawWindow(QPainter &painter, QPoint at, const QPixmap &client, const QString &title, const QFont &font)
{
    constexpr int TitleHeight = 20;
    const QRect frame(at - QPoint(1, TitleHeight + 1), client.deviceIndependentSize().toSize() + QSize(2, TitleHeight + 2));
    painter.fillRect(frame, QColor(0x3b, 0x5a, 0x86));
    painter.setPen(Qt::white);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(frame.topLeft() + QPoint(8, 0), QSize(frame.width() - 16, TitleHeight)),
                     Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(at, client);
}

} // namespace

class ScalingTest : public QObject, private OpenWindows
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scaleIsInEffect();
    void controlsHaveTheirDesignedPlaces_data();
    void controlsHaveTheirDesignedPlaces();
    void captionsFitWhole();
    void groupFramesLabelWhatTheyHold_data();
    void groupFramesLabelWhatTheyHold();
    void layoutKeepsItsProportions();
    void screenshotOfBothWindows();

private:
    void openDialogToChange();
    void checkCaptionsFit(QWidget *window);
    QList<QWidget *> windows() const { return {m_form.get(), m_dialog}; }
    QWidget *windowNamed(const QString &name) const
    {
        return name == QLatin1String("Form1") ? static_cast<QWidget *>(m_form.get()) : m_dialog;
    }
};

void ScalingTest::init()
{
    QVERIFY(open());
}

void ScalingTest::cleanup()
{
    const QString unexpected = close();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Three tabs, one of them Cyrillic, the second chosen and the dialog open
// to change it.
void ScalingTest::openDialogToChange()
{
    addTab(QStringLiteral("name"));
    addTab(QStringLiteral("Вкладка"));
    addTab(QStringLiteral("Third 'tab'"));
    clickInto(m_tabs, m_tabs->tabRect(1).center());
    click("Button6");
    QVERIFY(m_dialog->isVisible());
}

void ScalingTest::checkCaptionsFit(QWidget *window)
{
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QString where = window->objectName() + QLatin1Char('.') + child->objectName();
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            // Clear of the border by 2 pixels, as many device pixels as
            // that takes at this factor.
            const int needed = qFloor(2 * button->devicePixelRatioF());
            const int clearance = captionClearance(button);
            QVERIFY2(clearance >= needed, qPrintable(where + QStringLiteral(" \"%1\" is %2 device pixels from its border")
                                                                 .arg(button->text())
                                                                 .arg(clearance)));
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            const QString caption = label->text();
            const QRect room = label->contentsRect();
            const QFontMetrics metrics = label->fontMetrics();
            const int width = metrics.horizontalAdvance(shownCaption(caption));
            QVERIFY2(!caption.isEmpty(), qPrintable(where));
            QVERIFY2(width <= room.width(),
                     qPrintable(where + QStringLiteral(" needs %1 pixels, has %2").arg(width).arg(room.width())));
            QVERIFY2(metrics.height() <= room.height(), qPrintable(where + QStringLiteral(" is %1 pixels high, has %2")
                                                                              .arg(metrics.height())
                                                                              .arg(room.height())));
        }
    }
}

void ScalingTest::scaleIsInEffect()
{
    const double factor = scaleFactor();
    QCOMPARE(m_form->devicePixelRatioF(), factor);
    click("Button1");
    QCOMPARE(m_dialog->devicePixelRatioF(), factor);
}

void ScalingTest::controlsHaveTheirDesignedPlaces_data()
{
    // Only a font with the designed widths leaves every control as designed;
    // with another, the controls whose captions do not fit are widened.
    if (QFontInfo(forms::windowFont()).family() != QLatin1String("Liberation Sans"))
        QSKIP("Liberation Sans is not installed (Debian: fonts-liberation2); the windows use a fallback font");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("designed");
    const auto row = [](const char *window, const char *control, QRect designed) {
        QTest::addRow("%s.%s", window, *control ? control : "client area") << window << control << designed;
    };
    row("Form1", "", QRect(0, 0, 593, 267));
    row("Form1", "TabControl1", QRect(0, 0, 593, 33));
    row("Form1", "Button1", QRect(8, 42, 75, 25));
    row("Form1", "Button6", QRect(90, 42, 75, 25));
    row("Form1", "Button2", QRect(171, 42, 75, 25));
    row("Form1", "Button7", QRect(252, 42, 75, 25));
    row("Form1", "Label1", QRect(358, 50, 86, 13));
    row("Form1", "SpinEdit1", QRect(447, 42, 121, 22));
    row("Form1", "GroupBox1", QRect(7, 82, 577, 153));
    row("Form1", "Memo1", QRect(15, 98, 561, 129));
    row("Form1", "Button3", QRect(8, 242, 75, 25));
    row("Form1", "Button4", QRect(88, 242, 89, 25));
    row("Form1", "Button5", QRect(184, 242, 75, 25));
    row("Form1", "Button8", QRect(500, 242, 80, 25));
    row("Form2", "", QRect(0, 0, 187, 81));
    row("Form2", "GroupBox1", QRect(0, 0, 185, 49));
    row("Form2", "Edit1", QRect(8, 16, 161, 21));
    row("Form2", "Button2", QRect(32, 56, 75, 25));
    row("Form2", "Button1", QRect(112, 56, 75, 25));
}

void ScalingTest::controlsHaveTheirDesignedPlaces()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, designed);

    click("Button1");
    QWidget *shown = windowNamed(window);
    QVERIFY(shown->isVisible());
    const QRect actual = control.isEmpty() ? QRect(QPoint(), shown->size())
                                           : ::control<QWidget>(shown, qPrintable(control))->geometry();
    QCOMPARE(actual, designed);
}

void ScalingTest::captionsFitWhole()
{
    openDialogToChange();
    QCOMPARE(control<QPushButton>(m_dialog, "Button1")->text(), QStringLiteral("Изменить"));
    checkCaptionsFit(m_form.get());
    checkCaptionsFit(m_dialog);

    click("Button1");
    QCOMPARE(control<QPushButton>(m_dialog, "Button1")->text(), QStringLiteral("Добавить"));
    checkCaptionsFit(m_dialog);

    for (int i = 0; i < m_tabs->count(); ++i) {
        const QString caption = shownCaption(m_tabs->tabText(i));
        const QRect room = tabTextRect(m_tabs, i);
        QVERIFY2(m_tabs->fontMetrics().horizontalAdvance(caption) <= room.width(), qPrintable(caption));
        QVERIFY2(m_tabs->fontMetrics().height() <= room.height(), qPrintable(caption));
        QVERIFY2(m_tabs->rect().contains(m_tabs->tabRect(i)), qPrintable(caption));
    }
}

void ScalingTest::groupFramesLabelWhatTheyHold_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("Form1.GroupBox1 around Memo1") << "Form1" << "Memo1";
    QTest::newRow("Form2.GroupBox1 around Edit1") << "Form2" << "Edit1";
}

void ScalingTest::groupFramesLabelWhatTheyHold()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    click("Button1");
    auto *box = ::control<QGroupBox>(windowNamed(window), "GroupBox1");
    const QWidget *held = ::control<QWidget>(windowNamed(window), qPrintable(control));
    const DrawnFrame frame = drawFrame(box);
    const qreal ratio = box->devicePixelRatioF();
    const int clearance = qFloor(2 * ratio);
    const QRect caption = frame.caption;
    const QString drawn = QStringLiteral("line from row %1, inside %2,%3 %4x%5, caption %6,%7 %8x%9")
                              .arg(frame.topLine)
                              .arg(frame.inside.x())
                              .arg(frame.inside.y())
                              .arg(frame.inside.width())
                              .arg(frame.inside.height())
                              .arg(caption.x())
                              .arg(caption.y())
                              .arg(caption.width())
                              .arg(caption.height());

    // The caption stands across the top line, near its left end.
    QVERIFY2(!caption.isEmpty(), qPrintable(drawn));
    QVERIFY2(caption.top() < frame.topLine && caption.bottom() >= frame.inside.top(), qPrintable(drawn));
    QVERIFY2(caption.left() < frame.image.width() / 4, qPrintable(drawn));

    // The line breaks for it, clear of its ink, and runs on either side.
    for (int y = frame.topLine; y < frame.inside.top(); ++y) {
        for (int step = 1; step <= clearance; ++step) {
            QVERIFY2(!frame.painted(QPoint(caption.left() - step, y)), qPrintable(drawn));
            QVERIFY2(!frame.painted(QPoint(caption.right() + step, y)), qPrintable(drawn));
        }
    }
    QVERIFY2(frame.painted(QPoint(frame.inside.left(), frame.topLine)), qPrintable(drawn));
    bool runsOn = false;
    for (int x = caption.right() + clearance + 1; x <= frame.inside.right(); ++x)
        runsOn = runsOn || frame.painted(QPoint(x, frame.topLine));
    QVERIFY2(runsOn, qPrintable(drawn));

    // What the frame labels lies within its border and leaves the caption
    // uncovered.
    const QRect heldInFrame = QRectF(QRectF(held->geometry().translated(-box->pos())).topLeft() * ratio,
                                     QSizeF(held->size()) * ratio)
                                  .toAlignedRect();
    QVERIFY2(frame.inside.contains(heldInFrame),
             qPrintable(drawn + QStringLiteral("; %1 at %2,%3 %4x%5")
                                    .arg(control)
                                    .arg(heldInFrame.x())
                                    .arg(heldInFrame.y())
                                    .arg(heldInFrame.width())
                                    .arg(heldInFrame.height())));
    QVERIFY2(!heldInFrame.intersects(caption), qPrintable(drawn));
}

void ScalingTest::layoutKeepsItsProportions()
{
    openDialogToChange();
    QStringList layout = layoutOf(windows());
    click("Button1");
    layout += layoutOf({m_dialog});
    for (int i = 0; i < m_tabs->count(); ++i) {
        const QRect tab = m_tabs->tabRect(i);
        layout << QStringLiteral("tab %1 %2,%3 %4x%5").arg(i).arg(tab.x()).arg(tab.y()).arg(tab.width()).arg(tab.height());
    }

    if (const QString path = qEnvironmentVariable(ReferenceLayoutPath); !path.isEmpty()) {
        // The child: tell the parent how the windows are laid out here.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(layout.join(QLatin1Char('\n')).toUtf8());
        return;
    }

    // The same windows at another factor: 1 for a scaled run, 2 for the run at 1.
    const QString otherFactor = qFuzzyCompare(scaleFactor(), 1.0) ? QStringLiteral("2") : QStringLiteral("1");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("layout.txt"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ReferenceLayoutPath), path);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), otherFactor);
    child.setProcessEnvironment(environment);
    child.start(QApplication::applicationFilePath(), {QStringLiteral("layoutKeepsItsProportions")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList reference = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(layout, reference);
}

void ScalingTest::screenshotOfBothWindows()
{
    openDialogToChange();
    auto *field = control<QLineEdit>(m_dialog, "Edit1");
    field->selectAll();
    typeText(field, QStringLiteral("Вторая вкладка"));

    const double factor = scaleFactor();
    const QPixmap mainWindow = m_form->grab();
    const QPixmap dialog = m_dialog->grab();
    // The grab holds device pixels, as many as the factor asks for.
    QCOMPARE(mainWindow.devicePixelRatio(), factor);
    QCOMPARE(mainWindow.deviceIndependentSize().toSize(), m_form->size());
    QCOMPARE(dialog.deviceIndependentSize().toSize(), m_dialog->size());
    QCOMPARE(mainWindow.width(), qRound(m_form->width() * factor));

    // The dialog drawn over the script, both with a plain title bar, as a
    // window manager would show them.
    const QPoint mainAt(12, 34);
    const QPoint dialogAt = mainAt + QPoint(150, 118);
    const QSize canvas = m_form->size() + QSize(24, 46);
    QImage image((QSizeF(canvas) * factor).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(factor);
    image.fill(QColor(0x6d, 0x80, 0x8f));
    {
        QPainter painter(&image);
        drawWindow(painter, mainAt, mainWindow, m_form->windowTitle(), m_form->font());
        drawWindow(painter, dialogAt, dialog, m_dialog->windowTitle(), m_dialog->font());
    }

    // Not blank: the windows' own pixels show many shades of text and frames.
    std::set<QRgb> colours;
    const QImage client = mainWindow.toImage();
    for (int y = 0; y < client.height(); y += 3) {
        for (int x = 0; x < client.width(); x += 3)
            colours.insert(client.pixel(x, y));
    }
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));

    if (const QString dir = qEnvironmentVariable(ScreenshotDir); !dir.isEmpty()) {
        const QString path = QDir(dir).filePath(QStringLiteral("screenshot-scale%1.png").arg(factor));
        QVERIFY2(image.save(path), qPrintable(path));
        qInfo("screenshot written to %s", qPrintable(path));
    }
}

QTEST_MAIN(ScalingTest)
#include "ScalingTest.moc"
