#include "platform/Settings.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Reset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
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
    // The file read lost something (a skipped entry, a cut, or all of it): it is kept aside
    // before the first write over it.
    bool keepAside = false;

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

// The store holds a few dozen short entries (a few kB). A file beyond this is not read at all:
// it is far more than any store we write, and reading and parsing it would cost the start-up
// hundreds of MB and seconds (as a 60 MB entry did).
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;
// No entry we write comes near this (the longest are random states of about 100 bytes); a
// larger one is skipped, the rest of the file is read.
constexpr std::size_t kMaxEntryBytes = 64 * 1024;

// A file of nothing but bad entries names the first ones, then counts the rest in one line.
constexpr std::size_t kNamedSkips = 20;

// What a read of the file found: the entries it could read, and whether anything was lost
// (then the file is kept aside before the first write over it).
struct Parsed {
    Values values;
    bool damaged = false;
};

// Reads the file entry by entry, so that one entry it cannot read costs that entry alone: the
// top-level object is cut into keys and value texts by hand (strings and nesting followed),
// and each value text is parsed on its own. A file cut short keeps the entries before the cut.
class StoreReader {
public:
    explicit StoreReader(const Bytes& bytes)
        : begin_(reinterpret_cast<const char*>(bytes.data())),
          p_(begin_),
          end_(begin_ + bytes.size()) {}

    Parsed Read(const std::string& file) {
        Parsed parsed;
        std::size_t skipped = 0;
        const auto damage = [&](const std::string& why) {
            Log::Warning("Settings: " + file + " " + why);
            parsed.damaged = true;
        };
        SkipSpace();
        if (p_ == end_ || *p_ != '{') {
            damage("is not a settings file (not a JSON object); starting empty");
            return parsed;
        }
        ++p_;
        for (;;) {
            SkipSpace();
            if (p_ == end_) {
                damage("is cut short; the entries before the cut are kept");
                break;
            }
            if (*p_ == '}') {
                ++p_;
                SkipSpace();
                if (p_ != end_) damage("has bytes after its end, which are ignored");
                break;
            }
            const char* keyEnd = *p_ == '"' ? StringEnd(p_) : nullptr;
            if (keyEnd == nullptr) {
                damage(*p_ == '"' ? std::string("is cut short; the entries before the cut are kept")
                                  : "is damaged at byte " + std::to_string(Offset()) +
                                        "; the entries before it are kept");
                break;
            }
            const std::string_view rawKey(p_ + 1, static_cast<std::size_t>(keyEnd - p_ - 2));
            const Json key = Json::parse(p_, keyEnd, nullptr, false);
            const std::string name = key.is_string() ? key.get<std::string>() : std::string();
            const std::string shown = "\"" + Log::Escape(key.is_string() ? name : rawKey) + "\"";
            p_ = keyEnd;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') {
                damage(p_ == end_
                           ? "is cut short at entry " + shown + "; the entries before it are kept"
                           : "is damaged after key " + shown + "; the entries before it are kept");
                break;
            }
            ++p_;
            const char* valueStart = p_;
            p_ = ValueEnd(p_);
            if (p_ == end_) {
                damage("is cut short in entry " + shown + "; the entries before it are kept");
                break;
            }
            const auto size = static_cast<std::size_t>(p_ - valueStart);
            std::optional<Value> value;
            std::string why;
            if (!key.is_string()) {
                why = "has a key that is not valid text";
            } else if (size > kMaxEntryBytes) {
                why = "is larger than " + std::to_string(kMaxEntryBytes) + " bytes";
            } else {
                const Json entry = Json::parse(valueStart, p_, nullptr, false);
                if (entry.is_discarded()) {
                    why = "is not JSON";
                } else {
                    value = ValueFromJson(entry);
                    if (!value) why = "is not one of int, float or string of its range";
                }
            }
            if (value) {
                parsed.values.insert_or_assign(name, std::move(*value));
            } else if (++skipped <= kNamedSkips) {
                damage("entry " + shown + " " + why + "; it is skipped");
            }
            if (*p_ == ',') ++p_;
        }
        if (skipped > kNamedSkips) {
            damage("has " + std::to_string(skipped - kNamedSkips) +
                   " more entries that cannot be read; they are skipped");
        }
        return parsed;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

