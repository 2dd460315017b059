#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// What a screen reader is told about a widget: the name and role of its
// accessible interface, the same one the platform bridge hands out.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString accessibleName(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// The tabs among the tab strip's accessible children (its scroll buttons are
// children too). Qt 6.4 keeps the interface of a deleted tab in its list of
// children, marked invalid; assistive tools pass over invalid ones.
QStringList tabNames(QTabBar *tabs)
{
    QStringList names;
    QAccessibleInterface *strip = accessible(tabs);
    for (int i = 0; i < strip->childCount(); ++i) {
        QAccessibleInterface *child = strip->child(i);
        if (child && child->isValid() && child->role() == QAccessible::PageTab)
            names << child->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class AccessibilityTest : public QObject, private OpenWindows
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowControlsAreNamed_data();
    void mainWindowControlsAreNamed();
    void dialogControlsAreNamed_data();
    void dialogControlsAreNamed();
    void noControlIsLeftUnnamed();
    void windowsAreNamedByTheirTitles();
    void tabsAreNamedByTheirCaptions();
    void confirmingButtonIsNamedAfterTheMode();
    void everyFocusStopIsNamed();

private:
};

void AccessibilityTest::init()
{
    QVERIFY(open());
}

void AccessibilityTest::cleanup()
{
    const QString unexpected = close();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void AccessibilityTest::mainWindowControlsAreNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int button = QAccessible::PushButton;
    QTest::newRow("Button1") << "Button1" << "Добавить..." << button;
    QTest::newRow("Button6") << "Button6" << "Изменить" << button;
    QTest::newRow("Button2") << "Button2" << "Удалить..." << button;
    QTest::newRow("Button7") << "Button7" << "Выделить" << button;
    QTest::newRow("Label1") << "Label1" << "Индекс вкладки:" << int(QAccessible::StaticText);
    QTest::newRow("SpinEdit1") << "SpinEdit1" << "Индекс вкладки" << int(QAccessible::SpinBox);
    QTest::newRow("GroupBox1") << "GroupBox1" << "MMB script" << int(QAccessible::Grouping);
    QTest::newRow("Memo1") << "Memo1" << "MMB script" << int(QAccessible::EditableText);
    QTest::newRow("Button3") << "Button3" << "Скопировать" << button;
    QTest::newRow("Button4") << "Button4" << "Сохранить как" << button;
    QTest::newRow("Button5") << "Button5" << "Очистить" << button;
    QTest::newRow("Button8") << "Button8" << "О программе" << button;
}

void AccessibilityTest::mainWindowControlsAreNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget *widget = ::control<QWidget>(m_form.get(), qPrintable(control));
    QCOMPARE(accessibleName(widget), name);
    QCOMPARE(int(accessible(widget)->role()), role);
}

void AccessibilityTest::dialogControlsAreNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("GroupBox1") << "GroupBox1" << "Текст вкладки" << int(QAccessible::Grouping);
    QTest::newRow("Edit1") << "Edit1" << "Текст вкладки" << int(QAccessible::EditableText);
    QTest::newRow("Button2") << "Button2" << "Отмена" << int(QAccessible::PushButton);
    QTest::newRow("Button1") << "Button1" << "Добавить" << int(QAccessible::PushButton);
}

void AccessibilityTest::dialogControlsAreNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    click("Button1");
    QVERIFY(m_dialog->isVisible());
    QWidget *widget = ::control<QWidget>(m_dialog, qPrintable(control));
    QCOMPARE(accessibleName(widget), name);
    QCOMPARE(int(accessible(widget)->role()), role);
}

