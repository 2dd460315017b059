#include "Application.h"

#include "editing/Application.h"
#include "editing/DesignedWindows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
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

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    const QColor frame(0x2f, 0x4f, 0x7f);
    const QColor activeTab(0xf5, 0xb3, 0x3c);
    const QColor tab(0x9f, 0xb8, 0xd8);

    // The window.
    painter.setPen(QPen(frame, 2));
    painter.setBrush(QColor(0xfb, 0xfb, 0xf7));
    painter.drawRoundedRect(QRectF(3, 13, 42, 32), 4, 4);

    // Three tabs along its top, the middle one chosen.
    painter.setPen(QPen(frame, 1.5));
    const qreal tabLefts[] = {5, 18, 31};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(i == 1 ? activeTab : tab);
        painter.drawRoundedRect(QRectF(tabLefts[i], i == 1 ? 3 : 6, 12, i == 1 ? 12 : 9), 2, 2);
    }

    // Lines of script.
    painter.setPen(QPen(frame, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 23), QPointF(36, 23));
    painter.drawLine(QPointF(10, 30), QPointF(30, 30));
    painter.drawLine(QPointF(10, 37), QPointF(38, 37));
    return pixmap;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace forms
