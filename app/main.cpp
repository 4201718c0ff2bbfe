#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kantibo");
    QApplication::setApplicationName("Kantibo");

    QMainWindow window;
    window.setObjectName("frmKantibo");
    window.setWindowTitle("Kantibo");
    window.setCentralWidget(new QLabel("Kantibo", &window));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
