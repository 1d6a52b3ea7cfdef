#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stackfront::tools::balance {

// What the shop and the level table pay and charge, as plain numbers: one entry per level row
// (victory and defeat coins) and one per price row (melee and archer price), and the reward
// track's gifts (coins and unit code per map; "" = coins only).
struct Economy {
    std::vector<std::int64_t> winCoin, lostCoin;
    std::vector<std::int64_t> meleePrice, acherPrice;
    std::vector<std::int64_t> giftCoin;
    std::vector<std::string> giftUnit;
    int acherFromLevel = 2;  // the archer buy button appears at this stored level
    int levelsPerMap = 20;
};

// How a kind of player takes the game's rewards.
struct Profile {
    std::string name = "free";
    bool claimsGifts = false;      // every reward-track gift, claimed as soon as its map is cleared
    int victoryAdvertEvery = 0;    // the victory advert on one victory in this many (0 = never)
    double victoryMultiplier = 1;  // what the arrow pays then (the multiplied reward replaces the plain one)
    bool defeatAdvert = false;     // the defeat advert (x10, then x20) instead of the plain consolation
    int bagSlots = 1;              // bag slots open (slot 0 is open from the first start)
    bool opensBagSlots = false;    // with board and bag full and nothing for sale, one more slot (an advert each)

    // Never watches an advertisement and never claims a gift.
    static Profile Free();
    // Claims every gift, takes the victory advert on one victory in three with the arrow's
    // average multiplier.
    static Profile Typical();
    // Every advert reward: the best arrow on every victory, the defeat advert, every bag slot.
    static Profile Eager();
    // "free", "typical" or "eager"; false for another name.
    static bool ByName(const std::string& name, Profile& out);
    // The victory arrow's multiplier averaged over its sweep (the zones of the victory panel).
    static double AverageArrow();
    static double BestArrow();
};

// Coins received, by source, since the first start.
struct Coins {
    std::int64_t level = 0;         // plain victory rewards
    std::int64_t consolation = 0;   // plain defeat rewards (x2, x3, x5 with the losing streak)
    std::int64_t advert = 0;        // what the advertisement multipliers added on top
    std::int64_t gift = 0;          // reward-track gifts
    std::int64_t raid = 0;          // raid boss stages (no profile plays raids yet)
    std::int64_t Total() const { return level + consolation + advert + gift + raid; }
};

// A merged army: how many units of each line index the player owns (board and bag), and what
// buying it cost.
struct Army {
    static constexpr int kLine = 10;
    static constexpr int kNodes = 15;
    std::array<int, kLine> melee{}, acher{};
    std::int64_t meleeBought = 0, acherBought = 0;
    std::int64_t coinsLeft = 0;
    int merges = 0;
    int bagSlots = 1;  // bag places open
    bool opensBagSlots = false;
    int slotsOpened = 0;  // bag slots the player opened with an advert
    int giftUnits = 0;  // gift units received (they came with no purchase)
    Coins earned;

    // Units owned, on the board and in the bag.
    int Units() const;
    int Capacity() const { return kNodes + bagSlots; }
    // The units that fight: the strongest fifteen (the rest, the weakest, wait in the bag).
    Army OnBoard() const;
    // The saved formation of this army: 15 node codes, aliens on the front row (centre first),
    // soldiers at the back, the strongest first.
    std::vector<std::string> Formation() const;
    // Short text: "Tyrant RifleMan*2 ..." strongest first.
    std::string Describe() const;
    // Fighting worth of the board: sum of sqrt(damage x health) of the units that fight.
    double Worth() const;
};

// Fighting worth of a unit (sqrt(damage x health) of the game's unit numbers); 0 for no unit.
double UnitWorth(bool melee, int index);

// The army a player owns at a level: every coin received so far is spent as soon as it arrives
// on the cheaper line while a place (node or open bag slot) is free (aliens only before the archer
// button appears), every pair of equal units merges, gift units join the board. With board and bag
// full the shop still sells a unit that merges at once with the line's lowest unit on the board
// (the cheaper such line); otherwise a player who watches adverts opens one more bag slot, and the
// coins of one who does not wait. A try after defeats at the same level adds the
// consolations those defeats paid. Earlier levels count as won at the first try.
class ArmyModel {
public:
    explicit ArmyModel(Economy economy);

    // The army for stored level `level`, try `attempt` (1 = first try), for a profile.
    Army ArmyAt(int level, int attempt, const Profile& profile = Profile::Free()) const;
    // Coins a plain defeat pays on the `streak`-th defeat in a row (1..3 and beyond).
    static int ConsolationMultiplier(int streak);
    // Whether the profile takes the victory advert at stored level `level`.
    static bool TakesVictoryAdvert(const Profile& profile, int level);

    const Economy& economy() const { return economy_; }

private:
    std::int64_t PriceOf(bool melee, std::int64_t buys) const;
    std::int64_t Row(const std::vector<std::int64_t>& column, int level) const;
    void Spend(Army& army, int level) const;
    bool ClaimGift(Army& army, int map) const;
    static void AddUnit(std::array<int, Army::kLine>& line, int index, Army& army);

    Economy economy_;
};

}  // namespace stackfront::tools::balance
