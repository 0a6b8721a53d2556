#pragma once

#include <jni.h>

#include <string>
#include <vector>

// A Java VM created in this process for the bridge tests (once, kept for the process: a JVM
// cannot be created again after it is destroyed), set up as a phone runs the game: only
// plovantistest.PhoneHost on the class path; the Java doubles of the app's classes in a class
// loader of their own; the game library loaded from the app's class with System.load, so its
// JNI_OnLoad has bound the app's classes and the video natives are found by name. The test
// itself never registers natives and never hands the VM to the bridge.
namespace jvmtest {

JavaVM* javaVM();
// The calling thread's environment (the main thread is attached from the start).
JNIEnv* env();

// A class of the app's loader by its JNI path ("jp/quenlor/Plovantis/CallLog"): a global
// reference kept for the process (FindClass would not find it: the system loader does not
// see the app's classes).
jclass appClass(const char* classPath);

// The records of the double's calls since the last drain: {method, arguments...}.
using Record = std::vector<std::string>;
std::vector<Record> drainCalls(const char* classPath);

// Calls a static void method of a double with no arguments or one boolean.
void callStatic(const char* classPath, const char* method);
void callStatic(const char* classPath, const char* method, bool value);
void callStatic(const char* classPath, const char* method, bool first, bool second);

// A static method of PhoneHost (the class path's only class).
jclass hostClass();
// Java strings of a String[] result (a local reference, deleted here).
std::vector<std::string> strings(JNIEnv* e, jobjectArray array);
// The bytes of a byte[] result as text (a local reference, deleted here).
std::string bytesText(JNIEnv* e, jbyteArray bytes);
// Fails the test with the Java exception's description if one is pending; true if there was.
bool failOnException(JNIEnv* e, const std::string& what);

// The JVM environment of gtest.
void installEnvironment();

}  // namespace jvmtest
