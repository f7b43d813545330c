/*
 * Describes the scene objects that carry sound, music, colours and the analytics switch. Each
 * function returns a named recipe, and the components are added and filled when that recipe is run
 * on a root object, not when the function is called. Audio therefore has to be prepared before the
 * sound and music objects are built, because their recipes fetch clips and tracks from the banks
 * at that moment. The palette is plain data written into one component.
 */
#include "assets/presentation/PresentationBlueprints.h"

#include "assets/audio/MusicBank.h"
#include "assets/audio/SoundBank.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorManager.h"
#include "presentation/_DisableAnalytics.h"

#include "platform/audio/AudioListener.h"

namespace Korvane {

namespace {
// Every palette colour goes through here and so has alpha 1.
glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}
}  // namespace

// The effects come first and are ready on return, so the sound service can look them up by name as
// soon as a scene is laid out. The music is left to run in the background, since a scene can be
// set up meanwhile.
void PresentationBlueprints::PrepareAudio() {
    SoundBank::Build();
    MusicBank::RenderAhead();
}

engine::Blueprint PresentationBlueprints::SoundService() {
    return {"AudioManager", [](engine::Object& root) {
                // The listener shares the object with the manager, so the two are created and
                // destroyed together.
                root.AddComponent<engine::AudioListener>();
                auto& am = root.AddComponent<AudioManager>();
                // Clips are found by text, so the compiler does not catch a misspelt name. A
                // string has to match the bank's spelling letter for letter, including odd ones
                // such as exclaimation_NoAmmo; renaming a field here does not rename its clip.
                auto clip = [](const char* name) { return SoundBank::Get(name); };
                // The one cue whose clip name differs from its field; the others below use the
                // same word for both.
                am.clipFF = clip("FastForward");
                am.hoverButton = clip("hoverButton");
                am.pressButton = clip("pressButton");
                am.newScreen = clip("newScreen");
                am.popUpMenu = clip("popUpMenu");
                am.invalidAction = clip("invalidAction");
                am.exclaimation_NoAmmo = clip("exclaimation_NoAmmo");
                am.equipItem = clip("equipItem");
                am.swapSquad = clip("swapSquad");
                am.buildItem = clip("buildItem");
                am.researchItem = clip("researchItem");
                am.crewAssigned = clip("crewAssigned");
                am.scrapMech = clip("scrapMech");
                am.onUpgrade = clip("onUpgrade");
                am.buyItem = clip("buyItem");
                am.sellItem = clip("sellItem");
                am.encounter = clip("encounter");
                am.notification = clip("notification");
                am.warning = clip("warning");
                am.battleKlaxon = clip("battleKlaxon");
                am.battle = clip("battle");
                am.onTimerPauseOnEvent = clip("onTimerPauseOnEvent");
                am.newSMItem = clip("newSMItem");
                am.newDestination = clip("newDestination");
                am.onDestination = clip("onDestination");
                am.contractCompleted = clip("contractCompleted");
                am.jump = clip("jump");
                am.newTurn = clip("newTurn");
                am.hoverUnit = clip("hoverUnit");
                am.orderIssued = clip("orderIssued");
                am.abilityActivated = clip("abilityActivated");
                am.retreat = clip("retreat");
                // Two separate movement cues, each with its own field and clip.
                am.unitMoving1 = clip("unitMoving1");
                am.unitMoving2 = clip("unitMoving2");
                am.gameWon = clip("gameWon");
                am.gameLost = clip("gameLost");
                am.shieldHit = clip("shieldHit");
                am.shieldBreak = clip("shieldBreak");
                am.shieldRecharge = clip("shieldRecharge");
            }};
}

// The mode is captured by value because the recipe runs after this call has returned.
engine::Blueprint PresentationBlueprints::Music(MusicPlayer::_Mode startMode) {
    return {"MusicPlayer", [startMode](engine::Object& root) {
                auto& mp = root.AddComponent<MusicPlayer>();
                mp.mode = startMode;
                // The menu has a single track, while the idle and battle modes each receive a
                // list.
                mp.music_Menu = MusicBank::MenuTrack();
                mp.musicList = MusicBank::IdleTracks();
                mp.musicList_Battle = MusicBank::BattleTracks();
                mp.shuffle = true;
            }};
}

