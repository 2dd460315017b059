#include "Application.h"
#include "QuenmarForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    forms::setUpApplication(application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tolvern.quenmar"));

    TForm1 form;
    form.show();
    return application.exec();
}
