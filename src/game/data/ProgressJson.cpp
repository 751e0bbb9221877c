/*
 * Turns the whole progress tree into JSON text and back. Both directions walk the records through
 * their VisitFields, so a field added there is written and read without a change here, provided
 * its type has a Value and a Read overload. The writer nests by calling Object for each array
 * entry that is present; the reader does the same and shares one error string down the whole
 * recursion. An empty error string means no fault so far, and the first fault stops the reading.
 * Reading is strict: a missing key, an unknown key or a wrong type gives no result.
 */
#include "game/data/ProgressJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace game {

namespace {

using Json = nlohmann::json;
// Written in the records' field order, as they read in the file.
using OrderedJson = nlohmann::ordered_json;
using Objectives = std::array<bool, LevelDynamicData::kNumberOfObjectives>;

// "_levelsData" → "levelsData".
std::string_view JsonName(std::string_view field) { return field.substr(field.starts_with('_') ? 1 : 0); }

template <class T>
struct IsOptionalVector : std::false_type {};
template <class T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {
    using Element = T;
};

// The float as the double its shortest text reads as, so the JSON shows "12.3456", not the
// float's exact binary value, and reading that text back as a float gives the same float.
double ShortestDouble(float value) {
    char buffer[32];
    // to_chars writes no terminator and strtod needs one, so one byte of the buffer is held back
    // for it.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    // For 0.1f the text is "0.1" and the result the double 0.1; a plain cast would show
    // 0.10000000149011612.
    return std::strtod(buffer, nullptr);
}

// ---- writing

class JsonWriter {
public:
    template <class Record>
    static OrderedJson Object(const Record& record) {
        JsonWriter writer;
        Record::VisitFields(record, writer);
        return std::move(writer._object);
    }

    template <class T>
    void Field(std::string_view name, const T& value) {
        _object[std::string(JsonName(name))] = Value(value);
    }

private:
    static OrderedJson Value(bool value) { return value; }
    static OrderedJson Value(int value) { return value; }
    // JSON has no numbers that are not finite: those are written as text, which reading takes back.
    static OrderedJson Value(float value) {
        if (std::isnan(value)) return std::signbit(value) ? "-NaN" : "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
        return ShortestDouble(value);
    }
    static OrderedJson Value(const Objectives& flags) {
        OrderedJson array = OrderedJson::array();
        for (bool flag : flags) array.push_back(flag);
        return array;
    }
    template <class Pointer>
    static OrderedJson Value(const std::optional<std::vector<Pointer>>& entries) {
        // Absent and empty stay distinct: null for no array, [] for one without entries.
        if (!entries) return nullptr;
        OrderedJson array = OrderedJson::array();
        // An empty entry is written as null so that later entries keep their index.
        for (const Pointer& entry : *entries) array.push_back(entry ? Object(*entry) : OrderedJson(nullptr));
        return array;
    }

