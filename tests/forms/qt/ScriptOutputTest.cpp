/*
 * Drives the program's main window through its buttons and compares what ends up in files, in
 * message boxes and on the clipboard with exact expected values. Each test gets a newly opened
 * window and its own temporary folder, and the closing step fails the test if a message box was
 * left unclaimed. A save either takes a path set beforehand or goes through the real dialog, whose
 * answer has to be queued before the button is pressed. Two tests start this same executable
 * again, passing the role and target path through environment variables, to save as another user
 * or under a file size limit.
 */
#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// A child run of this test executable does one save under conditions the
// parent set up for it: another user, or a file size limit.
constexpr char ChildSavePath[] = "QUENMAR_CHILD_SAVE_PATH";
// Holds a decimal byte count. Its presence also tells the two child roles apart, because both of
// them receive the save path.
constexpr char ChildSizeLimit[] = "QUENMAR_CHILD_SIZE_LIMIT";

// A file that cannot be opened yields a marker text instead of an empty array, so a missing file
// never compares equal to an empty saved script.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// A failed check here marks the running test as failed but, by default, leaves this helper alone,
// so the caller goes on. The file is flushed and closed when the helper returns, so its bytes can
// be read straight afterwards.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Aborts the whole run instead of returning null, which lets callers use the result unchecked.
QLineEdit *nameField(QFileDialog *dialog)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!field)
        qFatal("the save dialog has no name field");
    return field;
}

// Types over the save dialog's name field and presses Enter.
void enterName(QFileDialog *dialog, const QString &name)
{
    QLineEdit *field = nameField(dialog);
    // Selects whatever the field holds, so that the typed name replaces it. The field is not
    // always empty: after one save it starts with the previous name.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, name);
    // The completer's list is up already when the folder was read before,
    // and would take the Enter for itself. The events that would bring it up
    // later run only once the Enter has been taken.
    if (QCompleter *completer = field->completer(); completer && completer->popup()->isVisible())
        completer->popup()->hide();
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// The window, the memo and the list of recorded message boxes come from the OpenWindows base. Qt
// Test runs the private slots as tests, so a helper must stay outside that section or it would run
// as a test too.
class ScriptOutputTest : public QObject, private OpenWindows
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesTheBuffersBytes();
    void replacesAnExistingFileWithoutAsking();
    void folderThatDoesNotExist();
    void folderWithoutWritePermission();
    void writeFailingUnderAFileSizeLimitKeepsTheOldFile();
    void writeFailingOnAFullDiskKeepsTheOldFile();
    void refusesCharactersTheCodePageLacks();
    void savesUnderANameNotValidInTheLocalesEncoding();
    void savesThroughTheRealFileDialog();
    void saveDialogIsPlacedOnTheActiveWindowsScreen();
    void nameFieldRefusesWhatDoesNotFitWhole();
    void copyPutsTheWholeBufferOnTheClipboard();
    void clearEmptiesOnlyTheScript();
    void aboutBox();

private:
    void typeIntoScript(const QString &text);
    void saveTo(const QString &path);
    void inSaveDialog(std::function<void(QFileDialog *)> steps);
    ShownBox takeOnlyBox();
    // Lines are joined by a single LF here, while the saved file has CR LF, so this text suits
    // comparisons within the window but not with file bytes.
    QString script() const { return m_memo->toPlainText(); }

    // Lives from init() to cleanup(). Replacing or resetting the pointer deletes the folder with
    // everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ScriptOutputTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(open());
}

// close() hands back a description of what the test did not expect, and an empty string means
// nothing was left over. If the check fails, the reset below is not reached, and the next init()
// removes the folder by replacing the pointer.
void ScriptOutputTest::cleanup()
{
    const QString unexpected = close();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    m_dir.reset();
}

// Enter is pressed between lines and not after the last, so "a\nb" becomes a, Enter, b. Text
// without a line break leaves the last line unterminated, which the save and copy tests rely on.
void ScriptOutputTest::typeIntoScript(const QString &text)
{
    clickInto(m_memo->viewport());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(m_memo, Qt::Key_Return);
        typeText(m_memo, lines.at(i));
    }
}

