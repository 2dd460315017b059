#pragma once

#include "editing/ActivationDispatch.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace forms {

// Tells the core's activation dispatch everything Qt learns about the focus
// passing between the main window and the dialog; the dispatch runs the
// window's activation.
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
    explicit ActivationFeed(QObject *parent = nullptr);

    void setWindows(QWidget *mainWindow, QWidget *dialog);
    void setHandlers(std::function<void()> mainActivated, std::function<void()> dialogActivated);

    // The program shows the main window, or shows the dialog (again): told
    // before the window shows.
    void mainShown();
    void dialogShown();
    // The dialog was hidden, by the program or by its title bar: told after.
    void dialogHidden();

    // From now on nothing is activated: the program is ending.
    void stop() { m_dispatch.stop(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Window = editing::ActivationDispatch::Window;

    std::optional<Window> windowOf(QObject *object) const;
    void focusWindowChanged(QWindow *focus);
    void modalShown(QWidget *box);
    void modalHidden(QObject *box);
    void minimizedChanged(bool minimized);
    void interruptionEnds();

    QWidget *widget(Window window) const { return window == Window::Main ? m_mainWindow : m_dialog; }

    QWidget *m_mainWindow = nullptr;
    QWidget *m_dialog = nullptr;

    editing::ActivationDispatch m_dispatch;
    // Modal boxes and dialogs now shown.
    QList<QObject *> m_boxes;
    bool m_minimized = false;
};

} // namespace forms
