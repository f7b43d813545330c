/*
 * Builds one large KVSaveData from constants and loop indices, and prints a KVSaveData as text
 * whose lines can be compared one by one. The two halves meet only in that type. Printing starts
 * at Text::Of and recurses: Class hands a Visitor to the type's static Members, the Visitor passes
 * a member to the Value overload for its type, and Value either writes a line or goes back into
 * Class with a longer prefix. The lines gather in out_, so their order is the order in which
 * Members visits the fields.
 */
#pragma once

#include "save/KVSaveData.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Campaign records for the save tests, the fuzz seeds and the benchmark, and a text form of a
// record (one "path=value" line per field) that the Mono check program prints the same way.
namespace SaveRecords {

using Korvane::KVSaveData;

// A mid-campaign record with every list filled to the sizes a long campaign reaches: a battle
// of 12 units with abilities and effects, 20 locations with their moving objects, 8 crew, a
// full roster with six mechs and the whole item catalogue.
inline KVSaveData FullRecord() {
    KVSaveData r(false);
    r.KV_SaveValid = true;
    r.KV_SaveTime = "01:05, 14/03/2025";
    r.B_InBattle = true;
    r.B_Started = true;
    r.B_WinCallback = 3;
    r.B_LoseCallback = 4;
    r.B_EncType = 2;
    r.B_EncID = 17;
    r.B_RaidingCiv = true;
    r.B_TurnCounter = 6;
    r.B_SelectedUnitID = 2;
    r.B_DestroyedUnitIDList = {1};
    r.B_ColletectaibleIDList = {0, 2, 1};
    r.B_ColletectaibleTileIdxList = {14, 57, 88};
    // Fields derive from the index with different moduli, so neighbouring units differ. Unit 5,
    // for example, gets squad 0, tile 43, HP 82.5, ammo 5, and is the one unit on overwatch.
    for (int u = 0; u < 12; ++u) {
        KVSaveData::UnitContainer c;
        c.instanceID = u;
        c.squadIdx = u % 5;
        c.tileIdx = 8 * u + 3;
        c.HP = 120.0f - 7.5f * u;
        c.SH = 40.0f + u;
        c.ammo = 6 - u % 4;
        c.actionRemain = u % 3;
        c.moved = u % 2 == 0;
        c.attacked = u % 3 == 0;
        c.abilitied = u % 4 == 0;
        c.attackWithABIdx = u % 2 == 0 ? -1 : 1;
        c.overwatch = u == 5;
        c.dmgTaken = 12.25f * (u % 3);
        c.reactiveDefCD = u % 2;
        c.abCDList = {0, u % 3, 2, 0};
        c.abRemainList = {1.0f, 0.0f, 2.0f, -1.0f};
        // Units carry 0 to 3 effects in a repeating pattern, 18 in total, so units 0, 4 and 8 keep
        // an empty list. The tacticalAwareness flag below therefore ends up set on units 1, 2 and
        // 3, since 0 and 4 have no effect to hold it.
        for (int e = 0; e < u % 4; ++e) {
            KVSaveData::EffectContainer fx;
            fx.desp = "Shield down " + std::to_string(e);
            fx.iconType = e % 2;
            fx.iconID = e + 2;
            fx.duration = 2 + e;
            fx.turnCounter = e;
            fx.dispelable = true;
            fx.disableShield = e == 1;
            fx.dmgMul = 1.25f;
            // For e = 0 this is negative zero, which the text form prints as f:80000000 and not
            // f:00000000. A reader or writer that loses the sign of zero shows up as a difference.
            fx.attackMod = -0.1f * e;
            fx.moveRMod = -e;
            fx.tagged = e == 0;
            fx.suppression = e == 2;
            fx.systemShock = e == 1;
            fx.forceEngageID = e == 2 ? 7 : -1;
            fx.tacticalAwareness = e == 0 && u < 5;
            c.effectList.push_back(fx);
        }
        r.B_UnitList.push_back(c);
    }
    r.doubleAmmo = true;
    r.redfog = true;
    r.longVoyage = true;
    r.KV_PlayerFac = 1;
    r.KV_Difficulty = 1;
    r.KV_IronMan = true;
    r.KV_Progress = 237;
    r.KV_TotalBattle = 11;
    r.KV_TotalBattleWon = 11;
    r.KV_BattleWon = 2;
    r.TC_TotalMinute = 9000;
    r.TC_Day = 7;
    r.TC_Hour = 6;
    r.TC_Minute = 0;
    r.RSC_Credits = 2450;
    r.RSC_Parts = 311;
    r.RSC_Supplies = 48;
    r.ENC_Job_RType = 1;
    r.ENC_Job_RValue = 20;
    r.QM_EnabledJump = true;
    r.QM_QuestIndex = 5;
    r.QM_QuestProgress1 = 2;
    r.QM_QuestProgress2 = 1;
    r.QM_AvaiQuestList = {3, 9, 12};
    r.QM_CompletedQuestList = {0, 1, 4, 7, 2};
    for (int q = 0; q < 24; ++q) r.QM_QuestCount.push_back(q % 3);
    r.QM_PlayerSide = -1;
    r.QM_FirstTrad = true;
    r.QM_IntroFed = true;
    r.QM_FedCompleted = 2;
    r.QM_AlliCompleted = 1;
    r.ENC_HourSinceLastEnc = -12;
    for (int e = 0; e < 71; ++e) r.ENC_EncListCount.push_back(e % 4);
    r.ENC_LastRaid = 30;
    r.ENC_CivRaid = 2;
    r.ENC_PirateDestroyed = 5;
    r.ENC_CurCivSMFObjIdx = 1;
    r.ENC_CurHosSMFObjIdx = 3;
    r.SM_RandSeed = R"({"s0":-1398201921,"s1":77126512,"s2":1990013,"s3":-5})";
    r.SM_PlayerPos_X = 12.5f;
    r.SM_PlayerPos_Y = 0.0f;
    r.SM_PlayerPos_Z = -40.25f;
    r.SM_HasCurSmObj = true;
    r.SM_CurSmObjType = 0;
    r.SM_CurSmObjID = 4;
    r.SM_HasDestObj = true;
    r.SM_DestObjType = 2;
    r.SM_DestObjID = 1;
    r.SM_DestPos_X = 30.0f;
    r.SM_DestPos_Z = -12.0f;
    for (int l = 0; l < 20; ++l) {
        // The values go in by position, so their order must match what the element type takes.
        // Locations 0, 5, 10 and 15 get 40, 45, 50 and 55 as second value; the rest get -1.
        r.SM_LocationList.push_back({l % 3 == 0, l % 5 == 0 ? 40 + l : -1, l == 7 ? 2 : -1,
                                     l % 5 == 0 ? l % 3 : -1, 10 * l});
    }
    // Shared by the five kinds of moving object below. A faction above 3 makes the object hostile,
    // so the freighters (2) are the one group that is not. Index 2 gets qEncID 11, which the two
    // distress objects and the hunter never reach.
    const auto mover = [](const char* name, int i, int fac) {
        KVSaveData::SMFContainer m;
        m.name = std::string(name) + " " + std::to_string(i);
        m.fac = fac;
        m.speed = 1.5f + 0.25f * i;
        m.investigated = i % 2 == 1;
        m.visible = i % 3 != 0;
        m.posX = 10.0f * i;
        m.posZ = -5.0f * i;
        m.destX = 20.0f - i;
        m.destZ = 3.0f * i;
        m.envIdx = i % 4;
        m.qEncID = i == 2 ? 11 : -1;
        m.hostileToPlayer = fac > 3;
        m.enableReset = i % 2 == 0;
        return m;
    };
    for (int i = 0; i < 6; ++i) r.SM_CivilianList.push_back(mover("Freighter", i, 2));
    for (int i = 0; i < 6; ++i) r.SM_HostileList.push_back(mover("Raider", i, 5 + i % 3));
    for (int i = 0; i < 5; ++i) r.SM_PoiList.push_back(mover("Derelict", i, 4));
    for (int i = 0; i < 2; ++i) {
        KVSaveData::SMFContainer d = mover("Distress", i, 4);
        d.engaged = i == 0;
        // The engaged object points at hostile 3 and civilian 1, both inside the six-element lists
        // filled above.
        d.engagedHosIdx = i == 0 ? 3 : 0;
        d.engagedCivIdx = i == 0 ? 1 : 0;
        r.SM_DistressList.push_back(d);
    }
    r.SM_Hunter = mover("Hunter squadron", 0, 6);
    r.SM_HunterFac = 1;
    r.S_ItemSold = 9;
    r.S_CreditsSpent = 1830;
    for (int s = 0; s < 4; ++s)
        r.S_ShopList.push_back({s * 5, s, 1.0f + 0.1f * s, 10, 40, {s, 7, 12}});
    r.CM_CrewAssigned = true;
    r.CM_CrewInTraining = 2;
    r.CM_TrainingDur = 30;
    r.CM_TrainingType = 3;
    r.CM_CrewTrained = -1;
    for (int c = 0; c < 8; ++c) {
        KVSaveData::CrewContainer m;
        m.ID = 100 + c;
        m.sex = c % 2;
        m.iconID = c + 3;
        m.name = c == 3 ? "Ñiva Okonkwo-Laurent" : "Crew " + std::to_string(c);
        m.nav = 1 + c % 5;
        m.log = 2 + c % 4;
        m.eng = 3 + c % 3;
        m.com = 4 + c % 2;
        m.perkIDList = {c, 10 + c};
        // Both arms spell out the vector type because a bare braced list cannot be an operand of
        // the conditional operator.
        m.cachedPerkList = c == 2 ? std::vector<std::int32_t>{21, 22} : std::vector<std::int32_t>{};
        m.exp = 55.5f * c;
        m.perkCounter = c % 3;
        m.perkLimit = 4;
        m.trainLevel = c;
        m.isLeader = c < 4;
        m.assignment = c % 7;
        // Crew 0 and 7 have assignment 0 and so index -1. Crew 1 to 3 get index 0 and crew 4 to 6
        // get index 1.
        m.assignmentIdx = c % 7 > 0 ? c / 4 : -1;
        r.CM_CrewList.push_back(m);
        r.CM_UsedMPortrait.push_back(c);
        r.CM_UsedFPortrait.push_back(c + 1);
        r.CM_UsedMName.push_back(2 * c);
        r.CM_UsedFName.push_back(2 * c + 1);
    }
    r.UM_LockedSlot = {3, 4};
    r.UM_AvailablePCore = 2;
    for (int s = 0; s < 5; ++s) r.UM_PCoreList.push_back({true, s % 2 == 0, false});
    for (int slot = 0; slot < 14; ++slot) {
        KVSaveData::KVUnitContainer u;
        if (slot < 6) {
            // The sixth mech has ID 6 and ID 5 is left out, so an ID cannot be taken for a slot
            // number. Slots 6 to 13 are marked empty by ID -1 and keep their other fields as
            // constructed.
            u.ID = slot == 5 ? 6 : slot;
            u.name = "Mech " + std::to_string(slot);
            u.status = slot == 2 ? 0.5f : 1.0f;
            u.hull = 300 + slot;
            u.attack = 20 + slot;
            u.defend = 10 + slot;
            u.power = 5;
            u.pLevel = slot % 3;
            u.colorT = slot % 4;
            u.color1 = 10 * slot;
            u.color2 = 75;
            u.weaponID = slot + 1;
            u.modIDList = {slot, -1, 2 * slot, -1, 47};
        } else {
            u.ID = -1;
        }
        r.UM_PUnitList.push_back(u);
    }
    for (int t = 0; t < 19; ++t) {
        r.UM_TUnit_DiscoveredList.push_back(t < 8);
        r.UM_TUnit_KnownList.push_back(t < 6);
        r.UM_TUnit_SchematicList.push_back(t % 4 == 0);
        r.UM_TUnit_BuildableList.push_back(t % 5 == 0);
    }
    for (int t = 0; t < 48; ++t) {
        r.UM_TMod_KnownList.push_back(t % 2 == 0);
        r.UM_TMod_SchematicList.push_back(t % 7 == 0);
        r.UM_TMod_BuildableList.push_back(t % 6 == 0);
        r.UM_TMod_StockList.push_back(t % 3);
        r.UM_TMod_TCountList.push_back(t % 5);
    }
    for (int t = 0; t < 27; ++t) {
        r.UM_TWeap_KnownList.push_back(t % 3 == 0);
        r.UM_TWeap_SchematicList.push_back(t % 8 == 0);
        r.UM_TWeap_BuildableList.push_back(t % 9 == 0);
        r.UM_TWeap_StockList.push_back(t % 2);
        r.UM_TWeap_TCountList.push_back(t % 4);
    }
    for (int w = 0; w < 4; ++w)
        r.WS_WorkList.push_back({60.0f - 5 * w, 60.0f, 1 + w % 3, w % 3, w});
    r.WS_ResearchList = {{100.0f, 144.0f, 2, 1, 30}, {12.0f, 72.0f, 3, 2, 5}};
    r.WS_ResearchDone = 4;
    r.WS_MechBuilt = 1;
    r.WS_ModuleBuilt = 6;
    r.WS_WeaponBuilt = 3;
    return r;
}

// The text form: "path=value" lines in member order. Booleans "true"/"false", integers in
// decimal, reals as "f:" and their eight hexadecimal bit digits, strings quoted (backslash and
// line feed escaped) or null, lists as "path.Count=n" and their elements at "path[i]".
class Text {
public:
    static std::string Of(const KVSaveData& r) {
        Text t;
        t.Class("", r);
        return t.out_;
    }

private:
    template <class C>
    struct Visitor {
        Text& t;
        // A reference is enough because a Visitor lives only inside one Class call, and the
        // caller's prefix string outlasts that call.
        const std::string& prefix;
        template <class M>
        void operator()(const char* name, const M& m) {
            t.Value(prefix + name, m);
        }
    };
    template <class C>
    void Class(const std::string& prefix, const C& c) {
        Visitor<C> v{*this, prefix};
        C::Members(c, v);
    }
    void Line(const std::string& path, const std::string& value) {
        out_ += path + "=" + value + "\n";
    }
    // These overloads match bool, int32_t and float exactly. A member of type int64_t or double
    // would convert equally well to all three, so it fails to compile as ambiguous and is not
    // printed in a wrong form.
    void Value(const std::string& p, bool v) { Line(p, v ? "true" : "false"); }
    void Value(const std::string& p, std::int32_t v) { Line(p, std::to_string(v)); }
    void Value(const std::string& p, float v) {
        std::uint32_t bits;
        // Copying the bits keeps the comparison exact where a decimal print could round two
        // different values to the same text. 1.25f, for example, gives f:3fa00000.
        std::memcpy(&bits, &v, sizeof bits);
        char hex[16];
        std::snprintf(hex, sizeof hex, "f:%08x", bits);
        Line(p, hex);
    }
    // A null string prints as bare null, an empty one as two quotes, and the word null as a quoted
    // word, so the three stay apart. Escaping the backslash as well as the line feed keeps a real
    // line feed distinct from a typed backslash and n, and holds the field on one line.
    void Value(const std::string& p, const KVSaveData::String& v) {
        if (!v) return Line(p, "null");
        std::string s = "\"";
        for (char ch : *v) {
            if (ch == '\\') {
                s += "\\\\";
            } else if (ch == '\n') {
                s += "\\n";
            } else {
                s += ch;
            }
        }
        Line(p, s + "\"");
    }
    template <class E>
    void Value(const std::string& p, const std::vector<E>& list) {
        // Written before the elements, so an empty list still leaves a line and a difference in
        // length shows up at once.
        Line(p + ".Count", std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            // A vector<bool> packs its elements and may hand back a proxy object. The cast makes a
            // real bool of it, which selects the true/false overload.
            if constexpr (std::is_same_v<E, bool>) {
                Value(p + "[" + std::to_string(i) + "]", static_cast<bool>(list[i]));
            } else {
                Value(p + "[" + std::to_string(i) + "]", list[i]);
            }
        }
    }
    template <class C>
    void Value(const std::string& p, const std::optional<C>& v) {
        if (!v) return Line(p, "null");
        Class(p + ".", *v);
    }
    // The constraint admits only types that have a kNrbfName member. Without it this template
    // would also accept a number that has no overload of its own and try to visit it as a record.
    template <class C>
    requires requires { C::kNrbfName; }
    void Value(const std::string& p, const C& c) { Class(p + ".", c); }

    std::string out_;
};

}  // namespace SaveRecords
