/*
 * Checks the forms helpers from the outside: the title taken from an executable's path, the
 * punctuation of error texts, the error box and the application's metadata. Qt Test calls each
 * _data slot first and then runs the test of the same name once per row. The last two tests share
 * the global application name: the error box test sets it to "quenmar", and metadataAndIcon,
 * running after it, expects setUpApplication to have put "application_test" in its place.
 */
#include "Application.h"
#include "ErrorDisplay.h"
#include "WindowsTestSupport.h"

#include <QApplication>
#include <QTest>

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void titleComesFromTheExecutable_data();
    void titleComesFromTheExecutable();
    void errorTextEndsWithAFullStop_data();
    void errorTextEndsWithAFullStop();
    void errorDisplayShowsAStopBoxWithTheTitle();
    void metadataAndIcon();
};

void ApplicationTest::titleComesFromTheExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/quenmar" << "quenmar";
    QTest::newRow("capital kept") << "/opt/Quenmar" << "Quenmar";
    // The first letter keeps its case and the others are lowered, so "QUENMAR" gives "Quenmar",
    // while "quenmar" above stays small.
    QTest::newRow("rest lowered") << "C:/Tools/QUENMAR.EXE" << "Quenmar";
    // Cutting at the last dot instead would leave "vorlith.builder".
    QTest::newRow("cut at first dot") << "/tmp/vorlith.builder.exe" << "vorlith";
    QTest::newRow("cyrillic") << "/tmp/КВЕНМАР.exe" << "Квенмар";
}

void ApplicationTest::titleComesFromTheExecutable()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(forms::applicationTitle(path), title);
}

void ApplicationTest::errorTextEndsWithAFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Stream write error" << "Stream write error.";
    QTest::newRow("quote") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
    QTest::newRow("digit") << "Failed to delete tab at index 7" << "Failed to delete tab at index 7.";
    QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
    QTest::newRow("full stop") << "Done." << "Done.";
    // A closing quote, apostrophe, bracket or hyphen at the end stands without a full stop.
    QTest::newRow("closing quote") << "Cannot create file \"a\"" << "Cannot create file \"a\"";
    QTest::newRow("apostrophe") << "it's '" << "it's '";
    QTest::newRow("bracket") << "(x)" << "(x)";
    QTest::newRow("hyphen") << "a-" << "a-";
    // Not all punctuation counts as an ending: a slash still gets its full stop.
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("empty") << "" << "";
}

void ApplicationTest::errorTextEndsWithAFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(forms::errorText(message), shown);
}

void ApplicationTest::errorDisplayShowsAStopBoxWithTheTitle()
{
    QApplication::setApplicationName(QStringLiteral("quenmar"));
    // Must exist before the handler throws: the box is modal, and this object's timer is what
    // closes it.
    BoxAnswerer answerer;
    forms::runHandler([] { throw std::runtime_error("'<b>x</b>' is not a valid integer value"); });
    // A handler that returns normally must show nothing, so the count below stays at 1.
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
    // A visible pixel near the middle and a transparent corner rule out both an empty image and a
    // filled square.
    QVERIFY(image.pixelColor(24, 30).alpha() > 0);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    QCOMPARE(forms::windowFont().pointSize(), 8);
}

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
