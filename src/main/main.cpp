#include "platform/db/connection.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zx::db::initFirebirdRoot();
    return 0;
}
