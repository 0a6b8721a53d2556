// Command-line options of the form --name value.
#pragma once

#include <map>
#include <string>

namespace plovantis::assets {

class Options {
  public:
    // Throws std::runtime_error on a stray argument or an option without a value.
    Options(int argc, char** argv, int first);

    // Throws std::runtime_error naming the option when it is missing.
    const std::string& get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;
    double number(const std::string& name) const;

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace plovantis::assets
