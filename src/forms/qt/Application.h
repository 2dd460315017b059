#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QApplication;

namespace forms {

// Before the application is made: on a Wayland desktop that has an X server
// too (Xwayland), the windows run on X, where a program may place its windows
// and give the focus back between them; a platform the user chose in
// QT_QPA_PLATFORM stays.
void choosePlatform();

// Title, version and company, as the program tells them to the system, and
// Qt's own texts in the system's language.
void setUpApplication(QApplication &application);

// The font both windows are laid out for: Liberation Sans at 8 points, or
// the platform's sans-serif where it is not installed.
QFont windowFont();

// Our own icon, the packaged one (packaging/icons): a window with a strip of
// tabs over lines of script, at 16, 32 and 48 pixels.
QIcon applicationIcon();

} // namespace forms
