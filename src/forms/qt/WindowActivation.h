#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace forms {

// Which of the program's two windows is active, as the program sees it.
//
// The main window applies what the dialog recorded each time the focus passes
// into it from the dialog. Qt cannot be asked for that moment: on X11 without
// a window manager nothing is activated when a window hides, and with one the
// activation arrives later, after the dialog's close has returned. So the
// program keeps its own record and runs a window's activation exactly once per
// passage into it: when the dialog shows or hides, and when the user clicks
// into the other window. A message box coming and going, or the user coming
// back from another program, is no passage.
class WindowActivation final : public QObject
{
    Q_OBJECT

public:
    WindowActivation(QWidget *mainWindow, QWidget *dialog, QObject *parent = nullptr);

    void setActivationHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated);

    enum Passage { OnlyIfInactive, EvenIfActive };

    // The focus passes into window. Runs its activation unless it is the
    // active one already (or even then, when asked to).
    void enter(QWidget *window, Passage passage = OnlyIfInactive);
    QWidget *active() const { return m_active; }

    // From now on nothing is activated: the program is ending.
    void stop() { m_stopped = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_mainWindow = nullptr;
    QWidget *m_dialog = nullptr;
    QWidget *m_active = nullptr;
    std::function<void()> m_mainActivated;
    std::function<void()> m_dialogActivated;
    bool m_stopped = false;
};

} // namespace forms
