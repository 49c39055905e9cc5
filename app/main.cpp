#include "app/CVistrelApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CVistrelApp app;
    return app.Run();
}
