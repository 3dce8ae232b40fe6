// The whole-process baseline: a plain Qt window with a tab control of 20 pages of 4 widgets.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

// Builds a main window whose central widget is a tab control of 20 pages, each a form holding a
// label, a line edit, a spin box and a button. It sizes the window to 782 by 594, shows it, and
// runs the event loop until the process is ended.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tabs = new QTabWidget;
    for (int page = 1; page <= 20; ++page) {
        auto* sheet = new QWidget;
        auto* form = new QFormLayout(sheet);
        form->addRow(new QLabel(QStringLiteral("Page %1").arg(page)));
        form->addRow(QStringLiteral("Text"), new QLineEdit);
        form->addRow(QStringLiteral("Number"), new QSpinBox);
        form->addRow(new QPushButton(QStringLiteral("Apply")));
        tabs->addTab(sheet, QStringLiteral("Page %1").arg(page));
    }
    window.setCentralWidget(tabs);
    window.resize(782, 594);
    window.show();
    return app.exec();
}
