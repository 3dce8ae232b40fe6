#include <QCoreApplication>
#include <gtest/gtest.h>

// The session's tests run on a core application: no widget, no display, no platform plugin.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
