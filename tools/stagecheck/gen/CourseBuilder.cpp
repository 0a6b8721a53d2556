#include "tools/stagecheck/gen/CourseBuilder.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

std::string num(float v) {
    char text[32];
    if (v == std::floor(v)) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
    } else {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
        std::string s = text;
        while (s.back() == '0') {
            s.pop_back();
        }
        return s;
    }
    return text;
}

std::string integer(int v) {
    return std::to_string(v);
}
std::string flag(bool v) {
    return v ? "true" : "false";
}
int key(float x) {
    return static_cast<int>(std::trunc(x));
}

std::string object(const std::vector<std::pair<int, std::string>>& fields) {
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += (i ? ", \"" : "\"") + std::to_string(fields[i].first) + "\": " + fields[i].second;
    }
    return out + "}";
}

}  // namespace

int CourseBuilder::ground(float x, float width, float height) {
    const int k = key(x);
    if (!grounds_.emplace(k, Fields{{1, num(x)}, {2, num(width)}, {3, num(height)}}).second) {
        throw std::runtime_error("two grounds at x " + num(x));
    }
    return k;
}

void CourseBuilder::add(int kind, float x, Fields fields) {
    matrices_[kind][key(x)].push_back(std::move(fields));
}

void CourseBuilder::bar(float x, float y, float width) {
    add(2, x, {{1, num(x)}, {2, num(y)}, {3, num(width)}});
}
void CourseBuilder::scaffold(float x, float y, float width, float height) {
    add(3, x, {{1, num(x)}, {2, num(y)}, {3, num(width)}, {4, num(height)}});
}
void CourseBuilder::block(float x, float y, int columns, int rows) {
    add(4, x, {{1, num(x)}, {2, num(y)}, {3, integer(columns)}, {4, integer(rows)}});
}
void CourseBuilder::triangles(float x, float y, int count, bool upright) {
    add(5, x, {{1, num(x)}, {2, num(y)}, {3, flag(upright)}, {4, integer(count)}});
}
void CourseBuilder::spike(float x, float y) {
    add(6, x, {{1, num(x)}, {2, num(y)}});
}
void CourseBuilder::bomb(float x, float y) {
    add(7, x, {{1, num(x)}, {2, num(y)}});
}
void CourseBuilder::ghost(float x, float y, int type) {
    add(8, x, {{1, num(x)}, {2, num(y)}, {3, integer(type)}});
}
void CourseBuilder::fire(float x, float y, int count, bool moving) {
    add(9, x, {{1, num(x)}, {2, num(y)}, {3, integer(count)}, {4, flag(moving)}});
}
void CourseBuilder::missile(float x, float y) {
    add(10, x, {{1, num(x)}, {2, num(y)}});
}
void CourseBuilder::spring(float x, float y) {
    add(11, x, {{1, num(x)}, {2, num(y)}});
}
void CourseBuilder::goal(float x, float y) {
    goal_ = {{1, num(x)}, {2, num(y)}, {3, "-1"}};
}

void CourseBuilder::opening(int actionType, int look) {
    switchers_[0] = {{1, "0"}, {2, "true"}, {3, integer(actionType)}, {4, integer(look)}, {6, "0"},
                     {8, "0"}, {9, "0"}};
}

void CourseBuilder::border(float x, int actionType, int look, int groundKey, float pipeY) {
    switchers_[key(x)] = {
        {1, num(x)},     {2, "false"},    {3, integer(actionType)}, {4, integer(look)},
        {6, num(pipeY)}, {8, num(pipeY)}, {9, integer(groundKey)}};
}

std::string CourseBuilder::toJson() const {
    std::string out = "{\n  \"0\": " + std::to_string(stageId_) + ",\n  \"1\": {";
    bool first = true;
    for (const auto& [k, fields] : grounds_) {
        out += std::string(first ? "\n" : ",\n") + "    \"" + std::to_string(k) +
               "\": " + object(fields);
        first = false;
    }
    out += "\n  },\n";
    for (int kind = 2; kind <= 11; ++kind) {
        out += "  \"" + std::to_string(kind) + "\": {";
        const auto it = matrices_.find(kind);
        bool firstColumn = true;
        if (it != matrices_.end()) {
            for (const auto& [column, records] : it->second) {
                out += std::string(firstColumn ? "\n" : ",\n") + "    \"" + std::to_string(column) +
                       "\": {";
                for (std::size_t i = 0; i < records.size(); ++i) {
                    out += (i ? ", \"" : "\"") + std::to_string(i) + "\": " + object(records[i]);
                }
                out += "}";
                firstColumn = false;
            }
            out += "\n  ";
        }
        out += "},\n";
    }
    out += "  \"12\": " + object(goal_) + ",\n  \"13\": {";
    first = true;
    for (const auto& [k, fields] : switchers_) {
        out += std::string(first ? "\n" : ",\n") + "    \"" + std::to_string(k) +
               "\": " + object(fields);
        first = false;
    }
    return out + "\n  }\n}\n";
}
