#include "Application.h"
#include "QuenmarForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    forms::setUpApplication(application);

    TForm1 form;
    form.show();
    return application.exec();
}
