// The Kinlet desktop app: the main window, with the file names given on the command line
// opened once it is up.
#include <QApplication>
#include <string>
#include <vector>

#include "mainwindow/OpenFiles.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kinlet");
    std::vector<std::string> files;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        files.push_back(arguments[i].toStdString());
    if (kinlet::AsksToUninstall(files)) return 0;
    kinlet::MainWindow window(std::move(files));
    window.show();
    return app.exec();
}
