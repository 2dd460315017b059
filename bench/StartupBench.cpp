// Start-up: from launching a program until the X server maps its window, and
// the program's peak resident memory as /usr/bin/time -v reports it.
//
//   startup_bench RUNS QUENMAR BARE_WINDOW
//   BENCH_LAUNCHER=wine startup_bench RUNS Quenmar.exe bare_window.exe
//
// With a launcher (Wine for the Windows build) both programs start through
// it and the run with one label is left out: the Windows baseline already
// has all of Quenmar's controls.
//
// The baseline is BARE_WINDOW showing one empty window of the size ours
// takes. The same window with one label runs in turn with them, to show what
// any text costs on top of an empty window.
//
// Runs under an X server (bench/run starts one with xvfb-run). The window is
// waited for through the server's own MapNotify event rather than by polling
// with xdotool search --sync, which looks only every half second and would
// hide the difference being measured. Each program is closed the way a window
// manager closes it, with WM_DELETE_WINDOW, so it ends through its own code
// and its whole life counts for the peak memory.

#include "BenchReport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char *const QuenmarTitle = "Vorlith Builder 1.0";
const char *const BareTitle = "Bare Qt window";

struct Launch
{
    double nanosecondsToMap = 0;
    double peakResidentBytes = 0;
    unsigned width = 0;
    unsigned height = 0;
};

class XServer final
{
public:
    XServer()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            throw std::runtime_error("no X display: run this under xvfb-run");
        m_netName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        // Top-level windows are children of the root window: their maps
        // reach whoever listens to the root's substructure.
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, True);
    }
    ~XServer() { XCloseDisplay(m_display); }

    // The first window with this title mapped before the deadline.
    std::optional<Window> waitForMap(const std::string &title, Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && titleOf(event.xmap.window) == title)
                    return event.xmap.window;
            }
            waitForEvents(deadline);
        }
        return std::nullopt;
    }

    void sizeOf(Window window, unsigned *width, unsigned *height)
    {
        Window root;
        int x, y;
        unsigned border, depth;
        XGetGeometry(m_display, window, &root, &x, &y, width, height, &border, &depth);
    }

    void askToClose(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // Forgets the unmaps and destroys of the last program.
    void drain() { XSync(m_display, True); }

private:
    std::string titleOf(Window window)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::string title;
        if (XGetWindowProperty(m_display, window, m_netName, 0, 1024, False, m_utf8, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            title.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        return title;
    }

    void waitForEvents(Clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(m_display), &readable);
        timeval timeout{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
        select(ConnectionNumber(m_display) + 1, &readable, nullptr, nullptr, &timeout);
    }

    ::Display *m_display;
    Atom m_netName = None;
    Atom m_utf8 = None;
    Atom m_protocols = None;
    Atom m_deleteWindow = None;
};

double peakResidentBytes(const std::string &timeReport)
{
    std::ifstream report(timeReport);
    const std::string key = "Maximum resident set size (kbytes):";
    for (std::string line; std::getline(report, line);) {
        const auto at = line.find(key);
        if (at != std::string::npos)
            return std::atof(line.c_str() + at + key.size()) * 1024;
    }
    throw std::runtime_error("no peak memory in " + timeReport);
}

Launch launch(XServer &display, const std::vector<std::string> &command, const std::string &title)
{
    char timeReport[] = "/tmp/quenmar-startup-XXXXXX";
    const int reportFile = mkstemp(timeReport);
    if (reportFile < 0)
        throw std::runtime_error("cannot make a temporary file");
    close(reportFile);

    std::vector<std::string> arguments = {"/usr/bin/time", "-v", "-o", timeReport};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Launch result;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto window = display.waitForMap(title, start + std::chrono::seconds(30));
    result.nanosecondsToMap = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    if (!window) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error("no window \"" + title + "\" within 30 s from " + command.front());
    }
    display.sizeOf(*window, &result.width, &result.height);

    // Let it paint its first frame before it is asked to close.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    display.askToClose(*window);
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 500) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            throw std::runtime_error(command.front() + " did not close within 5 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    display.drain();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command.front() + " did not end cleanly");
    result.peakResidentBytes = peakResidentBytes(timeReport);
    unlink(timeReport);
    return result;
}

