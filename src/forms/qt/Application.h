#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QApplication;

namespace forms {

// Title, version and company, as the program tells them to the system.
void setUpApplication(QApplication &application);

// The font both windows are laid out for: the platform's sans-serif at 8 points.
QFont windowFont();

// Our own icon: a window with a strip of tabs over lines of script.
QIcon applicationIcon();

} // namespace forms
