#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

class KVCrew;

// A mercenary ambush that a spy among the crew has set up. Every ambush raises the director's
// spy-ambush counter; after the battle the combat officer grows suspicious at the first and
// second, and at the third the spy is traced (four times in five) and the player decides the
// spy's fate, or the spy slips away and leaves the crew. No battle starts here; the won and
// lost pages answer a battle that reports back with continuation 0 or 1. No registry builds
// it.
class ENC_Spy_Ambushed : public RetiredClass<ENC_Spy_Ambushed, Encounter> {
public:
    explicit ENC_Spy_Ambushed(std::int32_t id) : RetiredClass(id) {}

    // Only while the crew holds a spy.
    bool CheckAvailability() override;
    // Counts the launch and the ambush, then announces the battle.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The combat officer's page after the battle, continued by the spy-ambush counter.
    NodePtr PostBattle(const std::string& battleResultText);
    // The detained spy pleads; the spy has left the crew as soon as this page is built.
    NodePtr ConfrontSpy(const std::shared_ptr<KVCrew>& spy);
    NodePtr ReleaseSpy(const std::shared_ptr<KVCrew>& spy);
    NodePtr SendSpyToHQ();
    NodePtr ExecuteSpy();

private:
    // The combat officer's portrait, the liaison's while the post is empty.
    static std::shared_ptr<engine::Sprite> Officer();
};

}  // namespace Korvane
