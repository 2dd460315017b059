// Saving a 1,000,000-line script: a press of "Сохранить как" (Button4) that
// saves through the real window without its dialog, against writing the same
// bytes, already encoded, with one QFile::write. A third side adds fdatasync
// to that write: the floor of a save that is on the disk when it returns.
// Then the memory the save takes on top of what the program held before,
// against the size of the buffer's own text (UTF-16).
//
//   save_bench [RUNS]

#include "BenchReport.h"
#include "QuenmarForm.h"
#include "ScriptBuffer.h"
#include "ScriptFile.h"
#include "WindowBench.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// The two timed actions, by name, so that a profiler can be pointed at them
// (valgrind --tool=callgrind --toggle-collect='*timedSaveScriptAs*').
[[gnu::noinline]] void timedSaveScriptAs(QPushButton *saveAs)
{
    bench::click(saveAs);
    bench::settle();
}

[[gnu::noinline]] void timedWrite(const QString &path, const QByteArray &bytes, bool durable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
    if (durable)
        fdatasync(file.handle());
    file.close();
}

// The kernel's record of this process's peak resident memory, from now on.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double statusBytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) * 1024;
    }
    qFatal("no %s in /proc/self/status", key.c_str());
}

template<typename Work>
double addedPeakMemory(Work work)
{
    resetPeakMemory();
    const double before = statusBytes("VmRSS");
    work();
    return statusBytes("VmHWM") - before;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 11);

    TForm1 form;
    bench::showAndWait(&form);
    auto *memo = bench::control<QPlainTextEdit>(&form, "Memo1");
    auto *saveAs = bench::control<QPushButton>(&form, "Button4");

    memo->setPlainText(bench::scriptLines(1'000'000));
    memo->moveCursor(QTextCursor::End);
    bench::settle();
    const double textBytes = memo->document()->characterCount() * double(sizeof(QChar));
    const QByteArray bytes = QByteArray::fromStdString(forms::encodeScript(forms::scriptText(*memo)));

    QTemporaryDir directory;
    if (!directory.isValid())
        qFatal("no temporary directory");
    const QString oursPath = directory.filePath(QStringLiteral("saved-as.txt"));
    const QString writtenPath = directory.filePath(QStringLiteral("written.txt"));
    // Every save makes a new file, as a first save does.
    auto saveScriptAs = [&] {
        QFile::remove(oursPath);
        form.setNextSaveFileName(QFile::encodeName(oursPath).toStdString());
        return bench::nanosecondsOf([&] { timedSaveScriptAs(saveAs); });
    };
    auto writeBytes = [&](bool durable) {
        QFile::remove(writtenPath);
        return bench::nanosecondsOf([&] { timedWrite(writtenPath, bytes, durable); });
    };

    saveScriptAs();
    writeBytes(false);
    if (contentsOf(oursPath) != bytes || contentsOf(writtenPath) != bytes)
        qFatal("the saved file is not the encoded script");

    std::vector<double> durable;
    const auto times = bench::alternate(runs, saveScriptAs, [&] {
        durable.push_back(writeBytes(true));
        return writeBytes(false);
    });
    const std::string figure = "3 Save as, 1,000,000 lines (" + bench::mebibytes(bytes.size()) + "), vs one QFile::write";
    bench::logSamples(figure + " [ns]", times);
    bench::reportTimes(figure, times, 2.0);
    const bench::Samples versusDurable{times.ours, durable};
    bench::logSamples("3 Save as vs QFile::write + fdatasync [ns]", versusDurable);
    bench::reportTimes("3 Save as, vs QFile::write + fdatasync", versusDurable, 0);

    // Memory last: from here large blocks come straight from the kernel and
    // go straight back, so one save's peak is not hidden in a heap that an
    // earlier one grew. The times above ran with the allocator as shipped.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    malloc_trim(0);
    bench::Samples memory;
    for (int run = 0; run < 3; ++run) {
        QFile::remove(oursPath);
        form.setNextSaveFileName(QFile::encodeName(oursPath).toStdString());
        memory.ours.push_back(addedPeakMemory([&] { timedSaveScriptAs(saveAs); }));
        QFile::remove(writtenPath);
        memory.baseline.push_back(addedPeakMemory([&] { timedWrite(writtenPath, bytes, false); }));
    }
    bench::logSamples("3 peak memory added [bytes]", memory);
    const double added = bench::median(memory.ours);
    bench::report("3 Save as, peak memory added, vs the buffer's text", bench::mebibytes(added),
                  bench::mebibytes(textBytes), added / textBytes, 0);
    return 0;
}
