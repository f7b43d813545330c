/*
 * Keeps one generator for the whole program behind static calls, and carries its state out to JSON
 * and back. Seeding, draws and state changes all go through the same lazily built instance, so a
 * draw by one caller shifts the numbers every later caller gets. State handed in as words or as
 * text is checked before it reaches the generator, so a refusal leaves the sequence where it was.
 */
#include "platform/Random.h"

#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/Reset.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace engine {

namespace {

constexpr const char* kWordNames[4] = {"s0", "s1", "s2", "s3"};

Random::State SeededState(std::int32_t seed) {
    return RandomStream::SeededState(seed);
}

// A new program plays differently each run, as a player expects; tests reset to a fixed seed.
Random::State StartState() {
    std::uint32_t seed = 0;
    try {
        seed = std::random_device{}();
    } catch (...) {
        // No entropy source: the clock is good enough to vary one run from the next.
    }
    // Mixed in even when the entropy source worked; if it threw, seed is still 0 and the clock's
    // low 32 bits alone decide.
    seed ^= static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SeededState(static_cast<std::int32_t>(seed));
}

RandomStream& Stream() {
    // Built on the first call from any entry point, so no start-up order matters; a reset that
    // comes first still builds it from the unpredictable seed, then overwrites that.
    static RandomStream stream = [] {
        RandomStream s;
        s.SetState(StartState());
        return s;
    }();
    return stream;
}

bool AllZero(const Random::State& state) {
    return state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0;
}

// The words of a JSON state, or why the text is refused.
std::optional<Random::State> ParseWords(const std::string& text, std::string& why) {
    nlohmann::json json;
    try {
        // With false as the last argument bad syntax yields a discarded value instead of an
        // exception; the catch turns anything still thrown into the same result.
        json = nlohmann::json::parse(text, nullptr, false);
    } catch (...) {
        json = nlohmann::json::value_t::discarded;
    }
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Random::State state{};
    for (int i = 0; i < 4; ++i) {
        const auto member = json.find(kWordNames[i]);
        if (member == json.end()) {
            why = std::string("no member ") + kWordNames[i];
            return std::nullopt;
        }
        // Signed 32-bit words only; a larger number was not written by this generator.
        bool inRange = false;
        std::int64_t value = 0;
        // Unsigned must be tested first, since is_number_integer is also true for unsigned values:
        // 18446744073709551615 read as signed would become -1 and pass the range check. A fraction
        // such as 1.5 matches neither branch and is refused.
        if (member->is_number_unsigned()) {
            const auto unsignedValue = member->get<std::uint64_t>();
            inRange = unsignedValue <= std::numeric_limits<std::int32_t>::max();
            value = static_cast<std::int64_t>(unsignedValue);
        } else if (member->is_number_integer()) {
            value = member->get<std::int64_t>();
            inRange = value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
        }
        if (!inRange) {
            why = std::string("member ") + kWordNames[i] + " is not a 32-bit integer";
            return std::nullopt;
        }
        // Keeps the bit pattern: -1 becomes 0xFFFFFFFF, undoing the cast in StateToJson.
        state[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }
    if (AllZero(state)) {
        why = "all four words are zero";
        return std::nullopt;
    }
    return state;
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    Stream().Seed(seed);
}

std::uint32_t Random::NextUInt() {
    return Stream().NextUInt();
}

std::int32_t Random::Range(std::int32_t a, std::int32_t b) {
    return Stream().Range(a, b);
}

float Random::Range(float a, float b) {
    return Stream().Range(a, b);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

Random::State Random::GetState() {
    return Stream().GetState();
}

bool Random::SetState(const State& state) {
    if (AllZero(state)) {
        Log::Warning("Random: refused an all-zero generator state");
        return false;
    }
    Stream().SetState(state);
    return true;
}

std::string Random::StateToJson() {
    const State& s = Stream().GetState();
    nlohmann::json json = nlohmann::json::object();
    // Words from 0x80000000 up come out negative, the only form ParseWords accepts for them;
    // 4294967295 would be refused.
    for (int i = 0; i < 4; ++i) json[kWordNames[i]] = static_cast<std::int32_t>(s[i]);
    return json.dump();
}

bool Random::StateFromJson(const std::string& text) {
    std::string why;
    const std::optional<State> state = ParseWords(text, why);
    if (!state) {
        Log::Warning("Random: refused a stored generator state (" + why + ")");
        return false;
    }
    // ParseWords has already turned away an all-zero state, so the check in SetState isn't
    // repeated.
    Stream().SetState(*state);
    return true;
}

std::optional<Random::State> Random::ParseState(const std::string& text) {
    std::string why;
    return ParseWords(text, why);
}

// A fresh program draws the same numbers every time.
KORVANE_REGISTER_RESET(Random) {
    Random::InitState(0);
}

}  // namespace engine
