// The program entry: the windows of the platform's front end over the core.
#ifdef _WIN32

#include "Application.h"
#include "QuenmarForm.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    // A window or the font that cannot be made ends the start-up with a box
    // that says so, rather than a program without windows.
    try {
        forms::Application application;
        TForm1 form;
        return application.run(showCommand);
    } catch (const std::exception &error) {
        forms::showStartUpFailure(error);
        return 1;
    }
}

#else

#include "Application.h"
#include "QuenmarForm.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    // Past a file-size limit a write then fails, and the save says so,
    // instead of the signal ending the program and the script with it.
    std::signal(SIGXFSZ, SIG_IGN);

    forms::choosePlatform();
    QApplication application(argc, argv);
    forms::setUpApplication(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tolvern.quenmar"));

    TForm1 form;
    form.show();
    return application.exec();
}

#endif
