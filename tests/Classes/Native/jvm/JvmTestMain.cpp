/*
 * Registers the Java VM environment before RUN_ALL_TESTS, so the VM exists when the first test
 * starts.
 */
#include <gtest/gtest.h>

#include "JvmTestSupport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    jvmtest::installEnvironment();
    return RUN_ALL_TESTS();
}