void ScriptOutputTest::saveTo(const QString &path)
{
    // The name has to be set before the click, since the button starts the save at once. It is
    // passed as bytes in the file system's encoding, not as a QString.
    m_form->setNextSaveFileName(QFile::encodeName(path).toStdString());
    click("Button4");
}

// Does what the user does in the save dialog once "Сохранить как" shows it.
// A dialog the steps leave open, as a failed check does, is cancelled.
void ScriptOutputTest::inSaveDialog(std::function<void(QFileDialog *)> steps)
{
    // The button click does not return while the modal dialog is open, so this has to be called
    // before the click. The zero timer then fires from an event loop running inside that click.
    // Whatever the steps capture by reference must stay alive until the click returns.
    QTimer::singleShot(0, this, [steps = std::move(steps)] {
        QFileDialog *dialog = nullptr;
        // The timer may fire before the dialog is the active modal widget, so this keeps
        // processing events until it is. On a timeout it leaves the lambda and the steps do not
        // run.
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())));
        steps(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The one box the last step showed; the test fails when it showed none or
// more than one.
ShownBox ScriptOutputTest::takeOnlyBox()
{
    const qsizetype shown = m_boxes->boxes.size();
    // QVERIFY cannot be used here because it returns without a value. The failure is recorded and
    // the function goes on: with no box the caller gets a default one, with several it gets the
    // first and the rest stay in the list.
    if (shown != 1)
        QTest::qFail(qPrintable(QStringLiteral("%1 boxes shown, not one").arg(shown)), __FILE__, __LINE__);
    return m_boxes->boxes.isEmpty() ? ShownBox{} : m_boxes->boxes.takeFirst();
}

void ScriptOutputTest::savesTheBuffersBytes()
{
    const QByteArray addName = "TextAdd$='name'\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n";
    // Has no closing CR LF, unlike the same block added to an empty buffer. After a typed line
    // that lacks its line end, the block starts on a new line and the buffer then ends without a
    // line break.
    const QByteArray select = "sel=0\r\nPluginSet(\"PlugIn\",\"sel\")\r\nPluginRun(\"PlugIn\",\"SelTab\")";
    struct Case
    {
        const char *name;
        std::function<void()> work;
        QByteArray bytes;
    };
    // The hex strings are the Windows-1251 bytes of the text typed in the same row: "№1" must
    // become B9 31, one byte per character, not UTF-8.
    const Case cases[] = {
        {"empty buffer", [] {}, QByteArray()},
        {"one add of name", [this] { addTab(QStringLiteral("name")); }, addName},
        {"cyrillic tab text", [this] { addTab(QStringLiteral("Вкладка №1")); },
         QByteArray("TextAdd$='") + QByteArray::fromHex("c2eaebe0e4eae020b931") +
             "'\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n"},
        {"typed last line without Enter",
         [this] {
             typeIntoScript(QStringLiteral("' мой"));
             click("Button7");
         },
         QByteArray("' ") + QByteArray::fromHex("ecee e9") + "\r\n" + select},
        {"hand edits in the middle",
         [this] {
             // The caret is moved to the start of the second line, where x, a no-break space and
             // Enter put a new line inside the first block. The second add must still go to the
             // end of the buffer, not to the caret. The no-break space has to reach the file as A0
             // and not as an ordinary space, 20.
             addTab(QStringLiteral("name"));
             clickInto(m_memo->viewport());
             QTest::keyClick(m_memo, Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(m_memo, Qt::Key_Down);
             typeText(m_memo, QStringLiteral("x\u00a0"));
             QTest::keyClick(m_memo, Qt::Key_Return);
             addTab(QStringLiteral("name"));
         },
         "TextAdd$='name'\r\nx\xa0\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n" +
             addName},
    };
    for (const Case &row : cases) {
        // Empties the script left by the previous row. The tabs that row added stay, which does
        // not matter because the expected bytes do not depend on how many there are.
        control<QPushButton>(m_form.get(), "Button5")->click();
        row.work();
        const QString path = m_dir->filePath(QString::fromLatin1(row.name) + QLatin1String(".txt"));
        saveTo(path);
        QVERIFY2(QFile::exists(path), row.name);
        // Compared as spaced hex so that a failure shows line ends and non-ASCII bytes readably.
        QCOMPARE(fileBytes(path).toHex(' '), row.bytes.toHex(' '));
    }
}

void ScriptOutputTest::replacesAnExistingFileWithoutAsking()
{
    const QString path = m_dir->filePath(QStringLiteral("script"));
    // Far longer than the 64 bytes that replace it, so a save that overwrote the start without
    // shortening the file would leave a visible tail of "o".
    writeFile(path, QByteArray(10000, 'o'));
    click("Button7");
    saveTo(path);
    QCOMPARE(fileBytes(path), QByteArray("sel=0\r\nPluginSet(\"PlugIn\",\"sel\")\r\nPluginRun(\"PlugIn\",\"SelTab\")\r\n"));
    // Listing the folder shows that the save leaves no other visible file, such as a temporary
    // copy, beside the script.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("script")});
}

void ScriptOutputTest::folderThatDoesNotExist()
{
    click("Button7");
    const QString before = script();
    const QString path = m_dir->filePath(QStringLiteral("missing/script.txt"));
    saveTo(path);

    const ShownBox box = takeOnlyBox();
    QCOMPARE(box.caption, QApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(QDir::toNativeSeparators(path)));
    // The save must report the missing folder and not create it.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
    QCOMPARE(script(), before);
}

void ScriptOutputTest::folderWithoutWritePermission()
{
#ifndef Q_OS_UNIX
    QSKIP("needs POSIX permissions");
#else
    // The size limit run sets the path as well, so the path alone would not identify this role;
    // the limit has to be absent too.
    if (const QByteArray path = qgetenv(ChildSavePath); !path.isEmpty() && qEnvironmentVariableIsEmpty(ChildSizeLimit)) {
        // The child, as a user who may not write into the folder.
        click("Button7");
        const QString before = script();
        saveTo(QString::fromLocal8Bit(path));
        const ShownBox box = takeOnlyBox();
        QCOMPARE(box.text, QStringLiteral("Cannot create file \"%1\". Permission denied.").arg(QString::fromLocal8Bit(path)));
        QCOMPARE(script(), before);
        return;
    }

    QDir folder(m_dir->path());
    QVERIFY(folder.mkdir(QStringLiteral("locked")));
    const QString locked = folder.filePath(QStringLiteral("locked"));
    // A temporary folder is open to its owner alone. The other user needs read and search rights
    // here, otherwise the save would already be stopped at this level and not at the locked
    // folder.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Nobody gets write permission, not even the owner, so an ordinary user running the test is
    // refused without needing a child process.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
    const QString target = locked + QLatin1String("/script.txt");

    if (geteuid() != 0) {
        click("Button7");
        saveTo(target);
        QCOMPARE(takeOnlyBox().text, QStringLiteral("Cannot create file \"%1\". Permission denied.").arg(target));
    } else {
        // Root writes anywhere: the save runs as "nobody" in a child.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(ChildSavePath), target);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
        // The child needs one screen only, and may not be able to read a
        // configuration file in the parent's source tree.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        // The supplementary groups are dropped along with the user and group ids, so that no right
        // of root's groups carries over. The function name on the command line makes the child run
        // this one test, where the path variable leads it into the branch above.
        child.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                QStringLiteral("--clear-groups"), QApplication::applicationFilePath(),
                                                QStringLiteral("folderWithoutWritePermission")});
        if (!child.waitForStarted())
            QSKIP("setpriv is not available to run the save as another user");
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        if (output.contains("Permission denied") && output.contains("applicationFilePath"))
            QSKIP("this build cannot be run as another user");
        // The exit code has a meaning only after a normal exit, so both are checked. The child's
        // own output becomes the failure message, since its failed checks are not seen here
        // otherwise.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    }
    // A refused save must not leave a file behind, not even an empty one.
    QVERIFY(QDir(locked).isEmpty());
#endif
}

void ScriptOutputTest::writeFailingUnderAFileSizeLimitKeepsTheOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("needs RLIMIT_FSIZE");
#else
    if (const QByteArray limit = qgetenv(ChildSizeLimit); !limit.isEmpty()) {
        // The child: files may grow to the limit, and going past it fails
        // the write instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft limit is the one enforced on writes. The parent passes 4096, so a file written
        // by this process cannot grow beyond 4096 bytes.
        const rlimit size{limit.toULongLong(), RLIM_INFINITY};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &size), 0);
        // Each press adds 64 bytes counted with CR LF, so 200 presses make 12,800 bytes, about
        // three times the limit of 4096. Far fewer presses would let the save succeed.
        for (int i = 0; i < 200; ++i)
            click("Button7");
        const QString before = script();
        saveTo(QString::fromLocal8Bit(qgetenv(ChildSavePath)));
        const ShownBox box = takeOnlyBox();
        QCOMPARE(box.text, QStringLiteral("Stream write error."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(script(), before);
        return;
    }

    const QString path = m_dir->filePath(QStringLiteral("old.txt"));
    // 16 bytes repeated 100 times give 1,600 bytes. The parent writes them without any limit in
    // force.
    const QByteArray old = QByteArray("the old script\r\n").repeated(100);
    writeFile(path, old);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildSavePath), path);
    // The limit is handed over and not set here, because it would otherwise stay in force for the
    // remaining tests of this process.
    environment.insert(QLatin1String(ChildSizeLimit), QStringLiteral("4096"));
    child.setProcessEnvironment(environment);
    child.start(QApplication::applicationFilePath(), {QStringLiteral("writeFailingUnderAFileSizeLimitKeepsTheOldFile")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    QVERIFY2(child.exitCode() == 0, output.constData());
    // The old file is checked after the child has ended, so this sees what really remained on disk
    // and not what the child believed.
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
#endif
}

void ScriptOutputTest::writeFailingOnAFullDiskKeepsTheOldFile()
{
#ifndef Q_OS_LINUX
    QSKIP("needs a tmpfs");
#else
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    const int mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                   QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                                   QStringLiteral("tmpfs"), disk});
    // A non-zero result covers both a refused mount and a mount command that could not be started.
    if (mounted != 0)
        QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
    // Unmounts on every way out of the function, including a failed check. It has to happen before
    // cleanup(), because the temporary folder cannot be deleted while something is mounted inside
    // it.
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk}); });

    // Each press adds 62 bytes: 2,000 of them do not fit into 64 KiB.
    for (int i = 0; i < 2000; ++i)
        control<QPushButton>(m_form.get(), "Button7")->click();
    const QString before = script();
    // 1,024 bytes, which fit easily on the small disk, so it is the new script and not this
    // preparation that runs out of room.
    const QByteArray old = QByteArray("the old script\r\n").repeated(64);

    // A file with a second name is written in place and its old bytes put
    // back; the message says so.
    struct Case
    {
        const char *secondName;
        QString message;
    } const cases[] = {
        {nullptr, QStringLiteral("Stream write error.")},
        {"other.txt", QStringLiteral("Stream write error. В файле осталось прежнее содержимое.")},
    };
    for (const Case &row : cases) {
        const QString path = disk + QLatin1String("/old.txt");
        writeFile(path, old);
        QStringList names{QStringLiteral("old.txt")};
        if (row.secondName) {
            const QString second = disk + QLatin1Char('/') + QLatin1String(row.secondName);
            // Makes a hard link: both names now lead to the same file. Putting a new file in place
            // under one name would separate the two, which is why this case takes another path
            // through the save.
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
            names.append(QLatin1String(row.secondName));
        }
        saveTo(path);

        const ShownBox box = takeOnlyBox();
        QCOMPARE(box.text, row.message);
        QCOMPARE(fileBytes(path), old);
        // The listing is sorted by name, and "old.txt" comes before "other.txt", so the order in
        // which the names were appended matches.
        QCOMPARE(QDir(disk).entryList(QDir::Files), names);
        QCOMPARE(script(), before);
        // Both names have to go, because the space is released only with the last of them and the
        // next row needs the disk empty again.
        for (const QString &name : names)
            QVERIFY(QFile::remove(disk + QLatin1Char('/') + name));
    }
