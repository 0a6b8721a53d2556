#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Texts for the real-number reader: the forms touch scripts, stage data and options hold, the
// edges of the grammar (signs, points, exponents without digits, specials) and of the types
// (overflow, underflow, subnormals, halfway cases), and a seeded sample of random ones: the
// same list on every build, so one build's readings can be compared with another's.
inline std::vector<std::string> realTextCases() {
    std::vector<std::string> texts = {
        "0",
        "-0",
        "0.0",
        "1",
        "-1",
        "+1",
        "1.",
        ".5",
        "-.5",
        ".",
        "-",
        "",
        " 1",
        "1 ",
        "12.375",
        "0.016666666666666666",
        "0.1",
        "0.2",
        "0.3",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "1e",
        "1e+",
        "1e-",
        "1ex",
        "2.5e+1x",
        "1.2.3",
        "0x10",
        "0x1p3",
        "inf",
        "-inf",
        "INF",
        "infinity",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN",
        "nan()",
        "nan(123)",
        "nan(abc_1)",
        "nan(",
        "nan(1",
        "in",
        "n",
        "e5",
        "--1",
        "-+1",
        "1,5",
        "1e39",
        "-1e39",
        "3.4028235e38",
        "3.4028236e38",
        "1e-45",
        "1e-46",
        "1.4e-45",
        "7e-46",
        "1e-38",
        "1e-40",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e309",
        "1e400",
        "4.9e-324",
        "2.5e-324",
        "2.4e-324",
        "1e-310",
        "1e-400",
        "-1e-400",
        "1000e-310",
        "0e999999",
        "0.000e-99999",
        "9007199254740993",
        "9007199254740992.5",
        "1.00000000000000011102230246251565",
        "123456789012345678901234567890",
        "0.00000000000000000000000000000000000001",
        "1" + std::string(400, '0'),
        "0." + std::string(400, '0') + "1",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.5 down",
        "12.5\t",
        "00012.50",
    };
    std::mt19937_64 random(20240611);
    char buffer[64];
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = random();
        double value = 0.0;
        switch (i % 4) {
            case 0:  // any double, shortest and long forms
                std::memcpy(&value, &bits, sizeof value);
                std::snprintf(buffer, sizeof buffer, i % 8 == 0 ? "%.17g" : "%.9g", value);
                break;
            case 1:  // touch times: seconds with up to six decimals
                std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(bits % 7),
                              static_cast<double>(bits % 600000000) / 1e6);
                break;
            case 2:  // design coordinates
                std::snprintf(buffer, sizeof buffer, "%.3f",
                              static_cast<double>(bits % 2000000) / 1e3 - 500.0);
                break;
            default: {  // floats and their halfway points
                float f = 0.0f;
                const std::uint32_t fbits = static_cast<std::uint32_t>(bits);
                std::memcpy(&f, &fbits, sizeof f);
                std::snprintf(buffer, sizeof buffer, "%.10g", static_cast<double>(f));
                break;
            }
        }
        texts.emplace_back(buffer);
    }
    return texts;
}
