#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// A message box as the user saw it.
struct ShownBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    qsizetype buttonCount;
    Qt::WindowModality modality;
};

// Answers every modal message box that comes up while it lives, by clicking
// its OK button, and keeps what each box showed. A box never hangs a test.
class BoxAnswerer final : public QObject
{
    Q_OBJECT

public:
    BoxAnswerer();
    QList<ShownBox> boxes;

private:
    void answer();
    QTimer m_timer;
};

// Finds a control of a window by its designed name.
template<typename Control>
Control *control(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Types text key by key, as a keyboard layout would: QTest::keyClicks takes
// only ASCII.
void typeText(QWidget *widget, const QString &text);

// Clicks into a control with the left button.
void clickInto(QWidget *target, QPoint position = QPoint());