engine::Blueprint PresentationBlueprints::Palette() {
    return {"ColorManager", [](engine::Object& root) {
                auto& cm = root.AddComponent<ColorManager>();
                // The world's powers: navy and silver, crimson and gold, amber and charcoal,
                // violet and dark teal.
                // Floating battle texts: warm for hull damage, green for repair, cold blues for
                // the shield.
                cm.hullN = Rgb(1.0f, 0.75f, 0.55f);
                // The N fields hold the colour for a loss and the P fields the colour for a gain.
                // Both shield colours are pale blues, told apart mainly by the gain being closer
                // to white.
                cm.hullP = Rgb(0.50f, 1.0f, 0.55f);
                cm.shieldN = Rgb(0.62f, 0.90f, 1.0f);
                cm.shieldP = Rgb(0.85f, 0.97f, 1.0f);
                // Each power has a pair of fields: 1 is the first colour named for it above and 2
                // the second, so the federation's navy is federation1 and its silver federation2.
                cm.federation1 = Rgb(0.16f, 0.40f, 0.76f);
                cm.federation2 = Rgb(0.85f, 0.87f, 0.90f);
                cm.alliance1 = Rgb(0.79f, 0.15f, 0.17f);
                cm.alliance2 = Rgb(0.86f, 0.68f, 0.26f);
                cm.tradeUnion1 = Rgb(1.00f, 0.70f, 0.14f);
                cm.tradeUnion2 = Rgb(0.22f, 0.22f, 0.24f);
                cm.syndicate1 = Rgb(0.54f, 0.30f, 0.70f);
                cm.syndicate2 = Rgb(0.10f, 0.35f, 0.36f);
                // The independents: rust, olive, hazard yellow, toxic green, ice, magenta,
                // pale sand and polished steel, each with a contrasting trim. Each main colour
                // is lighter or darker than every battle ground, never only another hue of the
                // same lightness, and stands apart from the other factions' (see the palette
                // tests).
                cm.misc1 = Rgb(0.66f, 0.30f, 0.10f);
                // The plain field is the main colour and Alt its trim. When changing one, check it
                // against its partner and against the other main colours: several trims are near
                // black, such as those of misc3 and misc4, so the main colour has to tell those
                // factions apart.
                cm.misc1Alt = Rgb(0.30f, 0.28f, 0.25f);
                cm.misc2 = Rgb(0.68f, 0.82f, 0.18f);
                cm.misc2Alt = Rgb(0.70f, 0.62f, 0.42f);
                cm.misc3 = Rgb(0.96f, 0.86f, 0.10f);
                cm.misc3Alt = Rgb(0.12f, 0.12f, 0.12f);
                cm.misc4 = Rgb(0.30f, 0.90f, 0.36f);
                cm.misc4Alt = Rgb(0.18f, 0.20f, 0.18f);
                cm.misc5 = Rgb(0.20f, 0.80f, 1.00f);
                cm.misc5Alt = Rgb(0.92f, 0.95f, 0.97f);
                cm.misc6 = Rgb(0.74f, 0.14f, 0.48f);
                cm.misc6Alt = Rgb(0.20f, 0.15f, 0.25f);
                cm.misc7 = Rgb(0.96f, 0.88f, 0.64f);
                cm.misc7Alt = Rgb(0.45f, 0.30f, 0.18f);
                // For the two palest factions the trim brings the contrast: dark brown against
                // sand here, and red against a nearly grey steel below.
                cm.misc8 = Rgb(0.80f, 0.84f, 0.90f);
                cm.misc8Alt = Rgb(0.85f, 0.20f, 0.15f);
            }};
}

// The component takes no settings; adding it to the object is the whole setup.
engine::Blueprint PresentationBlueprints::AnalyticsSwitch() {
    return {"_DisableAnalytics",
            [](engine::Object& root) { root.AddComponent<_DisableAnalytics>(); }};
}

}  // namespace Korvane
