#include "QuenmarForm.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <memory>
#include <tuple>

// Runs on an X server of its own (tests/support/on-x-server), once with
// openbox framing the window and once with no window manager;
// QUENMAR_WINDOW_MANAGER says which. What the window looks like from outside
// is read with xwininfo, as a user would check it.

namespace {

// A window as the X server knows it.
struct XWindow
{
    QRect geometry; // on the screen
    QString parent;
    QString root;
};

XWindow xwininfo(const QString &id)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"),
                  {QStringLiteral("-id"), id, QStringLiteral("-tree"), QStringLiteral("-stats")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qFatal("xwininfo -id %s failed: %s", qPrintable(id), process.readAllStandardError().constData());
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const auto field = [&output](const char *name) {
        const QRegularExpression pattern(QLatin1String(name) + QLatin1String(":\\s*(\\S+)"));
        const QRegularExpressionMatch match = pattern.match(output);
        if (!match.hasMatch())
            qFatal("xwininfo tells no %s:\n%s", name, qPrintable(output));
        return match.captured(1);
    };
    return {QRect(field("Absolute upper-left X").toInt(), field("Absolute upper-left Y").toInt(),
                  field("Width").toInt(), field("Height").toInt()),
            field("Parent window id"), field("Root window id")};
}

// The window the window manager put around a client: its ancestor just below
// the root. Without a window manager, the client itself.
XWindow frameOf(const XWindow &client)
{
    XWindow window = client;
    while (window.parent != window.root)
        window = xwininfo(window.parent);
    return window;
}

// Keeps where a window was when it was mapped: Qt tells a window that it is
// shown just before it maps it.
class PlaceWhenMapped final : public QObject
{
public:
    QRect geometry;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && geometry.isNull())
            geometry = static_cast<QWindow *>(watched)->geometry();
        return false;
    }
};

} // namespace

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void framedWindowIsCentredWhereItAppears();
};

void WindowPlacementTest::framedWindowIsCentredWhereItAppears()
{
    const bool framed = qEnvironmentVariable("QUENMAR_WINDOW_MANAGER") != QLatin1String("none");

    auto form = std::make_unique<TForm1>();
    form->winId();
    PlaceWhenMapped mapped;
    form->windowHandle()->installEventFilter(&mapped);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QString id = QStringLiteral("0x%1").arg(form->winId(), 0, 16);
    XWindow client = xwininfo(id);
    if (framed)
        QTRY_VERIFY_WITH_TIMEOUT((client = xwininfo(id)).parent != client.root, 5000);
    const XWindow frame = frameOf(client);
    const QRect screen = xwininfo(client.root).geometry;

    // The X server sees the client area the window laid out, which is the
    // designed one with the font it was designed for.
    QCOMPARE(client.geometry.size(), form->size());
    if (QFontInfo(form->font()).family() == QLatin1String("Liberation Sans"))
        QCOMPARE(client.geometry.size(), QSize(593, 267));
    if (framed)
        QVERIFY2(frame.geometry.contains(client.geometry) && frame.geometry.top() < client.geometry.top(),
                 "the window manager framed the window");
    else
        QCOMPARE(frame.geometry, client.geometry);

    // The framed window is centred, any half pixel dropped: the margin to its
    // right is the one to its left or a pixel more, and so below and above;
    // a window larger than the screen starts at its edge.
    const QRect place = frame.geometry;
    for (const auto &[before, after, larger] :
         {std::tuple(place.left(), screen.width() - place.left() - place.width(), place.width() > screen.width()),
          std::tuple(place.top(), screen.height() - place.top() - place.height(), place.height() > screen.height())}) {
        if (larger) {
            QCOMPARE(before, 0);
        } else {
            QVERIFY2(after == before || after == before + 1,
                     qPrintable(QStringLiteral("margins %1 and %2").arg(before).arg(after)));
        }
    }
    // Where the frame's size is known before, so is the place.
    const QString expected = qEnvironmentVariable("QUENMAR_EXPECTED_PLACE");
    if (!expected.isEmpty() && client.geometry.size() == QSize(593, 267)) {
        const QStringList xy = expected.split(QLatin1Char(','));
        QCOMPARE(place.topLeft(), QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
    }

    // It was placed before it was mapped, not moved there once framed.
    QCOMPARE(mapped.geometry, client.geometry);
}

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
