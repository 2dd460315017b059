#pragma once

#include "editing/ActivationRule.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace forms {

// Tells editing::ActivationRule everything Qt learns about the focus passing
// between the main window and the dialog, and runs the activation it returns.
//
// Qt hears of a passage from several sides, none of them enough alone: the
// window system reports the focus window late, or never without a window
// manager; a press arrives before the focus; and the program's own showing
// and closing of the dialog must apply what the dialog recorded before the
// close returns. Modal boxes and minimizing are told as interruptions, after
// which the window that had the focus gets it back.
class ActivationFeed final : public QObject
{
    Q_OBJECT

public:
    ActivationFeed(QWidget *mainWindow, QWidget *dialog, std::function<void()> mainActivated,
                   std::function<void()> dialogActivated, QObject *parent = nullptr);

    // The program showed the main window, or showed the dialog (again).
    void mainShown();
    void dialogShown();
    // The dialog was hidden, by the program or by its title bar.
    void dialogHidden();

    // From now on nothing is activated: the program is ending.
    void stop() { m_rule.stop(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Window = editing::ActivationRule::Window;

    std::optional<Window> windowOf(QObject *object) const;
    void focusWindowChanged(QWindow *focus);
    bool pressed(Window window);
    void modalShown(QWidget *box);
    void modalHidden(QObject *box);
    void minimizedChanged(bool minimized);
    void interruptionEnds();

    void run(editing::ActivationRule::Passage passage);
    QWidget *widget(Window window) const { return window == Window::Main ? m_mainWindow : m_dialog; }
    editing::ActivationRule::Time now() const;

    QWidget *m_mainWindow = nullptr;
    QWidget *m_dialog = nullptr;
    std::function<void()> m_mainActivated;
    std::function<void()> m_dialogActivated;

    editing::ActivationRule m_rule;
    QElapsedTimer m_clock;
    // Modal boxes and dialogs now shown, and how many have shown so far.
    QList<QObject *> m_boxes;
    int m_boxesShown = 0;
    bool m_minimized = false;
};

} // namespace forms
