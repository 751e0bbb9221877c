#pragma once

#include <string>
#include <typeinfo>

namespace game {

/// The unqualified class name of T ("GameDataManager"), for log lines and object names.
std::string TypeNameOf(const std::type_info& type);

template <typename T>
const std::string& TypeName() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}

}  // namespace game
