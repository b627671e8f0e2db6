// The yardstick for the program's start-up: a bare Qt Widgets window of the
// main window's size with a caption and nothing in it. It starts the toolkit
// exactly as the program does and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // The main window's client area, 11070 x 7605 twips at 15 twips a pixel.
    window.setFixedSize(738, 507);
    window.show();
    return QApplication::exec();
}
