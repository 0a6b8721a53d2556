#pragma once

#include <jni.h>

#include <string>
#include <vector>

// A Java VM created in this process for the bridge tests (once, kept for the process: a JVM
// cannot be created again after it is destroyed), with the Java doubles on its class path and
// the video class's native methods bound to the exported report functions.
namespace jvmtest {

JavaVM* javaVM();
// The calling thread's environment (the main thread is attached from the start).
JNIEnv* env();

// The records of the double's calls since the last drain: {method, arguments...}.
using Record = std::vector<std::string>;
std::vector<Record> drainCalls(const char* classPath);

// Calls a static void method of a double with no arguments or one boolean.
void callStatic(const char* classPath, const char* method);
void callStatic(const char* classPath, const char* method, bool value);
void callStatic(const char* classPath, const char* method, bool first, bool second);

// The JVM environment of gtest: installs the VM into JniEnvironment.
void installEnvironment();

}  // namespace jvmtest
