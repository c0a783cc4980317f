/*
 * Creates the Qt application, applies the setup, then shows the main window.
 */
#include "app/appSetup.h"
#include "app/mainWindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    setupApplication();
    mainWindow window;
    window.show();
    return app.exec();
}
