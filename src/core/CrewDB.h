#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

// The crew's portraits (by sex, supplied by the game scene) and the built-in name lists. Each
// portrait and each name is handed out at most once per campaign; the used lists are saved as
// indices, so the order of the name lists is part of the save format. Sex 0 is male, any other
// value female.
class CrewDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Registers this registry and builds the name lists.
    void Init();
    // Builds the name lists once per program run.
    static void InitName();

    // A name not yet handed out, marked as handed out. Once every name of a sex is used, one is
    // reused rather than drawn from nothing.
    static std::string GetRandomName(int sex);
    static std::string GetMaleRandomName();
    static std::string GetFemaleRandomName();

    // The index of a portrait not yet handed out, marked as handed out; reuse once all are used,
    // 0 when the scene supplied no portraits of that sex.
    static int GetRandomCrewIcon(int sex);
    static int GetRandomMaleCrewIcon();
    static int GetRandomFemaleCrewIcon();

    // Portrait idx of a sex; empty (with a warning) for an index the list does not hold.
    static SpritePtr GetCrewIcon(int sex, int idx);
    static SpritePtr GetMaleCrewIcon(int idx);
    static SpritePtr GetFemaleCrewIcon(int idx);

    // The used-portrait lists, for the save and for a new game.
    static const std::vector<int>& GetMUsedIconList();
    static void SetMUsedIconList(std::vector<int> list);
    static const std::vector<int>& GetFUsedIconList();
    static void SetFUsedIconList(std::vector<int> list);

    static engine::Ref<CrewDB> instance;

    // Portraits of this scene and the indices handed out this campaign.
    std::vector<SpritePtr> mIconList;
    std::vector<int> mUsedIconList;
    std::vector<SpritePtr> fIconList;
    std::vector<int> fUsedIconList;

    // Name lists (built once) and the indices handed out this campaign; the save reads and
    // replaces the used lists directly.
    static std::vector<std::string> mNameList;
    static std::vector<int> mUsedList;
    static std::vector<std::string> fNameList;
    static std::vector<int> fUsedList;
    static bool nameInit;

private:
    // Draws an index of 0 .. count - 1 that `used` does not hold and marks it used; reuses a
    // drawn index when all are used; -1 when count is 0.
    static int HandOut(int count, std::vector<int>& used);
    static SpritePtr IconAt(const std::vector<SpritePtr>& list, int idx, const char* which);
};

}  // namespace Korvane
