#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

// Runs under QT_SCALE_FACTOR 1, 1.5 and 2 (see CMakeLists.txt). Sizes and
// positions are read in device-independent pixels, which must not change
// with the factor: the windows only get sharper.
//
// The screenshot in docs/ comes from the run at 2:
//   QUENMAR_SCREENSHOT_DIR=docs QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen
//   <build>/tests/forms/scaling_test screenshotOfBothWindows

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

// The room a control gives its caption, as its style lays it out.
QRect pushButtonContents(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features = QStyleOptionButton::None;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect groupBoxTitle(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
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

class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scaleIsInEffect();
    void captionsFitWhole();
    void layoutKeepsItsProportions();
    void screenshotOfBothWindows();

private:
    void click(const char *name) { clickInto(control<QWidget>(m_form.get(), name)); }
    void addTab(const QString &text) { addTabThroughDialog(m_form.get(), text); }
    void openDialogToChange();
    void checkCaptionsFit(QWidget *window);
    QList<QWidget *> windows() const { return {m_form.get(), m_dialog}; }

    std::unique_ptr<TForm1> m_form;
    TForm2 *m_dialog = nullptr;
    QTabBar *m_tabs = nullptr;
    std::unique_ptr<BoxAnswerer> m_boxes;
};

void ScalingTest::init()
{
    m_boxes = std::make_unique<BoxAnswerer>();
    m_form = startMainWindow();
    QVERIFY(m_form);
    m_dialog = control<TForm2>(m_form.get(), "Form2");
    m_tabs = control<QTabBar>(m_form.get(), "TabControl1");
}

void ScalingTest::cleanup()
{
    m_form.reset();
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->unexpected()));
    m_boxes.reset();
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
        QString caption;
        QRect room;
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            caption = button->text();
            room = pushButtonContents(button);
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            caption = label->text();
            room = label->contentsRect();
        } else if (auto *box = qobject_cast<QGroupBox *>(child)) {
            caption = box->title();
            room = groupBoxTitle(box);
            // The title lies inside its frame and no control covers it.
            QVERIFY2(box->rect().contains(room), qPrintable(box->objectName()));
            const QRect titleInWindow = room.translated(box->pos());
            for (QWidget *other : children) {
                if (other != box && !other->isWindow())
                    QVERIFY2(!other->geometry().intersects(titleInWindow),
                             qPrintable(other->objectName() + QLatin1String(" covers the title of ") + box->objectName()));
            }
        } else {
            continue;
        }
        const QString where = window->objectName() + QLatin1Char('.') + child->objectName() + QLatin1String(" \"") +
                              caption + QLatin1Char('"');
        const QFontMetrics metrics = child->fontMetrics();
        const int width = metrics.horizontalAdvance(shownCaption(caption));
        QVERIFY2(!caption.isEmpty(), qPrintable(where));
        QVERIFY2(width <= room.width(),
                 qPrintable(where + QStringLiteral(" needs %1 pixels, has %2").arg(width).arg(room.width())));
        QVERIFY2(metrics.height() <= room.height(),
                 qPrintable(where + QStringLiteral(" is %1 pixels high, has %2").arg(metrics.height()).arg(room.height())));
    }
}

void ScalingTest::scaleIsInEffect()
{
    const double factor = scaleFactor();
    QCOMPARE(m_form->devicePixelRatioF(), factor);
    click("Button1");
    QCOMPARE(m_dialog->devicePixelRatioF(), factor);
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
