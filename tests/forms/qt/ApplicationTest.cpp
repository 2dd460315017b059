#include "Application.h"
#include "ErrorDisplay.h"
#include "WindowsTestSupport.h"

#include <QApplication>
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
    BoxAnswerer answerer;
    forms::runHandler([] { throw std::runtime_error("'<b>x</b>' is not a valid integer value"); });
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

    const QIcon icon = forms::applicationIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    const QImage image = icon.pixmap(48).toImage();
    QVERIFY(image.pixelColor(24, 30).alpha() > 0);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    QCOMPARE(forms::windowFont().pointSize(), 8);
}

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
