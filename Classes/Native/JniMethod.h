#pragma once

#include <cstring>

// A static Java method by name and JNI type signature ("(II)V"). Both are string literals
// that live for the whole program.
struct JniMethod {
    const char* name;
    const char* signature;

    bool operator==(const JniMethod& other) const {
        return std::strcmp(name, other.name) == 0 && std::strcmp(signature, other.signature) == 0;
    }
};