// Ours against the baseline alone, started through a launcher.
void reportLaunched(XServer &display, int runs, const std::vector<std::string> &quenmar,
                    const std::vector<std::string> &bare, const Launch &first)
{
    std::vector<Launch> ours, baseline;
    const auto times = bench::alternate(
        runs,
        [&] {
            ours.push_back(launch(display, quenmar, QuenmarTitle));
            return ours.back().nanosecondsToMap;
        },
        [&] {
            baseline.push_back(launch(display, bare, BareTitle));
            return baseline.back().nanosecondsToMap;
        });
    std::vector<double> oursMemory, baselineMemory;
    for (std::size_t run = 0; run < ours.size(); ++run) {
        oursMemory.push_back(ours[run].peakResidentBytes);
        baselineMemory.push_back(baseline[run].peakResidentBytes);
    }
    const bench::Samples memory{oursMemory, baselineMemory};
    const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
    const std::string timeFigure = "5 Quenmar.exe under Wine until its window is mapped (" + size + ")";
    const std::string memoryFigure = "5 Quenmar.exe under Wine, peak resident memory";
    bench::logSamples(timeFigure + " [ns]", times);
    bench::logSamples(memoryFigure + " [bytes]", memory);
    bench::reportTimes(timeFigure, times, 1.10);
    const double oursPeak = bench::median(memory.ours);
    const double baselinePeak = bench::median(memory.baseline);
    bench::report(memoryFigure, bench::mebibytes(oursPeak), bench::mebibytes(baselinePeak), oursPeak / baselinePeak, 1.10);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS QUENMAR BARE_WINDOW\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char *launcher = std::getenv("BENCH_LAUNCHER");
    std::vector<std::string> through;
    if (launcher && *launcher)
        through.push_back(launcher);
    std::vector<std::string> quenmar = through;
    quenmar.push_back(argv[2]);
    const std::string bareWindow = argv[3];

    try {
        XServer display;
        // One unmeasured run of each fills the page cache; ours also tells
        // the size the empty window takes.
        const Launch first = launch(display, quenmar, QuenmarTitle);
        std::vector<std::string> bare = through;
        bare.insert(bare.end(), {bareWindow, std::to_string(first.width), std::to_string(first.height), BareTitle});
        launch(display, bare, BareTitle);
        if (!through.empty()) {
            reportLaunched(display, runs, quenmar, bare, first);
            return 0;
        }

        // The same window with one caption: what drawing any text costs.
        std::vector<std::string> labelled = bare;
        labelled.push_back("Индекс вкладки:");
        launch(display, labelled, BareTitle);

        // Ours, bare, labelled, ours, bare, labelled ...
        std::vector<Launch> ours, baseline, withLabel;
        const auto times = bench::alternate(
            runs,
            [&] {
                ours.push_back(launch(display, quenmar, QuenmarTitle));
                return ours.back().nanosecondsToMap;
            },
            [&] {
                baseline.push_back(launch(display, bare, BareTitle));
                withLabel.push_back(launch(display, labelled, BareTitle));
                return baseline.back().nanosecondsToMap;
            });
        auto each = [](const std::vector<Launch> &launches, double Launch::*field) {
            std::vector<double> values;
            for (const Launch &run : launches)
                values.push_back(run.*field);
            return values;
        };
        const bench::Samples memory{each(ours, &Launch::peakResidentBytes), each(baseline, &Launch::peakResidentBytes)};
        const bench::Samples labelTimes{times.ours, each(withLabel, &Launch::nanosecondsToMap)};
        const bench::Samples labelMemory{memory.ours, each(withLabel, &Launch::peakResidentBytes)};

        const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
        const std::string timeFigure = "1 start-up until the window is mapped (" + size + ")";
        const std::string memoryFigure = "1 start-up peak resident memory";
        const std::string withText = ", vs the window with one label";
        bench::logSamples(timeFigure + " [ns]", times);
        bench::logSamples(timeFigure + withText + " [ns]", labelTimes);
        bench::logSamples(memoryFigure + " [bytes]", memory);
        bench::logSamples(memoryFigure + withText + " [bytes]", labelMemory);

        bench::reportTimes(timeFigure, times, 1.10);
        bench::reportTimes("1 start-up until mapped" + withText, labelTimes, 0);
        auto reportMemory = [](const std::string &figure, const bench::Samples &samples, double target) {
            const double ours = bench::median(samples.ours);
            const double baseline = bench::median(samples.baseline);
            bench::report(figure, bench::mebibytes(ours), bench::mebibytes(baseline), ours / baseline, target);
        };
        reportMemory(memoryFigure, memory, 1.10);
        reportMemory(memoryFigure + withText, labelMemory, 0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
