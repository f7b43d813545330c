/*
 * Builds a status effect, runs down its time and moves it to and from stored settings. The
 * modifiers and flags are plain fields filled in after construction, so SetupCallback and
 * SetupEnchanceAttackFlag, which derive something from them, must run once the flags are set.
 * Iterate spends the duration tick by tick and tells the caller when the effect is over; it does
 * not run the end callback itself. Save and _Load share one set of keys under a prefix, and
 * loading bounds the counters, looks the icon up again and attaches the callbacks afresh.
 */
#include "tactics/units/KVEffect.h"

#include "core/AbilityDB.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/KVAbilityManager.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <utility>

namespace Korvane {

// Takes a ready sprite and leaves iconType and iconID at -1, so Save has no number to store for
// this icon.
KVEffect::KVEffect(std::string n, std::string d, SpritePtr i, std::int32_t dur, bool dis)
    : icon(std::move(i)),
      name(std::move(n)),
      desp(std::move(d)),
      duration(dur),
      turnCounter(2),
      dispelable(dis) {}

// With the counter at 2 the first tick only lowers it, so a duration of up to 79 lasts twice as
// many ticks: 2 gives 4.
KVEffect::KVEffect(std::string n, std::string d, _AbilityType type, std::int32_t dur, bool dis)
    : name(std::move(n)), desp(std::move(d)), duration(dur), turnCounter(2), dispelable(dis) {
    SetupIcon(type);
}

KVEffect::KVEffect(std::string n, std::string d, _EffIcon kind, std::int32_t dur, bool dis)
    : name(std::move(n)), desp(std::move(d)), duration(dur), turnCounter(2), dispelable(dis) {
    SetupIcon(kind);
}

// Records the type's number beside the sprite, since only the numbers are saved and _Load fetches
// the icon again from them.
void KVEffect::SetupIcon(_AbilityType abilityType) {
    iconType = 0;
    iconID = abilityType;
    icon = AbilityDB::GetIcon(abilityType);
}

void KVEffect::SetupIcon(_EffIcon kind) {
    iconType = 1;
    iconID = static_cast<std::int32_t>(kind);
    const std::int32_t k = static_cast<std::int32_t>(kind);
    // The range is checked before the lookup. A kind past AttackU leaves the sprite as it was,
    // though iconType and iconID already hold the new values.
    if (k >= 0 && k <= static_cast<std::int32_t>(_EffIcon::AttackU)) icon = EffectDB::GetIcon(kind);
}

void KVEffect::SetupCallback() {
    // Made once and shared by every effect; each keeps its unit's registration in step.
    static const Callback addDrawFire = [](Unit& u) {
        // The comma operator drops the manager call's result and returns 0, which gives the lambda
        // the integer result that Callback asks for.
        return KVAbilityManager::AddDrawFire(&u), 0;
    };
    static const Callback removeDrawFire = [](Unit& u) {
        return KVAbilityManager::RemoveDrawFire(&u), 0;
    };
    static const Callback addSupression = [](Unit& u) {
        return KVAbilityManager::AddSupression(&u), 0;
    };
    static const Callback removeSupression = [](Unit& u) {
        return KVAbilityManager::RemoveSupression(&u), 0;
    };
    static const Callback addBulwark = [](Unit& u) { return KVAbilityManager::AddBulwark(&u), 0; };
    static const Callback removeBulwark = [](Unit& u) {
        return KVAbilityManager::RemoveBulwark(&u), 0;
    };
    // The three pairs share two fields, so an effect with both drawFire and bulwark registers only
    // for bulwark. Start and end are replaced together, so what is added on start is also what is
    // removed at the end. With none of the flags set, callbacks assigned earlier stay.
    if (drawFire) {
        startCallback = addDrawFire;
        endCallback = removeDrawFire;
    }
    if (suppression) {
        startCallback = addSupression;
        endCallback = removeSupression;
    }
    if (bulwark) {
        startCallback = addBulwark;
        endCallback = removeBulwark;
    }
}

// forceEngage counts here although it is also a unit state, so an effect that forces a target is
// marked as an enhanced attack too.
bool KVEffect::HasSpecialAttackFlag() const {
    return chargeShot || forceEngage || damageBoost || longShot || cripplingShot || ionizedShot ||
           emRound || rapidFire || chainShot || focusFire || aimShot || scatterShot ||
           incendiaryRound || systemShock;
}

void KVEffect::SetupEnchanceAttackFlag() {
    // A snapshot of the flags at this moment: a flag set later does not change it until this is
    // called again.
    isEnchanceAttack = HasSpecialAttackFlag();
}

// Each step of the duration costs two ticks. From duration 2 and counter 2 the pairs run 2/1, 1/2,
// 1/1 and then 0/0, with true on the fourth tick. A default effect has duration 1 and counter 0,
// so its first tick already ends it.
bool KVEffect::Iterate() {
    // Perk effects use 99: they last the whole battle.
    if (duration > 79) return false;
    engine::Log::Info("effect " + name + " counter " + std::to_string(turnCounter) + " duration " +
                      std::to_string(duration));
    // Counted down without passing below 0, so a stored counter or duration at the bottom of
    // its range ends the effect instead of wrapping round to the top.
    if (turnCounter > 1) {
        turnCounter -= 1;
        return false;
    }
    turnCounter = 0;
    // At 1 or less the step just finished was the last. Both fields stay at 0, so a further tick
    // returns true again.
    if (duration <= 1) {
        duration = 0;
        return true;
    }
    duration -= 1;
    turnCounter = 2;
    return false;
}

// A stored -3 becomes 0 and 150 becomes 99. Since 99 is above 79, an over-long duration turns into
// one that Iterate never runs down.
std::int32_t KVEffect::BoundedDuration(std::int32_t stored) {
    const std::int32_t bounded = std::clamp(stored, 0, 99);
    if (bounded != stored) {
        engine::Log::Warning("a stored effect duration of " + std::to_string(stored) +
                             " is read as " + std::to_string(bounded));
    }
    return bounded;
}

// The top is 2 because Iterate refills the counter to 2; a larger stored value would stretch the
// current step by extra ticks.
std::int32_t KVEffect::BoundedCounter(std::int32_t stored) {
    const std::int32_t bounded = std::clamp(stored, 0, 2);
    if (bounded != stored) {
        engine::Log::Warning("a stored effect turn counter of " + std::to_string(stored) +
                             " is read as " + std::to_string(bounded));
    }
    return bounded;
}

KVEffect KVEffect::Load(const std::string& prefix) {
    KVEffect eff;
    eff._Load(prefix);
    return eff;
}

// Callbacks and the sprite are not written: _Load rebuilds them from the flags and the icon
// numbers. A key renamed here must be renamed there too, or the field silently falls back to its
// default.
void KVEffect::Save(const std::string& p) const {
    using engine::Settings;
    const auto flag = [&p](const char* key, bool value) {
        Settings::SetInt(p + key, value ? 1 : 0);
    };
    const auto real = [&p](const char* key, float value) { Settings::SetFloat(p + key, value); };
    const auto whole = [&p](const char* key, std::int32_t value) {
        Settings::SetInt(p + key, value);
    };

    engine::Log::Info("save effect      Duration:" + std::to_string(duration) + "     TCounter" +
                      std::to_string(turnCounter));
    Settings::SetString(p + "Desp", desp);
    whole("IconType", iconType);
    whole("IconID", iconID);
    whole("Duration", duration);
    whole("TCounter", turnCounter);
    flag("Dispel", dispelable);
    flag("disableShield", disableShield);
    flag("immuneToCrit", immuneToCrit);
    flag("stun", stun);
    real("HPGain", HPGain);
    real("SHGain", SHGain);
    real("dmgMultiplier", dmgMultiplier);
    real("dmgModifier", dmgModifier);
    real("dmgSHMultiplier", dmgSHMultiplier);
    real("dmgSHModifier", dmgSHModifier);
    real("attackModifier", attackModifier);
    real("defendModifier", defendModifier);
    real("critModifier", critModifier);
    real("critAModifier", critAModifier);
    real("initiativeModifier", initiativeModifier);
    whole("moveRModifier", moveRModifier);
    whole("attackRModifier", attackRModifier);
    flag("tagged", tagged);
    flag("hacked", hacked);
    flag("aid", aid);
    flag("hackDefend", hackDefend);
    flag("hackAttack", hackAttack);
    flag("systemShocked", systemShocked);
    flag("rechargeShield", rechargeShield);
    flag("signalLink", signalLink);
    flag("counterAttack", counterAttack);
    flag("crippled", crippled);
    flag("bulwark", bulwark);
    flag("drawFire", drawFire);
    flag("suppression", suppression);
    flag("overdrive", overdrive);
    flag("forceEngage", forceEngage);
    flag("chargeShot", chargeShot);
    flag("damageBoost", damageBoost);
    flag("longShot", longShot);
    flag("cripplingShot", cripplingShot);
    flag("ionizedShot", ionizedShot);
    flag("emRound", emRound);
    flag("rapidFire", rapidFire);
    flag("chainShot", chainShot);
    flag("focusShot", focusFire);  // the older format's name
    flag("aimShot", aimShot);
    flag("scatterShot", scatterShot);
    flag("incendiaryRound", incendiaryRound);
    flag("systemShock", systemShock);
    whole("forceEngageID", forceEngageID);
}

void KVEffect::_Load(const std::string& p) {
    using engine::Settings;
    // Only a value above 0 counts as set, so a missing key or a negative number reads as false.
    const auto flag = [&p](const char* key) { return Settings::GetInt(p + key, 0) > 0; };
    const auto real = [&p](const char* key) { return Settings::GetFloat(p + key, 0.0f); };
    const auto whole = [&p](const char* key) { return Settings::GetInt(p + key, 0); };

    desp = Settings::GetString(p + "Desp", "");
    // The default is -1 because 0 would name an ability type's icon.
    iconType = Settings::GetInt(p + "IconType", -1);
    iconID = Settings::GetInt(p + "IconID", -1);
    duration = BoundedDuration(whole("Duration"));
    turnCounter = BoundedCounter(whole("TCounter"));
    dispelable = flag("Dispel");
    disableShield = flag("disableShield");
    immuneToCrit = flag("immuneToCrit");
    stun = flag("stun");
    HPGain = real("HPGain");
    SHGain = real("SHGain");
    dmgMultiplier = real("dmgMultiplier");
    dmgModifier = real("dmgModifier");
    dmgSHMultiplier = real("dmgSHMultiplier");
    dmgSHModifier = real("dmgSHModifier");
    attackModifier = real("attackModifier");
    defendModifier = real("defendModifier");
    critModifier = real("critModifier");
    critAModifier = real("critAModifier");
    initiativeModifier = real("initiativeModifier");
    moveRModifier = whole("moveRModifier");
    attackRModifier = whole("attackRModifier");
    tagged = flag("tagged");
    hacked = flag("hacked");
    aid = flag("aid");
    hackDefend = flag("hackDefend");
    hackAttack = flag("hackAttack");
    systemShocked = flag("systemShocked");
    rechargeShield = flag("rechargeShield");
    signalLink = flag("signalLink");
    counterAttack = flag("counterAttack");
    crippled = flag("crippled");
    bulwark = flag("bulwark");
    drawFire = flag("drawFire");
    suppression = flag("suppression");
    overdrive = flag("overdrive");
    forceEngage = flag("forceEngage");
    chargeShot = flag("chargeShot");
    damageBoost = flag("damageBoost");
    longShot = flag("longShot");
    cripplingShot = flag("cripplingShot");
    ionizedShot = flag("ionizedShot");
    emRound = flag("emRound");
    rapidFire = flag("rapidFire");
    chainShot = flag("chainShot");
    focusFire = flag("focusShot");  // the older format's name
    aimShot = flag("aimShot");
    scatterShot = flag("scatterShot");
    incendiaryRound = flag("incendiaryRound");
    systemShock = flag("systemShock");
    // A missing target reads as none rather than as the unit with id 0.
    forceEngageID = std::max(-1, Settings::GetInt(p + "forceEngageID", -1));

    // The stored icon numbers come from outside: a kind or an ability type outside the known
    // ones reads as no icon at all.
    const bool knownKind = iconID >= 0 && iconID <= static_cast<std::int32_t>(_EffIcon::AttackU);
    const bool knownType = iconID >= 0 && iconID <= _AbilityType::SignalLink;
    if (iconType == 1 && knownKind) {
        SetupIcon(static_cast<_EffIcon>(iconID));
    } else if (iconType == 0 && knownType) {
        SetupIcon(static_cast<_AbilityType>(iconID));
    } else {
        // An effect without a numbered icon is saved as -1/-1, so that pair is cleared quietly;
        // any other pair that gets here, such as 2/0, is logged first.
        if (iconType != -1 || iconID != -1)
            engine::Log::Warning("Stored effect " + p + " has an unknown icon " +
                                 std::to_string(iconType) + "/" + std::to_string(iconID));
        iconType = -1;
        iconID = -1;
        icon = nullptr;
    }
    // Must follow the reading of drawFire, suppression and bulwark, which choose the callbacks. It
    // only attaches them; loading does not run the start callback.
    SetupCallback();
}

}  // namespace Korvane
