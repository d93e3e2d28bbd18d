/*
 * Keeps the name-to-factory map that static Registration objects fill and the name lookups read.
 */
#include <map>

#include "Drivers/ui/module/window.h"

namespace kv::ui::qt {
namespace {

// The map is built on first use, so a Registration in another source file can run first.
std::map<std::string, Factory> &Table() {
  static std::map<std::string, Factory> table;
  return table;
}

}  // namespace

Registration::Registration(const char *name, Factory factory) {
  Table()[name] = factory;
}

Factory FindWindow(const std::string &name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> WindowNames() {
  std::vector<std::string> names;
  for (const auto &[name, factory] : Table()) names.push_back(name);
  return names;
}

}  // namespace kv::ui::qt
