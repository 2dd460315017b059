#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QApplication;

namespace forms {

// The application title, which error boxes take as their caption: the
// executable's file name cut at its first "." with every character after the
// first in lower case.
QString applicationTitle(const QString &executablePath);

// Title, version and company, as the program tells them to the system.
void setUpApplication(QApplication &application);

// The font both windows are laid out for: the platform's sans-serif at 8 points.
QFont windowFont();

// Our own icon: a window with a strip of tabs over lines of script.
QIcon applicationIcon();

} // namespace forms