    OrderedJson _object = OrderedJson::object();
};

// ---- reading

class JsonReader {
public:
    // Keeps references to the JSON object and the error string, so both must outlive the reader.
    JsonReader(const Json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {}

    // Reads `record`'s fields from `json`; false once any fault was found.
    template <class Record>
    static bool Object(const Json& json, const std::string& path, Record& record, std::string& error) {
        if (!json.is_object()) return Fail(error, path, "expected an object or null");
        JsonReader reader(json, path, error);
        Record::VisitFields(record, reader);
        // The list of visited keys is complete only without a fault, because Field returns early
        // after one; the search for unknown keys must wait for that.
        if (!error.empty()) return false;
        for (const auto& item : json.items())
            if (!reader.Visited(item.key())) return Fail(error, reader.Path(item.key()), "unknown key");
        return true;
    }

    template <class T>
    void Field(std::string_view name, T& value) {
        if (!_error.empty()) return;
        const std::string key(JsonName(name));
        _visited.push_back(key);
        const auto it = _object.find(key);
        if (it == _object.end()) {
            Fail(_error, Path(key), "missing");
            return;
        }
        Read(*it, Path(key), value);
    }

private:
    static bool Fail(std::string& error, const std::string& where, std::string_view what) {
        // Keeps the first message, so a later fault cannot replace the path where reading first
        // failed.
        if (error.empty()) error = where + ": " + std::string(what);
        return false;
    }
    // A path of a[2] and the key time give a[2].time; at the top the key stands alone.
    std::string Path(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }
    bool Visited(const std::string& key) const {
        for (const std::string& visited : _visited)
            if (visited == key) return true;
        return false;
    }

    void Read(const Json& json, const std::string& path, bool& value) {
        if (!json.is_boolean()) return (void)Fail(_error, path, "expected true or false");
        value = json.get<bool>();
    }
    // Every int of the records is a player, world or level number.
    void Read(const Json& json, const std::string& path, int& value) {
        // 3.0 is refused too: the parser keeps it as a floating-point number.
        if (!json.is_number_integer()) return (void)Fail(_error, path, "expected a whole number");
        // An unsigned number above the int64 range, such as 18446744073709551615, turns negative
        // here (-1) and is refused by the check below.
        const auto number = json.get<int64_t>();
        if (number < 0 || number > std::numeric_limits<int32_t>::max())
            return (void)Fail(_error, path, "expected a whole number from 0 to 2147483647");
        value = static_cast<int>(number);
    }
    void Read(const Json& json, const std::string& path, float& value) {
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            if (text == "NaN" || text == "-NaN")
                value = text == "NaN" ? kNaN : -kNaN;
            else if (text == "Infinity" || text == "-Infinity")
                value = text == "Infinity" ? kInfinity : -kInfinity;
            else
                return (void)Fail(_error, path, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
            return;
        }
        if (!json.is_number()) return (void)Fail(_error, path, "expected a number");
        const double number = json.get<double>();
        // Checked before the cast, because converting a double outside the float's range is
        // undefined.
        if (number < -std::numeric_limits<float>::max() || number > std::numeric_limits<float>::max())
            return (void)Fail(_error, path, "out of the range of a float");
        value = static_cast<float>(number);
    }
    void Read(const Json& json, const std::string& path, Objectives& flags) {
        if (!json.is_array() || json.size() != flags.size())
            return (void)Fail(_error, path, "expected an array of 3 flags");
        for (std::size_t i = 0; i < flags.size(); ++i) {
            Read(json[i], path + "[" + std::to_string(i) + "]", flags[i]);
            if (!_error.empty()) return;
        }
    }
    template <class Pointer>
    void Read(const Json& json, const std::string& path, std::optional<std::vector<Pointer>>& entries) {
        if (json.is_null()) {
            entries.reset();
            return;
        }
        if (!json.is_array()) return (void)Fail(_error, path, "expected an array or null");
        entries.emplace();
        entries->reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const Json& item = json[i];
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (item.is_null()) {
                entries->emplace_back();
                continue;
            }
            using Record = std::remove_const_t<typename Pointer::element_type>;
            // Filled as a plain non-const record and moved to the heap when complete; Pointer may
            // point to a const type, which could not be filled in place.
            Record record;
            if (!Object(item, itemPath, record, _error)) return;
            // An array of unique_ptr gets a changeable record of its own; otherwise the record
            // goes in as shared and const.
            if constexpr (std::is_same_v<Pointer, std::unique_ptr<Record>>)
                entries->push_back(std::make_unique<Record>(std::move(record)));
            else
                entries->push_back(std::make_shared<const Record>(std::move(record)));
        }
    }

    const Json& _object;
    std::string _path;
    std::string& _error;
    std::vector<std::string> _visited;
};

}  // namespace

std::string ProgressJson::ToJson(const GameDynamicData& data) { return JsonWriter::Object(data).dump(2); }

std::optional<GameDynamicData> ProgressJson::FromJson(std::string_view text, std::string& error) {
    // Must start empty: Fail never overwrites a message and Object takes a non-empty string as
    // failure, so leftover text would make good input fail.
    error.clear();
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    GameDynamicData data;
    if (root.is_null()) {
        error = "expected an object at the top";
        return std::nullopt;
    }
    // The half-filled data is dropped on a fault, so a caller gets the whole tree or nothing.
    if (!JsonReader::Object(root, "", data, error)) return std::nullopt;
    return data;
}

}  // namespace game
