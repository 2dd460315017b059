// The tab strip with 1,000 tabs against the same with 10: adding one tab the
// user's way ("Добавить..." (Button1), then the dialog's "Добавить") and
// deleting it again ("Удалить..." (Button2) with its index chosen), each in a
// real main window. The same two steps on a plain QTabBar of the same
// settings show what the strip costs by itself.
//
//   tab_strip_bench [RUNS]

#include "BenchReport.h"
#include "QuenmarForm.h"
#include "WindowBench.h"
#include "addtab.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>

#include <string>

namespace {

class MainWindow final
{
public:
    explicit MainWindow(int tabs)
    {
        for (int tab = 0; tab < tabs; ++tab)
            m_form.appendTab("name");
        bench::showAndWait(&m_form);
        m_tabs = bench::control<QTabBar>(&m_form, "TabControl1");
        m_add = bench::control<QPushButton>(&m_form, "Button1");
        m_delete = bench::control<QPushButton>(&m_form, "Button2");
        m_confirm = bench::control<QPushButton>(bench::control<TForm2>(&m_form, "Form2"), "Button1");
    }

    int count() const { return m_tabs->count(); }
    QSize stripSize() const { return m_tabs->size(); }

    double addTab()
    {
        const int before = count();
        const double time = bench::nanosecondsOf([&] {
            bench::click(m_add);
            bench::click(m_confirm);
            bench::settle();
        });
        if (count() != before + 1)
            qFatal("the tab was not added");
        return time;
    }

    double deleteLastTab()
    {
        const int before = count();
        m_form.setIndexText(std::to_string(before - 1));
        bench::settle();
        const double time = bench::nanosecondsOf([&] {
            bench::click(m_delete);
            bench::settle();
        });
        if (count() != before - 1)
            qFatal("the tab was not deleted");
        return time;
    }

private:
    TForm1 m_form;
    QTabBar *m_tabs = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_confirm = nullptr;
};

// A QTabBar set up as the preview strip is, in a window as wide.
class PlainStrip final
{
public:
    PlainStrip(int tabs, QSize size)
    {
        m_window.setFixedSize(size);
        m_tabs = new QTabBar(&m_window);
        m_tabs->setExpanding(false);
        m_tabs->setUsesScrollButtons(true);
        m_tabs->setElideMode(Qt::ElideNone);
        m_tabs->setDrawBase(true);
        m_tabs->setGeometry(QRect(QPoint(0, 0), size));
        for (int tab = 0; tab < tabs; ++tab)
            m_tabs->addTab(QStringLiteral("name"));
        bench::showAndWait(&m_window);
    }

    double addTab()
    {
        return bench::nanosecondsOf([&] {
            m_tabs->addTab(QStringLiteral("name"));
            bench::settle();
        });
    }

    double deleteLastTab()
    {
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
        bench::settle();
        return bench::nanosecondsOf([&] {
            m_tabs->removeTab(m_tabs->count() - 1);
            bench::settle();
        });
    }

private:
    QWidget m_window;
    QTabBar *m_tabs = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 21);

    MainWindow many(1000), few(10);
    PlainStrip plainMany(1000, many.stripSize()), plainFew(10, many.stripSize());

    bench::Samples add, remove, plainAdd, plainRemove;
    // Ours and the small strip in turn; each add is taken back by a delete,
    // so every step meets a strip of the same length. A sample is the mean
    // of a few such steps.
    for (int run = 0; run <= runs; ++run) {
        double adds[4] = {}, removes[4] = {};
        for (int step = 0; step < bench::PressesPerSample; ++step) {
            adds[0] += many.addTab();
            adds[1] += few.addTab();
            adds[2] += plainMany.addTab();
            adds[3] += plainFew.addTab();
            removes[0] += many.deleteLastTab();
            removes[1] += few.deleteLastTab();
            removes[2] += plainMany.deleteLastTab();
            removes[3] += plainFew.deleteLastTab();
        }
        if (run == 0)
            continue; // warm-up
        const double n = bench::PressesPerSample;
        add.ours.push_back(adds[0] / n);
        add.baseline.push_back(adds[1] / n);
        plainAdd.ours.push_back(adds[2] / n);
        plainAdd.baseline.push_back(adds[3] / n);
        remove.ours.push_back(removes[0] / n);
        remove.baseline.push_back(removes[1] / n);
        plainRemove.ours.push_back(removes[2] / n);
        plainRemove.baseline.push_back(removes[3] / n);
    }

    const struct
    {
        const char *figure;
        const bench::Samples &samples;
        double target;
    } rows[] = {
        {"4 add a tab (dialog), 1,000 tabs vs 10", add, 2.0},
        {"4 delete a tab, 1,000 tabs vs 10", remove, 2.0},
        {"4 plain QTabBar::addTab, 1,000 tabs vs 10", plainAdd, 0},
        {"4 plain QTabBar::removeTab, 1,000 tabs vs 10", plainRemove, 0},
    };
    for (const auto &row : rows) {
        bench::logSamples(std::string(row.figure) + " [ns]", row.samples);
        bench::reportTimes(row.figure, row.samples, row.target);
    }
    return 0;
}