#endif
}

void ScriptOutputTest::refusesCharactersTheCodePageLacks()
{
    const QString path = m_dir->filePath(QStringLiteral("old.txt"));
    writeFile(path, "old");
    addTab(QStringLiteral("ok"));
    addTab(QStringLiteral("Ω x 😀"));
    saveTo(path);
    QCOMPARE(takeOnlyBox().text, QStringLiteral("Символ «Ω» в строке 4 нельзя сохранить в кодировке Windows-1251."));

    control<QPushButton>(m_form.get(), "Button5")->click();
    addTab(QStringLiteral("€ — № ё"));
    addTab(QStringLiteral("x 😀"));
    saveTo(path);
    QCOMPARE(takeOnlyBox().text, QStringLiteral("Символ «😀» в строке 4 нельзя сохранить в кодировке Windows-1251."));
    // Checked after both refused saves: neither may have touched the existing file.
    QCOMPARE(fileBytes(path), QByteArray("old"));
}

void ScriptOutputTest::savesUnderANameNotValidInTheLocalesEncoding()
{
    // Under a UTF-8 locale the byte 0xFF begins no character; the file gets
    // the very name chosen, not one with a replacement character.
    const std::string folder = QFile::encodeName(m_dir->path()).toStdString();
    const std::string name = "script-\xff.txt";
    addTab(QStringLiteral("name"));
    // Set directly and not through saveTo(), whose conversion from a QString could not produce the
    // lone byte 0xFF.
    m_form->setNextSaveFileName(folder + "/" + name);
    click("Button4");
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->unexpected()));
    std::vector<std::string> names;
    // The folder is listed, and the file read below, through the standard library with native byte
    // names, because Qt's file classes would first decode the name and could lose the odd byte.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    QCOMPARE(names, std::vector<std::string>{name});
    std::ifstream saved(folder + "/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("TextAdd$='name'\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n"));
}

