#include "platform/Settings.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Reset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {

// Reals are parsed and printed in single precision, so each one comes back bit for bit and
// the file shows the short form ("0.8", not "0.800000011920929").
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, Value>;

// The file holds one object; each key maps to a one-member object naming the value's type:
// {"MusicVolume": {"float": 0.8}, "KV_FirstLaunch": {"int": 1}, "Name": {"string": "x"}}.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

std::filesystem::path StorePath() {
    return Files::SettingsFolder() / "settings.json";
}

struct Store {
    Values values;
    bool loaded = false;
    bool dirty = false;

    ~Store();
};

// JSON has no infinities or NaN; they are kept as these texts.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number_float()) {
        const float value = json.get<float>();
        // A hand-edited number beyond single precision reads as infinite: not one we wrote.
        if (std::isinf(value)) return std::nullopt;
        return value;
    }
    if (json.is_number_unsigned()) return static_cast<float>(json.get<std::uint64_t>());
    if (json.is_number_integer()) return static_cast<float>(json.get<std::int64_t>());
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<std::int32_t> IntFromJson(const Json& json) {
    if (!json.is_number_integer()) return std::nullopt;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<Value> ValueFromJson(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    // Through the object's own iterator, which lives to the end of this function: the key and
    // value it gives point into `entry` itself.
    const auto it = entry.begin();
    const std::string& tag = it.key();
    const Json& json = it.value();
    if (tag == kIntTag) return IntFromJson(json);
    if (tag == kFloatTag) return FloatFromJson(json);
    if (tag == kStringTag && json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

// The stored values, or why the file is not a settings file.
std::optional<Values> ParseValues(const Bytes& bytes, std::string& why) {
    Json json;
    try {
        json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    } catch (...) {
        json = Json::value_t::discarded;
    }
    if (json.is_discarded() || !json.is_object()) {
        why = json.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, entry] : json.items()) {
        std::optional<Value> value = ValueFromJson(entry);
        if (!value) {
            why = "bad entry \"" + key + "\"";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::string ValuesToText(const Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        if (const auto* i = std::get_if<std::int32_t>(&value)) entry[kIntTag] = *i;
        if (const auto* f = std::get_if<float>(&value)) entry[kFloatTag] = FloatToJson(*f);
        if (const auto* s = std::get_if<std::string>(&value)) entry[kStringTag] = *s;
        json[key] = std::move(entry);
    }
    // Texts that are not UTF-8 cannot be JSON; their bad bytes are stored as U+FFFD.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// A missing file is a first start and says nothing; an unreadable or damaged one is reported
// once and reads as empty, so edited or broken settings never stop the game.
void Load(Store& store) {
    store.values.clear();
    store.loaded = true;
    store.dirty = false;
    const std::filesystem::path path = StorePath();
    if (!Files::Exists(path)) return;
    const std::optional<Bytes> bytes = Files::ReadAll(path);
    std::string why = "unreadable";
    std::optional<Values> values = bytes ? ParseValues(*bytes, why) : std::nullopt;
    if (!values) {
        Log::Warning("Settings: ignored " + path.string() + " (" + why + "); starting empty");
        return;
    }
    store.values = std::move(*values);
}

void SaveIfDirty(Store& store) {
    if (!store.dirty) return;
    if (Files::WriteAll(StorePath(), ValuesToText(store.values))) store.dirty = false;
}

// Changes not yet saved reach the disk when the program ends.
Store::~Store() {
    try {
        SaveIfDirty(*this);
    } catch (...) {
        // Nothing can be reported any more; the previous file stays whole.
    }
}

// The store as it is, and the store with the file read in.
Store& RawStore() {
    static Store store;
    return store;
}

Store& TheStore() {
    Store& store = RawStore();
    if (!store.loaded) Load(store);
    return store;
}

template <typename T>
T Get(const std::string& key, const T& fallback) {
    const Values& values = TheStore().values;
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : fallback;
}

void Set(const std::string& key, Value value) {
    Store& store = TheStore();
    const auto found = store.values.find(key);
    if (found != store.values.end() && found->second == value) return;
    store.values.insert_or_assign(key, std::move(value));
    store.dirty = true;
}

}  // namespace

std::int32_t Settings::GetInt(const std::string& key, std::int32_t fallback) {
    return Get(key, fallback);
}

float Settings::GetFloat(const std::string& key, float fallback) {
    return Get(key, fallback);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get(key, fallback);
}

void Settings::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}
void Settings::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool Settings::HasKey(const std::string& key) {
    return TheStore().values.contains(key);
}

void Settings::DeleteKey(const std::string& key) {
    if (TheStore().values.erase(key) > 0) TheStore().dirty = true;
}

void Settings::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.dirty = true;  // also replaces a damaged file with an empty store
}

void Settings::Save() {
    SaveIfDirty(RawStore());
}

void Settings::Reload() {
    Store& store = RawStore();
    store.values.clear();
    store.loaded = false;
    store.dirty = false;
}

// A fresh program has read nothing yet; unsaved changes of the previous test are dropped,
// never written into the next test's folders.
KORVANE_REGISTER_RESET(Settings) {
    Settings::Reload();
}

}  // namespace engine
