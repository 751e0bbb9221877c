/*
 * Turns a compiler's type name into a short readable one by demangling it and cutting the
 * namespaces.
 */
#include "game/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, keep template arguments as they are.
    std::size_t cut = name.find('<');
    // Searching back from the first '<' leaves scopes inside the arguments alone: a::Box<b::C>
    // gives Box<b::C>.
    std::size_t scope = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

}  // namespace game
