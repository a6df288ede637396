// The yardsticks for the start-up benchmark, both titled "Blank Qt Window" and
// of the main window's size:
//   bench_blank_window             the least a Qt 6 Widgets program does to
//                                  show a window (a bare QWidget: no text, so
//                                  no font is ever loaded);
//   bench_blank_window --menu-bar  a QMainWindow with a menu bar of the main
//                                  window's five captions, one item each: what
//                                  Qt itself costs to show a window with text.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool menu_bar = argc > 1 && std::strcmp(argv[1], "--menu-bar") == 0;
    std::unique_ptr<QWidget> window;
    if (menu_bar) {
        auto main_window = std::make_unique<QMainWindow>();
        for (const char* caption : {"Passives", "LC Applications", "Actives", "Help", "eXit"}) {
            main_window->menuBar()
                ->addMenu(QString::fromLatin1(caption))
                ->addAction(QStringLiteral("Item"));
        }
        window = std::move(main_window);
    } else {
        window = std::make_unique<QWidget>();
    }
    window->setWindowTitle(QStringLiteral("Blank Qt Window"));
    window->resize(600, 300);
    window->show();
    return QApplication::exec();
}
