/*
 * Helpers for benchmarks that drive real Qt windows: they pick the platform, show a window, click
 * its controls and drain the events that follow. The platform has to be chosen before the
 * QApplication is constructed, since that is when Qt reads QT_QPA_PLATFORM. Script text and the
 * run count come from here too.
 */
#include "WindowBench.h"

#include "script/ScriptVocabulary.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace bench {

namespace {

QtMessageHandler qtHandler = nullptr;

void dropOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The dialog raises itself each time it shows; offscreen has no stacking.
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    // Everything else goes on to the handler that was installed before this one.
    qtHandler(type, context, message);
}

} // namespace

void useOffscreenPlatformUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(dropOffscreenNoise);
}

void settle()
{
    // A handler may post more work, a repaint its own update: a few rounds
    // catch what one leaves.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void showAndWait(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("window %s was not shown", qPrintable(window->objectName()));
    // Events left over from showing would otherwise be counted in the first timed action.
    settle();
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

QString scriptLines(qsizetype count)
{
    QString text;
    text.reserve(count * 32);
    qsizetype written = 0;
    for (int command = 0; written < count; ++command) {
        // Indexes wrap after 999, so command 1003 deletes tab 3 and the lines stay short however
        // large the count.
        const std::string index = std::to_string(command % 1000);
        script::Lines lines;
        switch (command % 4) {
        case 0: lines = script::AddTab("Tab " + index); break;
        case 1: lines = script::ChangeTab("Вкладка " + index, index); break;
        case 2: lines = script::SelTab(index); break;
        default: lines = script::DelTab(index); break;
        }
        for (const auto &line : lines) {
            // A command may give several lines; the last one is cut short so that the text has
            // exactly count lines.
            if (written == count)
                break;
            ++written;
            text += QString::fromStdString(line);
            text += QLatin1Char('\n');
        }
    }
    return text;
}

int runsFrom(int argc, char *argv[], int runs)
{
    // atoi gives 0 for text that is no number, so "abc" and "-5" both mean one run.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : runs;
}

} // namespace bench
