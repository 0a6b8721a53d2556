#pragma once

#include <string>

#include "Engine/Base/VariantValue.h"

// Writes a variant value as JSON text in the stage files' layout: the top object and the
// objects inside it one member to a line when they hold objects, records and anything deeper
// on one line; members whose names are
// all digits in numeric order, others after them in byte order. Floats are written in the
// fewest digits that read back to the same float, integers as they are, booleans as true or
// false. The same value always gives the same bytes.
class StageJsonWriter {
  public:
    StageJsonWriter() = delete;
    static std::string write(const VariantValue& value);
};
