#pragma once

#include <QObject>
#include <QString>

class QWidget;

// What the benchmarks that drive the real windows share.
namespace bench {

// A sample of a command that takes about a millisecond is the mean of this
// many, so that the jitter of a virtual machine averages out within it.
constexpr int PressesPerSample = 10;

// Qt's offscreen platform unless the caller chose one: the windows are real,
// only no screen shows them.
void useOffscreenPlatformUnlessChosen();

// Handles every event the last action left behind, the repaints included, so
// that what Qt defers is counted with the action that caused it.
void settle();

// Shows a window and waits until it is on the (offscreen) screen.
void showAndWait(QWidget *window);

// A control of a window by its designed name.
template<typename Control>
Control *control(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A left click into the middle of a control.
void click(QWidget *control);

// Count lines of script as the program writes them, each with its line
// break: adds, changes, deletes and selects of tabs in turn.
QString scriptLines(qsizetype count);

// The number of runs from the first argument, or the default.
int runsFrom(int argc, char *argv[], int runs);

} // namespace bench
