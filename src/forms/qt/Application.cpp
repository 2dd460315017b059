#include "Application.h"

#include "editing/Application.h"
#include "editing/DesignedWindows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Wayland only where the X server cannot be reached after all.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {

void translateQtsOwnTexts(QApplication &application)
{
    // Qt's own texts (the save dialog's buttons and labels, a box's OK) in
    // the system's language, from the translations the distribution ships
    // (Debian's qt6-translations-l10n); without them they stay English. The
    // program's own texts are not Qt's to translate and stay as designed.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void setUpApplication(QApplication &application)
{
    application.setApplicationName(
        QString::fromStdString(editing::applicationTitle(QApplication::applicationFilePath().toStdString())));
    application.setApplicationVersion(QStringLiteral(QUENMAR_FILE_VERSION));
    application.setOrganizationName(QStringLiteral("Tolvern"));
    application.setWindowIcon(applicationIcon());
    translateQtsOwnTexts(application);
}


QFont windowFont()
{
    // Liberation Sans has Arial's widths, close to those the windows were
    // designed with; any other sans-serif may need wider controls.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(editing::FontPoints);
    return font;
}

QIcon applicationIcon()
{
    // The icon files the menu shows, built in (CMakeLists.txt).
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/quenmar-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace forms
