#include "SaveDialog.h"

#include "ErrorDisplay.h"
#include "WindowFrame.h"
#include "editing/DesignedWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QValidator>

#include <memory>
#include <utility>

namespace forms {

namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The save dialog shows on the screen of the program's active window.
void placeOnActiveScreen(QDialog *dialog, QWidget *mainWindow)
{
    const QWidget *active = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    const QScreen *screen = QGuiApplication::screenAt(active->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The place is that of the size the dialog shows at: its natural size the
    // first time, afterwards the size the user left it at.
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    placeFramed(dialog, screen->geometry(), editing::ShareAbove::Third);
}

// Enter accepts Qt's file dialog even while its name field's completion list
// is open; the list is a window of its own, would outlive the dialog and
// swallow the next click. It goes with the dialog.
void closeCompletionListsWhenDone(QDialog *dialog)
{
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
            if (QAbstractItemView *list = completer->popup())
                list->hide();
        }
    });
}

// The name field refuses an edit that would make it too long whole, and
// says so. A maximum length would cut a paste to fit, naming another file.
class NameFieldLength final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        return editing::fitsSaveNameField(0, std::size_t(text.size())) ? Acceptable : Invalid;
    }
};

void limitNameField(QLineEdit *field)
{
    field->setValidator(new NameFieldLength(field));
    QObject::connect(field, &QLineEdit::inputRejected, field,
                     [] { showError(qt(editing::SaveNameTooLongMessage)); });
}

std::unique_ptr<QFileDialog> makeDialog(QWidget *owner)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    // Qt's own dialog, never one a desktop theme brings: the program
    // places it and limits its name field, which a theme's would not allow.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(qt(editing::SaveFilterName));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        limitNameField(name);
    closeCompletionListsWhenDone(dialog.get());
    return dialog;
}

} // namespace

std::optional<output::FileName> SaveDialog::askFileName(const output::FileName &lastName)
{
    if (m_nextFileName)
        return *std::exchange(m_nextFileName, std::nullopt);
    // A new dialog for every save, as QFileDialog::getSaveFileName makes one.
    // One kept from the last save opens in that save's folder with its
    // entries read already: as a full path is typed, the name field's
    // completion selects in the file list each part of it that names an
    // entry, and the folder came back selected beside the file. The dialog
    // then took the folder for the chosen name: "Save" went grey and Enter
    // did nothing.
    const std::unique_ptr<QFileDialog> dialog = makeDialog(m_owner);
    // It comes back at the size the user left it at.
    if (m_size)
        dialog->resize(*m_size);
    dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(lastName)));
    placeOnActiveScreen(dialog.get(), m_owner);
    const int answer = dialog->exec();
    m_size = dialog->size();
    if (answer != QDialog::Accepted)
        return std::nullopt;
    // The path in the file system's own encoding.
    return QFile::encodeName(dialog->selectedFiles().value(0)).toStdString();
}

} // namespace forms