    // Past the closing quote of the string that starts at `from`; none when the file ends first.
    const char* StringEnd(const char* from) const {
        for (const char* q = from + 1; q != end_; ++q) {
            if (*q == '\\') {
                if (++q == end_) return nullptr;
            } else if (*q == '"') {
                return q + 1;
            }
        }
        return nullptr;
    }

    // The end of the value text that starts at `from`: the first ',' or '}' outside strings and
    // nested brackets, or the end of the file.
    const char* ValueEnd(const char* from) const {
        std::size_t depth = 0;
        for (const char* q = from; q != end_; ++q) {
            switch (*q) {
                case '"':
                    q = StringEnd(q);
                    if (q == nullptr) return end_;
                    --q;
                    break;
                case '{':
                case '[':
                    ++depth;
                    break;
                case '}':
                case ']':
                    if (depth == 0) {
                        if (*q == '}') return q;
                    } else {
                        --depth;
                    }
                    break;
                case ',':
                    if (depth == 0) return q;
                    break;
                default:
                    break;
            }
        }
        return end_;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
};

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

// A missing file is a first start and says nothing. Each entry that cannot be read is skipped
// with one warning naming it; a file that cannot be read at all, or that is too large, reads
// as empty with one warning. Edited or broken settings never stop the game, and a file that
// lost anything is kept aside before it is written over.
void Load(Store& store) {
    store.values.clear();
    store.loaded = true;
    store.dirty = false;
    store.keepAside = false;
    const std::filesystem::path path = StorePath();
    if (!Files::Exists(path)) return;
    const std::string file = Log::Escape(path.string());
    const auto refuse = [&](const std::string& why) {
        Log::Warning("Settings: ignored " + file + " (" + why + "); starting empty");
        store.keepAside = true;
    };
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        return refuse("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    const std::optional<Bytes> bytes = Files::ReadAll(path);
    if (!bytes) return refuse("unreadable");
    if (bytes->size() > kMaxFileBytes) {
        return refuse("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    Parsed parsed = StoreReader(*bytes).Read(file);
    store.values = std::move(parsed.values);
    store.keepAside = parsed.damaged;
}

// The damaged file stays beside the new one as "settings.json.damaged-<n>", the first free n:
// a hard link (the old bytes stay where they are until the new file is renamed over them),
// else a copy. False when neither could be made; then nothing may be written over it.
bool KeepAside(Store& store) {
    if (!store.keepAside) return true;
    const std::filesystem::path path = StorePath();
    if (!Files::Exists(path)) {
        store.keepAside = false;
        return true;
    }
    constexpr int kMaxKept = 1000;
    for (int n = 1; n <= kMaxKept; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        if (Files::Exists(aside)) continue;
        std::error_code error;
        std::filesystem::create_hard_link(path, aside, error);
        if (error && error != std::errc::file_exists) {
            error.clear();
            std::filesystem::copy_file(path, aside, error);
        }
        if (error == std::errc::file_exists) continue;
        if (error) {
            Log::Warning("Settings: could not keep the damaged " + Log::Escape(path.string()) +
                         " aside (" + error.message() + "); it is not written over");
            return false;
        }
        Log::Warning("Settings: the damaged settings file was kept as " +
                     Log::Escape(aside.string()));
        store.keepAside = false;
        return true;
    }
    Log::Warning("Settings: " + std::to_string(kMaxKept) +
                 " damaged settings files are kept already; the damaged " +
                 Log::Escape(path.string()) + " is not written over");
    return false;
}

bool SaveIfDirty(Store& store) {
    if (!store.dirty) return true;
    if (!KeepAside(store)) return false;
    if (!Files::WriteAll(StorePath(), ValuesToText(store.values))) return false;
    store.dirty = false;
    return true;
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

bool Settings::Save() {
    return SaveIfDirty(RawStore());
}

void Settings::Reload() {
    Store& store = RawStore();
    store.values.clear();
    store.loaded = false;
    store.dirty = false;
    store.keepAside = false;
}

// A fresh program has read nothing yet; unsaved changes of the previous test are dropped,
// never written into the next test's folders.
KORVANE_REGISTER_RESET(Settings) {
    Settings::Reload();
}

}  // namespace engine
