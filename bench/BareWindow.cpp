// The floor Qt sets for start-up: one empty window and nothing else, or with
// TEXT, one label showing it, which is what any caption costs: the font
// database is only loaded once some text is measured or drawn.
//
//   bare_window WIDTH HEIGHT TITLE [TEXT]

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;

    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[3]));
    window.setFixedSize(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt());
    if (argc == 5)
        (new QLabel(QString::fromLocal8Bit(argv[4]), &window))->move(8, 8);
    window.show();
    return application.exec();
}