void ScriptOutputTest::savesThroughTheRealFileDialog()
{
    click("Button7");
    const QString path = m_dir->filePath(QStringLiteral("typed"));
    QStringList filters;
    QString selectedFilter;
    QString startName;
    // The variables are captured by reference, which works because the click returns only after
    // the dialog is done with them. The name is copied, since the parameter is gone by the time
    // the timer fires.
    auto answerDialog = [&](const QString &name) {
        inSaveDialog([&, name](QFileDialog *dialog) {
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            // Read before the folder is changed and a name typed, so it is the name the program
            // itself offered.
            startName = nameField(dialog)->text();
            // The user goes to the folder, then types the name.
            dialog->setDirectory(m_dir->path());
            enterName(dialog, name);
        });
    };

    answerDialog(QStringLiteral("typed"));
    click("Button4");
    QCOMPARE(filters, QStringList{QStringLiteral("Text files(*.txt)")});
    QCOMPARE(selectedFilter, QStringLiteral("Text files(*.txt)"));
    QCOMPARE(startName, QString());
    QVERIFY2(QFile::exists(path), "saved without an extension added");
    QVERIFY(!QFile::exists(path + QLatin1String(".txt")));

    click("Button7");
    answerDialog(QStringLiteral("typed"));
    click("Button4");
    QCOMPARE(startName, QStringLiteral("typed"));
    // The second press added to the same buffer, so a count of 2 proves that the existing file was
    // replaced. Enter is pressed just once, so a question about overwriting would not have been
    // answered.
    QCOMPARE(fileBytes(path).count("SelTab"), 2);

    // Cancelling writes nothing and says nothing.
    inSaveDialog([](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Adds a third block, so that a save happening despite the cancel would raise the count from 2
    // to 3.
    click("Button7");
    click("Button4");
    QCOMPARE(fileBytes(path).count("SelTab"), 2);
}

void ScriptOutputTest::saveDialogIsPlacedOnTheActiveWindowsScreen()
{
    // The test runs on two screens side by side. Their widths differ by an
    // odd number and their heights by no multiple of three, so that halving
    // and thirding the free room leaves a remainder on at least one of them.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() == 2, "runs on the two screens its CMake test sets up");
    auto *tabDialog = control<TForm2>(m_form.get(), "Form2");
    const auto inside = [](const QScreen *screen) { return screen->geometry().topLeft() + QPoint(40, 40); };

    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        // The window that has to be active before the button is pressed; the dialog is expected on
        // the screen stated beside it, even when the main window is on the other one.
        QWidget *active;
        const QScreen *screen;
    };
    const Case cases[] = {
        {"main window on the first screen", [] {}, m_form.get(), screens.at(0)},
        {"main window on the second screen", [&] { m_form->move(inside(screens.at(1))); }, m_form.get(),
         screens.at(1)},
        {"tab text dialog on the second screen, main window on the first",
         [&] {
             // The test's clicks reach the button without passing through the
             // window system, which leaves the tab text dialog Qt's active
             // window while "Сохранить как" runs.
             m_form->move(inside(screens.at(0)));
             click("Button1");
             tabDialog->move(inside(screens.at(1)));
         },
         tabDialog, screens.at(1)},
    };
    for (const Case &row : cases) {
        row.arrange();
        // Activation reaches the program through events, so the row waits for it before the save
        // starts.
        QTRY_COMPARE(QApplication::activeWindow(), row.active);
        QRect frame;
        QRect client;
        inSaveDialog([&](QFileDialog *dialog) {
            // Both rectangles are taken while the dialog is still shown, before Escape closes it.
            frame = dialog->frameGeometry();
            client = dialog->geometry();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        click("Button4");
        // The main window, which the press on its button made the program's
        // active one, gets the focus back once the dialog has gone, before
        // the next row begins.
        QCoreApplication::processEvents();
        QTRY_COMPARE(QApplication::activeWindow(), m_form.get());

        const QRect screen = row.screen->geometry();
        // Half of the free width goes to the left and a third of the free height above, rounded
        // down: 625 spare pixels across give 312, and 500 spare pixels down give 166.
        const QPoint expected(screen.left() + (screen.width() - frame.width()) / 2,
                              screen.top() + (screen.height() - frame.height()) / 3);
        // Without a frame the two rectangles would be equal, and the position check below could
        // not tell whether the frame had been counted in.
        QVERIFY2(frame.contains(client) && frame != client, "the dialog has a frame to count");
        QVERIFY2(frame.topLeft() == expected,
                 qPrintable(QStringLiteral("%1: the frame is at %2,%3, not at %4,%5")
                                .arg(QLatin1String(row.name))
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

void ScriptOutputTest::nameFieldRefusesWhatDoesNotFitWhole()
{
    // The field holds 260 characters. An edit that would make it longer is
    // refused whole, with a message, and the field keeps what it held: a
    // name cut to fit would be another file's.
    const QString fits = QString(258, QLatin1Char('n')) + QLatin1String("ab");
    // 261 characters, one over. The differing endings make a lost or altered tail show up in the
    // comparison.
    const QString tooLong = fits + QLatin1Char('c');
    const QString message = QStringLiteral(
        "Имя файла длиннее 260 знаков не помещается в поле; текст не вставлен, поле осталось прежним.");
    struct Case
    {
        const char *name;
        QString typedFirst;
        QString pasted;
        QString held;
        bool refused;
    };
    // With "keep" in the field, 257 pasted characters make 261 and are refused, while 256 make
    // exactly 260 and fit. In the typed row the first 260 keys are accepted and the last one, c,
    // is refused by itself, so a single message appears.
    const Case cases[] = {
        {"pasted, one too many", {}, tooLong, {}, true},
        {"pasted, exactly enough", {}, fits, fits, false},
        {"pasted after a name", QStringLiteral("keep"), fits.left(257), QStringLiteral("keep"), true},
        {"pasted after a name, fitting", QStringLiteral("keep"), fits.left(256), QStringLiteral("keep") + fits.left(256),
         false},
        {"typed one too many", tooLong, {}, fits, true},
    };
    for (const Case &row : cases) {
        QString held;
        inSaveDialog([&](QFileDialog *dialog) {
            QLineEdit *field = nameField(dialog);
            // The field is emptied first, so a name offered by the dialog cannot use up part of
            // the 260 characters.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, row.typedFirst);
            if (!row.pasted.isEmpty()) {
                QApplication::clipboard()->setText(row.pasted);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            held = field->text();
            QTest::keyClick(field, Qt::Key_Escape);
        });
        click("Button4");
        // Compared out here, because a failed check inside the steps would leave the lambda and
        // not the test.
        QVERIFY2(held == row.held, row.name);
        if (row.refused) {
            const ShownBox box = takeOnlyBox();
            QCOMPARE(box.text, message);
            QCOMPARE(box.caption, QStringLiteral("script_output_test"));
        }
        // Refused rows have had their one message taken just above, so both kinds of row must end
        // with no box left.
        QVERIFY2(m_boxes->boxes.isEmpty(), row.name);
    }
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void ScriptOutputTest::copyPutsTheWholeBufferOnTheClipboard()
{
    addTab(QStringLiteral("Копия"));
    typeIntoScript(QStringLiteral("' end"));
    // Cleared so that the comparison cannot pass on text left there earlier.
    QApplication::clipboard()->clear();
    click("Button3");
    QCOMPARE(QApplication::clipboard()->text(), script());
    QVERIFY(script().endsWith(QLatin1String("' end")));
    // Copying also leaves the whole script selected. The lengths are compared and not the texts,
    // because selectedText() separates lines with U+2029 where the script has LF; each is one
    // character.
    QCOMPARE(m_memo->textCursor().selectedText().size(), script().size());
}

void ScriptOutputTest::clearEmptiesOnlyTheScript()
{
    addTab(QStringLiteral("a"));
    addTab(QStringLiteral("b"));
    auto *index = control<QAbstractSpinBox>(m_form.get(), "SpinEdit1");
    clickInto(control<QTabBar>(m_form.get(), "TabControl1"),
              control<QTabBar>(m_form.get(), "TabControl1")->tabRect(1).center());
    // Makes sure that the click selected the second tab. If the index were still 0, the checks
    // after clearing would not show that it had been kept.
    QCOMPARE(index->text(), QStringLiteral("1"));

    click("Button5");
    QVERIFY(script().isEmpty());
    QCOMPARE(control<QTabBar>(m_form.get(), "TabControl1")->count(), 2);
    QCOMPARE(index->text(), QStringLiteral("1"));

    // The block written after clearing must still use index 1, so the selection survived for later
    // commands and not just in the number shown.
    click("Button7");
    QCOMPARE(script(), scriptText(expected::selTab("1")));
}

// Unlike the boxes of a failed save, which carry the critical icon, this one has no icon at all.
void ScriptOutputTest::aboutBox()
{
    click("Button8");
    const ShownBox box = takeOnlyBox();
    QCOMPARE(box.caption, QStringLiteral("О программе"));
    QCOMPARE(box.text, QStringLiteral("Vorlith Builder 1.0\nДля создания MMB скрипта к плагину Vorlith\nАвтор: Tolvern"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

// Supplies a main() that accepts test function names on the command line, which the child runs use
// to execute a single test. The generated moc file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ScriptOutputTest)
#include "ScriptOutputTest.moc"
