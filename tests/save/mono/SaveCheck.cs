// The save format checked against an independent implementation: Mono's BinaryFormatter.
// This program declares the campaign record's classes as the game declares them, in an assembly
// named Korvane, and
//   dump <in.save> <out.txt>     reads a slot file and writes its fields as text;
//   write <out.save> <out.txt>   writes a record of chosen values and the same text of it;
//   bench <in.save> <count>      times writing and reading that record count times.
// The text has one "path=value" line per field in declared order, exactly as the game's test
// support writes it (tests/support/SaveRecords.h).
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Korvane {

#pragma warning disable 0649  // fields are set by the formatter and by reflection
    // The record and its containers, declared as the game declares them.
    [Serializable]
    public class KVSaveData {
        [Serializable]
        public class UnitContainer {
            public int instanceID;
            public int squadIdx;
            public int tileIdx;
            public float HP;
            public float SH;
            public int ammo;
            public int actionRemain;
            public bool moved;
            public bool attacked;
            public bool abilitied;
            public int attackWithABIdx;
            public bool overwatch;
            public float dmgTaken;
            public int reactiveDefCD;
            public List<int> abCDList;
            public List<float> abRemainList;
            public List<EffectContainer> effectList;
        }

        [Serializable]
        public class EffectContainer {
            public string desp;
            public int iconType;
            public int iconID;
            public int duration;
            public int turnCounter;
            public bool dispelable;
            public bool disableShield;
            public bool immuneToCrit;
            public bool stun;
            public float HPGain;
            public float SHGain;
            public float dmgMul;
            public float dmgMod;
            public float dmgSHMul;
            public float dmgSHMod;
            public float attackMod;
            public float defendMod;
            public float critMod;
            public float critAMod;
            public float initiativeMod;
            public int moveRMod;
            public int attackRMod;
            public bool tagged;
            public bool hacked;
            public bool aid;
            public bool hackDefend;
            public bool hackAttack;
            public bool systemShocked;
            public bool rechargeShield;
            public bool signalLink;
            public bool counterAttack;
            public bool crippled;
            public bool bulwark;
            public bool drawFire;
            public bool suppression;
            public bool overdrive;
            public bool forceEngage;
            public bool chargeShot;
            public bool damageBoost;
            public bool longShot;
            public bool cripplingShot;
            public bool ionizedShot;
            public bool emRound;
            public bool rapidFire;
            public bool chainShot;
            public bool focusFire;
            public bool aimShot;
            public bool scatterShot;
            public bool incendiaryRound;
            public bool systemShock;
            public int forceEngageID;
            public bool tacticalAwareness;
            public bool failSafe;
        }

        [Serializable]
        public class LocationContainer {
            public bool investigated;
            public int jobEncID;
            public int questEncID;
            public int jobRewardType;
            public int jobRewardValue;
        }

        [Serializable]
        public class SMFContainer {
            public string name;
            public int fac;
            public float speed;
            public bool investigated;
            public bool visible;
            public float posX;
            public float posY;
            public float posZ;
            public float destX;
            public float destY;
            public float destZ;
            public int envIdx;
            public int qEncID;
            public bool hostileToPlayer;
            public bool hostileToCivilian;
            public bool enableReset;
            public bool destroyed;
            public bool engaged;
            public int engagedHosIdx;
            public int engagedCivIdx;
        }

        [Serializable]
        public class ShopContainer {
            public int locID;
            public int type;
            public float costMul;
            public int supplies;
            public int parts;
            public List<int> itemIDList;
        }

        [Serializable]
        public class CrewContainer {
            public int ID;
            public int sex;
            public int iconID;
            public string name;
            public int nav;
            public int log;
            public int eng;
            public int com;
            public List<int> perkIDList;
            public List<int> cachedPerkList;
            public float exp;
            public int perkCounter;
            public int perkLimit;
            public int trainLevel;
            public bool isLeader;
            public int assignment;
            public int assignmentIdx;
        }

        [Serializable]
        public class KVUnitContainer {
            public int ID;
            public string name;
            public float status;
            public int hull;
            public int attack;
            public int defend;
            public int power;
            public int pLevel;
            public int colorT;
            public int color1;
            public int color2;
            public int weaponID;
            public List<int> modIDList;
        }

        [Serializable]
        public class WorkItemContainer {
            public float duration;
            public float durationT;
            public int type;
            public int tier;
            public int index;
        }

        public bool KV_SaveValid;
        public string KV_SaveTime;
        public bool B_InBattle;
        public bool B_Started;
        public int B_WinCallback;
        public int B_LoseCallback;
        public int B_EncType;
        public int B_EncID;
        public bool B_RaidingCiv;
        public int B_TurnCounter;
        public int B_SelectedUnitID;
        public List<int> B_DestroyedUnitIDList;
        public List<int> B_ColletectaibleIDList;
        public List<int> B_ColletectaibleTileIdxList;
        public List<UnitContainer> B_UnitList;
        public bool doubleAmmo;
        public bool damageRoulette;
        public bool redfog;
        public bool highStake;
        public bool brandLoyalty;
        public bool longVoyage;
        public bool massDestruction;
        public int KV_PlayerFac;
        public int KV_Difficulty;
        public bool KV_IronMan;
        public int KV_Progress;
        public int KV_TotalBattle;
        public int KV_TotalBattleWon;
        public int KV_BattleWon;
        public int TC_TotalMinute;
        public int TC_Day;
        public int TC_Hour;
        public int TC_Minute;
        public int RSC_Credits;
        public int RSC_Parts;
        public int RSC_Supplies;
        public int ENC_Job_RType;
        public int ENC_Job_RValue;
        public bool QM_Generating;
        public bool QM_EnabledJump;
        public bool QM_QuestCompleted;
        public int QM_QuestIndex;
        public int QM_QuestProgress1;
        public int QM_QuestProgress2;
        public List<int> QM_AvaiQuestList;
        public List<int> QM_CompletedQuestList;
        public List<int> QM_QuestCount;
        public int QM_PlayerSide;
        public bool QM_FirstTrad;
        public bool QM_IntroFed;
        public bool QM_IntroAlli;
        public bool QM_ReqJoinFed;
        public bool QM_ReqJoinAlli;
        public bool QM_PassReveal;
        public bool QM_SideRidora;
        public int QM_FedCompleted;
        public int QM_AlliCompleted;
        public int ENC_HourSinceLastEnc;
        public List<int> ENC_EncListCount;
        public int ENC_LastRaid;
        public int ENC_CivRaid;
        public int ENC_PirateDestroyed;
        public bool ENC_RaidingCiv;
        public int ENC_CurCivSMFObjIdx;
        public int ENC_CurHosSMFObjIdx;
        public string SM_RandSeed;
        public float SM_PlayerPos_X;
        public float SM_PlayerPos_Y;
        public float SM_PlayerPos_Z;
        public bool SM_HasCurSmObj;
        public int SM_CurSmObjType;
        public int SM_CurSmObjID;
        public bool SM_HasDestObj;
        public int SM_DestObjType;
        public int SM_DestObjID;
        public float SM_DestPos_X;
        public float SM_DestPos_Y;
        public float SM_DestPos_Z;
        public bool SM_DestReached;
        public List<LocationContainer> SM_LocationList;
        public List<SMFContainer> SM_CivilianList;
        public List<SMFContainer> SM_HostileList;
        public List<SMFContainer> SM_PoiList;
        public List<SMFContainer> SM_DistressList;
        public SMFContainer SM_Hunter;
        public int SM_HunterFac;
        public int S_ItemSold;
        public int S_CreditsSpent;
        public List<ShopContainer> S_ShopList;
        public bool CM_CrewAssigned;
        public int CM_CrewInTraining;
        public int CM_TrainingDur;
        public int CM_TrainingType;
        public int CM_CrewTrained;
        public List<CrewContainer> CM_CrewList;
        public List<int> CM_UsedMPortrait;
        public List<int> CM_UsedFPortrait;
        public List<int> CM_UsedMName;
        public List<int> CM_UsedFName;
        public List<int> UM_LockedSlot;
        public int UM_AvailablePCore;
        public List<List<bool>> UM_PCoreList;
        public List<KVUnitContainer> UM_PUnitList;
        public List<bool> UM_TUnit_DiscoveredList;
        public List<bool> UM_TUnit_KnownList;
        public List<bool> UM_TUnit_SchematicList;
        public List<bool> UM_TUnit_BuildableList;
        public List<bool> UM_TMod_KnownList;
        public List<bool> UM_TMod_SchematicList;
        public List<bool> UM_TMod_BuildableList;
        public List<int> UM_TMod_StockList;
        public List<int> UM_TMod_TCountList;
        public List<bool> UM_TWeap_KnownList;
        public List<bool> UM_TWeap_SchematicList;
        public List<bool> UM_TWeap_BuildableList;
        public List<int> UM_TWeap_StockList;
        public List<int> UM_TWeap_TCountList;
        public List<WorkItemContainer> WS_WorkList;
        public List<WorkItemContainer> WS_ResearchList;
        public int WS_ResearchDone;
        public int WS_MechBuilt;
        public int WS_ModuleBuilt;
        public int WS_WeaponBuilt;
    }
#pragma warning restore 0649

    public static class SaveCheck {
        static readonly BindingFlags Fields = BindingFlags.Public | BindingFlags.Instance;

        // Text form.
        static void Line(StringBuilder sb, string path, string value) {
            sb.Append(path).Append('=').Append(value).Append('\n');
        }

        static void Value(StringBuilder sb, string path, Type type, object value) {
            if (type == typeof(bool)) {
                Line(sb, path, (bool)value ? "true" : "false");
            } else if (type == typeof(int)) {
                Line(sb, path, ((int)value).ToString(CultureInfo.InvariantCulture));
            } else if (type == typeof(float)) {
                int bits = BitConverter.ToInt32(BitConverter.GetBytes((float)value), 0);
                Line(sb, path, "f:" + bits.ToString("x8"));
            } else if (type == typeof(string)) {
                string s = (string)value;
                Line(sb, path, s == null ? "null"
                                         : "\"" + s.Replace("\\", "\\\\").Replace("\n", "\\n") + "\"");
            } else if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
                IList list = (IList)value;
                int count = list == null ? 0 : list.Count;
                Line(sb, path + ".Count", count.ToString(CultureInfo.InvariantCulture));
                Type element = type.GetGenericArguments()[0];
                for (int i = 0; i < count; ++i) {
                    Value(sb, path + "[" + i.ToString(CultureInfo.InvariantCulture) + "]", element, list[i]);
                }
            } else if (value == null) {
                Line(sb, path, "null");
            } else {
                Members(sb, path + ".", value);
            }
        }

        static void Members(StringBuilder sb, string prefix, object obj) {
            foreach (FieldInfo f in obj.GetType().GetFields(Fields)) {
                Value(sb, prefix + f.Name, f.FieldType, f.GetValue(obj));
            }
        }

        static string Text(KVSaveData record) {
            var sb = new StringBuilder();
            Members(sb, "", record);
            return sb.ToString();
        }

        // Chosen values: every field differs from its neighbours, with the edge values of each
        // type somewhere in the record.
        static int counter, ints, floats;

        static object Fill(Type type, int depth) {
            int k = ++counter;
            if (type == typeof(bool)) return k % 3 == 0;
            if (type == typeof(int)) {
                ++ints;
                if (ints == 2) return int.MinValue;
                if (ints == 3) return int.MaxValue;
                return k * 37 - 500;
            }
            if (type == typeof(float)) {
                ++floats;
                if (floats == 1) return -0.0f;
                if (floats == 2) return float.MaxValue;
                if (floats == 3) return float.Epsilon;
                if (floats == 4) return float.NaN;
                return k * 1.25f - 7.5f;
            }
            if (type == typeof(string)) {
                if (k % 5 == 0) return null;
                if (k % 7 == 0) return "s" + k + " \u00e9\u30b9\\ \"x\"";
                return k % 11 == 0 ? "" : "s" + k;
            }
            if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
                IList list = (IList)Activator.CreateInstance(type);
                int count = depth == 0 ? 2 + k % 3 : k % 4;
                Type element = type.GetGenericArguments()[0];
                for (int i = 0; i < count; ++i) list.Add(Fill(element, depth + 1));
                return list;
            }
            object obj = Activator.CreateInstance(type);
            foreach (FieldInfo f in type.GetFields(Fields)) f.SetValue(obj, Fill(f.FieldType, depth + 1));
            return obj;
        }

        static KVSaveData Read(string path) {
            using (FileStream fs = File.OpenRead(path)) {
                return (KVSaveData)new BinaryFormatter().Deserialize(fs);
            }
        }

        static void Bench(string path, int count) {
            KVSaveData record = Read(path);
            var formatter = new BinaryFormatter();
            byte[] bytes = null;
            for (int i = 0; i < 20; ++i) {  // warm-up: the JIT and the formatter's caches
                var ms = new MemoryStream();
                formatter.Serialize(ms, record);
                bytes = ms.ToArray();
                formatter.Deserialize(new MemoryStream(bytes));
            }
            var write = Stopwatch.StartNew();
            for (int i = 0; i < count; ++i) {
                var ms = new MemoryStream();
                formatter.Serialize(ms, record);
                bytes = ms.ToArray();
            }
            write.Stop();
            var read = Stopwatch.StartNew();
            for (int i = 0; i < count; ++i) formatter.Deserialize(new MemoryStream(bytes));
            read.Stop();
            double w = write.Elapsed.TotalMilliseconds * 1000.0 / count;
            double r = read.Elapsed.TotalMilliseconds * 1000.0 / count;
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                "mono BinaryFormatter, {0} bytes: write {1:F1} us, read {2:F1} us, write+read {3:F1} us",
                bytes.Length, w, r, w + r));
        }

        public static int Main(string[] args) {
            var utf8 = new UTF8Encoding(false);
            if (args.Length == 3 && args[0] == "dump") {
                File.WriteAllText(args[2], Text(Read(args[1])), utf8);
                return 0;
            }
            if (args.Length == 3 && args[0] == "write") {
                var record = (KVSaveData)Fill(typeof(KVSaveData), 0);
                record.KV_SaveValid = true;
                using (FileStream fs = File.Create(args[1])) new BinaryFormatter().Serialize(fs, record);
                File.WriteAllText(args[2], Text(record), utf8);
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench") {
                Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: dump <in.save> <out.txt> | write <out.save> <out.txt> | bench <in.save> <count>");
            return 2;
        }
    }
}