void AccessibilityTest::noControlIsLeftUnnamed()
{
    click("Button1");
    QStringList checked;
    for (QWidget *window : {static_cast<QWidget *>(m_form.get()), static_cast<QWidget *>(m_dialog)}) {
        const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // The tab strip has no caption of its own: its tabs carry the
            // names (tabsAreNamedByTheirCaptions). Windows are checked apart.
            if (child->isWindow() || qobject_cast<QTabBar *>(child))
                continue;
            const QString where = window->objectName() + QLatin1Char('.') + child->objectName();
            QVERIFY2(!accessibleName(child).isEmpty(), qPrintable(where + QLatin1String(" has no accessible name")));
            checked << where;
        }
    }
    // Both windows' controls were seen: twelve in the main window beside the
    // strip, four in the dialog.
    QCOMPARE(checked.size(), 16);
}

void AccessibilityTest::windowsAreNamedByTheirTitles()
{
    QCOMPARE(accessibleName(m_form.get()), QStringLiteral("Vorlith Builder 1.0"));
    click("Button1");
    QCOMPARE(accessibleName(m_dialog), QStringLiteral("Добавить"));
    click("Button6");
    QCOMPARE(accessibleName(m_dialog), QStringLiteral("Изменить"));
}

void AccessibilityTest::tabsAreNamedByTheirCaptions()
{
    auto *tabs = control<QTabBar>(m_form.get(), "TabControl1");
    QCOMPARE(int(accessible(tabs)->role()), int(QAccessible::PageTabList));
    QCOMPARE(tabNames(tabs), QStringList());

    addTab(QStringLiteral("name"));
    addTab(QStringLiteral("Вкладка 2"));
    // An "&" marks the Alt letter and is not read out.
    addTab(QStringLiteral("&Третья"));
    QCOMPARE(tabNames(tabs), (QStringList{QStringLiteral("name"), QStringLiteral("Вкладка 2"), QStringLiteral("Третья")}));

    // The names follow a change and a deletion.
    clickInto(tabs, tabs->tabRect(0).center());
    click("Button6");
    auto *field = control<QLineEdit>(m_dialog, "Edit1");
    field->selectAll();
    typeText(field, QStringLiteral("Первая"));
    clickInto(control<QWidget>(m_dialog, "Button1"));
    clickInto(tabs, tabs->tabRect(1).center());
    click("Button2");
    QCOMPARE(tabNames(tabs), (QStringList{QStringLiteral("Первая"), QStringLiteral("Третья")}));
}

void AccessibilityTest::confirmingButtonIsNamedAfterTheMode()
{
    QWidget *confirm = control<QWidget>(m_dialog, "Button1");
    click("Button6");
    QCOMPARE(accessibleName(confirm), QStringLiteral("Изменить"));
    click("Button1");
    QCOMPARE(accessibleName(confirm), QStringLiteral("Добавить"));
}

void AccessibilityTest::everyFocusStopIsNamed()
{
    // What a screen reader announces while the user tabs through the
    // windows: the name of the control that has the focus. The tab strip
    // reads as its current tab.
    addTab(QStringLiteral("Первая"));
    const QStringList mainStops = {QStringLiteral("Добавить..."), QStringLiteral("Удалить..."),
                                   QStringLiteral("MMB script"),  QStringLiteral("Скопировать"),
                                   QStringLiteral("Сохранить как"), QStringLiteral("Индекс вкладки"),
                                   QStringLiteral("Очистить"),    QStringLiteral("Изменить"),
                                   QStringLiteral("Выделить"),    QStringLiteral("О программе"),
                                   QStringLiteral("Первая")};
    QStringList heard;
    control<QWidget>(m_form.get(), "TabControl1")->setFocus();
    for (qsizetype i = 0; i < mainStops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        heard << accessibleName(QApplication::focusWidget());
    }
    QCOMPARE(heard, mainStops);

    // The dialog gives the focus back to the button that closed it.
    click("Button1");
    heard = {accessibleName(m_dialog->focusWidget())};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        heard << accessibleName(m_dialog->focusWidget());
    }
    QCOMPARE(heard, (QStringList{QStringLiteral("Добавить"), QStringLiteral("Отмена"), QStringLiteral("Текст вкладки")}));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
