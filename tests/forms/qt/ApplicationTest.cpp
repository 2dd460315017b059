/*
 * Checks the error box and the application's metadata, icon and font against the state Qt reports.
 * The tests share the one QApplication and run in the order declared. The first leaves the name
 * "quenmar" behind, so the second also proves that setUpApplication replaces a name already set.
 */
#include "Application.h"
#include "ErrorDisplay.h"
#include "WindowsTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void errorDisplayShowsAStopBoxWithTheTitle();
    void metadataAndIcon();
};

void ApplicationTest::errorDisplayShowsAStopBoxWithTheTitle()
{
    QApplication::setApplicationName(QStringLiteral("quenmar"));
    // Has to be alive before the throw, since the modal box waits for its click.
    BoxAnswerer answerer;
    forms::runHandler([] { throw std::runtime_error("'<b>x</b>' is not a valid integer value"); });
    // Adds no box, which keeps the expected count at 1.
    forms::runHandler([] {});

    QCOMPARE(answerer.boxes.size(), 1);
    const ShownBox &box = answerer.boxes.first();
    QCOMPARE(box.caption, QStringLiteral("quenmar"));
    QCOMPARE(box.text, QStringLiteral("'<b>x</b>' is not a valid integer value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

void ApplicationTest::metadataAndIcon()
{
    forms::setUpApplication(*qApp);
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QApplication::organizationName(), QStringLiteral("Tolvern"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("application_test"));

    // The windows' icon is the packaged one, pixel for pixel.
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (int size : {16, 32, 48}) {
        const QString file = QStringLiteral(QUENMAR_ICONS_DIR "/quenmar-%1.png").arg(size);
        const QImage packaged(file);
        // QImage reports a missing or unreadable file only by being null; stopping here names the
        // path instead of failing later on a pixel comparison.
        QVERIFY2(!packaged.isNull(), qPrintable(file));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.size(), QSize(size, size));
        // A pixmap keeps its pixels premultiplied by their alpha.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 packaged.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    QCOMPARE(forms::windowFont().pointSize(), 8);
}

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
