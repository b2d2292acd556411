// Entry point of the tests that need Qt widgets: one QApplication on the
// offscreen platform (unless the environment names another), then GoogleTest.
// Tests of the program's windows register its resources first, as the
// program does before its entry point runs.
#include <QApplication>

#ifdef QUORVEL_TEST_PROGRAM_RESOURCES
#include "res/ProgramResources.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
#ifdef QUORVEL_TEST_PROGRAM_RESOURCES
    platform::AfxSetResourceModule(res::ProgramResources());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
