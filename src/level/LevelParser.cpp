/*
 * Turns the JSON text of a level into a LevelData, or into an error message for the first problem
 * found. ParseLevelFile loads the text and hands it to ParseLevelString, which has it parsed and
 * passes the root node to ReadLevel. From there small Read functions check key names and number
 * ranges and copy the values out. One LevelIds travels through the restaurants in file order and
 * then the world, so a reference resolves only against ids declared by then. The checks for
 * missing economy rows and looping spot chains come last, once all restaurants are read.
 */
#include "level/LevelParser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "level/GameValueFields.h"
#include "level/LevelNode.h"

namespace sy {
namespace {

// Every number of a level has a range: what a restaurant can sensibly use, and small enough that
// nothing derived from it (grid cells, sums of earnings, prices times growth) overflows.
constexpr double kMaxSize = 200.0;       // metres, per axis of a box
// Also caps pileStock, which must in addition fit the station's own slots.
constexpr int kMaxSlots = 400;           // items on one station
constexpr int kMaxPlaces = 40;           // customers in one line
constexpr int kMaxOrder = 40;            // items in one order
constexpr int kMaxPrice = 100000000;     // coins
// With kMaxOrder at 40 items, a full order is worth at most 40 * 100000 = 4000000 coins. Raising
// either limit means checking that product against the int range again.
constexpr int kMaxEarning = 100000;      // coins an item; a full order stays far below 2^31
constexpr double kMaxSeconds = 86400.0;  // any timer
// Also the upper limit for the multipliers in the progress block and for a transport's
// speedModifier, so a change here reaches those fields too.
constexpr double kMaxGrowth = 10.0;      // price growth per level
constexpr double kMaxSpeed = 50.0;       // metres a second
constexpr int kMaxCount = 1000;          // money-spot cells, carried items, happiness points
// ReadList applies this limit, and ReadSpot repeats it for `next`, which it reads without
// ReadList.
constexpr size_t kMaxListLength = 1000;  // entries of any list in the file

// The name must be one that EnumFromName knows for E. Any other text stops the load and is quoted
// in the error, so callers get a valid enumerator and need no check of their own.
template <class E>
E ReadEnum(const LevelNode& n) {
    std::string text = n.String();
    std::optional<E> v = EnumFromName<E>(text);
    if (!v) n.Fail("unknown name \"" + text + "\"");
    return *v;
}

// Vec3 only limits each axis to ±1000, so the tighter limits for sizes are applied here. [2, 0, 3]
// fails because one axis is zero, and [250, 1, 1] fails because it is over 200.
glm::vec3 ReadSize(const LevelNode& n) {
    glm::vec3 s = n.Vec3();
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) n.Fail("sizes must be above 0");
    if (s.x > kMaxSize || s.y > kMaxSize || s.z > kMaxSize)
        n.Fail("sizes must be at most " + std::to_string(int(kMaxSize)));
    return s;
}

// The range applies only to a value present in the file. The fallback is returned unchecked, so a
// caller has to pass one that is already sensible.
int IntIn(const LevelNode& parent, const std::string& key, int fallback, int lo, int hi) {
    auto n = parent.Optional(key);
    return n ? n->Int(lo, hi) : fallback;
}

// Like IntIn, it leaves the fallback unchecked. The range test runs on the double, before the
// value is narrowed to float.
float NumberIn(const LevelNode& parent, const std::string& key, double fallback, double lo,
               double hi) {
    auto n = parent.Optional(key);
    return float(n ? n->Number(lo, hi) : fallback);
}

// Above 0 and at most `hi`: sizes, speeds and times that must not be zero.
float PositiveNumber(const LevelNode& parent, const std::string& key, double fallback, double hi) {
    auto n = parent.Optional(key);
    if (!n) return float(fallback);
    // Number accepts both ends of its range, so 0 gets through here and needs the separate test
    // below.
    double v = n->Number(0.0, hi);
    if (v <= 0) n->Fail("must be above 0");
    return float(v);
}

// Does not call OnlyKeys, because its callers allow different members next to center, size and
// color. Each caller has to do that itself, or a misspelt key goes unnoticed.
BoxData ReadBox(const LevelNode& n, glm::vec4 defaultColor) {
    BoxData b;
    b.center = n["center"].Vec3();
    b.size = ReadSize(n["size"]);
    b.color = n.Has("color") ? n["color"].Color() : defaultColor;
    return b;
}

FloorData ReadFloor(const LevelNode& n) {
    n.OnlyKeys({"center", "size", "color", "walkable"});
    FloorData f;
    // Assigns only the BoxData part of the floor and leaves the members FloorData adds for the
    // code below.
    static_cast<BoxData&>(f) = ReadBox(n, glm::vec4(0.95f, 0.9f, 0.8f, 1.0f));
    f.walkable = n.Bool("walkable", true);
    return f;
}

PropData ReadProp(const LevelNode& n) {
    n.OnlyKeys({"name", "shape", "center", "size", "color", "solid"});
    PropData p;
    static_cast<BoxData&>(p) = ReadBox(n, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    p.name = n.String("name", "Prop");
    p.shape = n.String("shape", "box");
    static const std::vector<std::string> shapes{"box", "cylinder", "sphere", "cone", "capsule"};
    // The default "box" is in the list, so this can only fail when the file gives a shape. That is
    // why n["shape"] is sure to exist for the error.
    if (std::find(shapes.begin(), shapes.end(), p.shape) == shapes.end())
        n["shape"].Fail("expected \"box\", \"cylinder\", \"sphere\", \"cone\" or \"capsule\"");
    p.solid = n.Bool("solid", true);
    return p;
}

ZoneData ReadZone(const LevelNode& n) {
    n.OnlyKeys({"tag", "center", "size", "popup"});
    // The accepted tags, compared exactly and with case: "Trash" passes, "trash" does not. A new
    // zone tag has to be added here before a level can use it.
    static const std::vector<std::string> tags{
        "Deliver",        "FactoryFiller", "targetCaptured", "Door",          "Trash",
        "LockedItem",     "Upgrades",      "PlayerInside",   "PlayerOutside", "TacoEntrance",
        "moneyCollector", "PopupOpener",   "FloorEntrance",  "FloorExit",     "StairTrigger"};
    ZoneData z;
    z.tag = n["tag"].String();
    if (std::find(tags.begin(), tags.end(), z.tag) == tags.end())
        n["tag"].Fail("unknown zone tag \"" + z.tag + "\"");
    z.center = n["center"].Vec3();
    z.size = ReadSize(n["size"]);
    // The tag and the popup depend on each other. A popup on any other tag is refused, and so is a
    // "PopupOpener" without one, so later code can rely on the two going together.
    if (auto popup = n.Optional("popup")) {
        if (z.tag != "PopupOpener") popup->Fail("only a \"PopupOpener\" zone opens a popup");
        z.popup = ReadEnum<popupOpener>(*popup);
    } else if (z.tag == "PopupOpener") {
        n.Fail("a \"PopupOpener\" zone needs its \"popup\"");
    }
    return z;
}

PhoneBoothData ReadPhoneBooth(const LevelNode& n) {
    n.OnlyKeys({"position", "facing", "kinds"});
    PhoneBoothData b;
    b.position = n["position"].Vec3();
    b.facing = NumberIn(n, "facing", 0.0, -360.0, 360.0);
    for (const LevelNode& kind : n["kinds"].Items())
        b.kinds.push_back(ReadEnum<PickupGameTyps>(kind));
    // `kinds` is a required member, so a missing one already failed in the loop above. This
    // catches the empty array.
    if (b.kinds.empty()) n["kinds"].Fail("a phone booth needs at least one kind to order");
    return b;
}

StationData ReadStation(const LevelNode& n) {
    n.OnlyKeys({"id", "kind", "position", "facing", "slots", "moneyGenerator", "passive",
                "pileOfMoney", "pileStock"});
    StationData s;
    s.id = n["id"].String();
    s.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    s.position = n["position"].Vec3();
    s.facing = NumberIn(n, "facing", 0.0, -360.0, 360.0);
    // Has to be read before slots, whose default depends on it.
    s.passive = n.Bool("passive", false);
    // Without a slots field a passive station gets 60 and any other gets 8. The next check can
    // therefore only fail on a value from the file: slots 20 is fine for an ordinary station and
    // refused for a passive one.
    s.slots = IntIn(n, "slots", s.passive ? 60 : 8, 1, kMaxSlots);
    if (s.passive && s.slots < 60) n["slots"].Fail("a passive generator needs at least 60 slots");
    s.moneyGenerator = n.Bool("moneyGenerator", false);
    s.pileOfMoney = n.Bool("pileOfMoney", false);
    s.pileStock = IntIn(n, "pileStock", 0, 0, kMaxSlots);
    // Slots are at least 1 and stock defaults to 0, so this too is only reached when pileStock is
    // in the file. With the default 8 slots, a pileStock of 9 fails.
    if (s.pileStock > s.slots) n["pileStock"].Fail("more stock than slots");
    return s;
}

LineData ReadLine(const LevelNode& n) {
    n.OnlyKeys({"id", "counter", "towards", "spacing", "places", "spawn", "exit", "deliverZone",
                "queTimer", "minimumOrder", "maximumOrder", "premiumLane", "botPosition"});
    LineData l;
    l.id = n["id"].String();
    l.counter = n["counter"].Vec3();
    l.towards = n.Vec3("towards", l.towards);
    // Must come before normalize, which divides by the length and would give unusable components
    // for a zero vector.
    if (glm::length(l.towards) < 1e-4f) n["towards"].Fail("must not be zero");
    l.towards = glm::normalize(l.towards);
    l.spacing = PositiveNumber(n, "spacing", l.spacing, 20.0);
    l.places = IntIn(n, "places", l.places, 1, kMaxPlaces);
    l.spawn = n["spawn"].Vec3();
    l.exit = n["exit"].Vec3();
    LevelNode zone = n["deliverZone"];
    zone.OnlyKeys({"center", "size"});
    l.deliverZoneCenter = zone["center"].Vec3();
    l.deliverZoneSize = ReadSize(zone["size"]);
    // Falls back to the centre of the zone, which passes the check below, so only a position from
    // the file can be refused.
    l.botPosition = n.Vec3("botPosition", l.deliverZoneCenter);
    // An assistant hands over only while it stands in the counter zone.
    glm::vec3 off = glm::abs(l.botPosition - l.deliverZoneCenter);
    // Compares with half the size, since the zone reaches that far on either side of its centre.
    // With centre x 3 and size x 2, positions from x 2 to x 4 are accepted. Height is not
    // compared.
    if (off.x > l.deliverZoneSize.x * 0.5f || off.z > l.deliverZoneSize.z * 0.5f)
        n["botPosition"].Fail("must lie inside the deliverZone");
    l.queTimer = NumberIn(n, "queTimer", l.queTimer, 0.0, kMaxSeconds);
    l.minimumOrder = IntIn(n, "minimumOrder", l.minimumOrder, 1, kMaxOrder);
    l.maximumOrder = IntIn(n, "maximumOrder", l.maximumOrder, 1, kMaxOrder);
    // Equal limits are allowed and fix the order at one size. Either limit may come from its
    // default, so the pair is compared after both are read.
    if (l.maximumOrder < l.minimumOrder) n["maximumOrder"].Fail("below minimumOrder");
    l.premiumLane = n.Bool("premiumLane", false);
    return l;
}

SpotData ReadSpot(const LevelNode& n) {
    n.OnlyKeys({"id", "type", "kind", "position", "price", "unlocks", "next", "startsActive",
                "adLocked", "happiness", "yardItemName", "yardID"});
    SpotData s;
    s.id = n["id"].String();
    s.type = ReadEnum<LockerType>(n["type"]);
    // Without a kind the spot keeps the default of SpotData. CheckKindsHaveRows looks at the node
    // again to tell that default from a kind written in the file.
    if (n.Has("kind")) s.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    s.position = n["position"].Vec3();
    if (auto price = n.Optional("price")) s.price = price->Int(0, kMaxPrice);
    s.unlocks = n.String("unlocks", "");
    if (auto next = n.Optional("next")) {
        // The size is tested before any entry is read. A value that is no array skips this test
        // and is left for Items to refuse with its own message.
        if (next->json().is_array() && next->json().size() > kMaxListLength)
            next->Fail("more than " + std::to_string(kMaxListLength) + " entries");
        // Ids are only collected here. A spot may name one that stands further down the list, so
        // CheckIds resolves them after all spots of the restaurant are declared.
        for (const LevelNode& id : next->Items())
            s.next.push_back(id.String());
    }
    s.startsActive = n.Bool("startsActive", false);
    s.adLocked = n.Bool("adLocked", false);
    s.yardItemName = n.String("yardItemName", "");
    s.yardID = IntIn(n, "yardID", 0, 0, kMaxCount);
    if (auto h = n.Optional("happiness")) {
        h->OnlyKeys({"satisfaction", "population"});
        s.happiness.satisfaction = IntIn(*h, "satisfaction", 0, 0, kMaxCount);
        s.happiness.population = IntIn(*h, "population", 0, 0, kMaxCount);
    }
    return s;
}

// Reads an optional array with `read`, once per entry and in file order; an absent key gives an
// empty list. Entry i of the result comes from item i of the array, and the checks further down
// depend on that to find the node for an error. Skipping or sorting entries here would make those
// errors point at the wrong place.
template <class T, class F>
std::vector<T> ReadList(const LevelNode& parent, const std::string& key, F read) {
    std::vector<T> out;
    auto list = parent.Optional(key);
    if (!list) return out;
    if (list->json().is_array() && list->json().size() > kMaxListLength)
        list->Fail("more than " + std::to_string(kMaxListLength) + " entries");
    for (const LevelNode& item : list->Items())
        out.push_back(read(item));
    return out;
}

// Works in two passes: it declares the ids of the restaurant, then resolves what its spots refer
// to, so the order inside a restaurant does not matter. Across restaurants it does: a spot can
// refer to something in an earlier restaurant but not in a later one. The optional nodes are
// dereferenced without a test because a non-empty list in `r` means that its key was present.
void CheckIds(const RestaurantData& r, const LevelNode& n, LevelIds& ids) {
    auto stations = n.Optional("stations");
    // Stations and lines share one set of ids, so a line with the same id as a station is a
    // duplicate. This keeps `unlocks` unambiguous between the two.
    for (size_t i = 0; i < r.stations.size(); ++i)
        ids.Declare("station or line", r.stations[i].id, stations->Items()[i]);
    auto lines = n.Optional("lines");
    for (size_t i = 0; i < r.lines.size(); ++i)
        ids.Declare("station or line", r.lines[i].id, lines->Items()[i]);
    auto props = n.Optional("props");
    // Props with the default name "Prop" are not declared. Any number of them may exist, but none
    // can be the target of a reference.
    for (size_t i = 0; i < r.props.size(); ++i)
        if (r.props[i].name != "Prop") ids.Declare("prop", r.props[i].name, props->Items()[i]);
    auto spots = n.Optional("spots");
    for (size_t i = 0; i < r.spots.size(); ++i)
        ids.Declare("spot", r.spots[i].id, spots->Items()[i]);
    for (size_t i = 0; i < r.spots.size(); ++i) {
        LevelNode node = spots->Items()[i];
        const SpotData& s = r.spots[i];
        // The target may be of either sort, so both are tried with Has. Require would fail on the
        // first miss.
        if (!s.unlocks.empty() && !ids.Has("station or line", s.unlocks) &&
            !ids.Has("prop", s.unlocks))
            node["unlocks"].Fail("unknown station, line or prop \"" + s.unlocks + "\"");
        auto next = node.Optional("next");
        // Require keeps later code simple: CheckNextChains looks up each next id without testing
        // whether it exists.
        for (size_t k = 0; k < s.next.size(); ++k)
            ids.Require("spot", s.next[k], next->Items()[k]);
    }
}

// Reads all parts of the restaurant first and checks references at the end. `ids` is shared with
// the other restaurants, so ids have to be unique across the whole level.
RestaurantData ReadRestaurant(const LevelNode& n, LevelIds& ids) {
    n.OnlyKeys({"id", "origin", "floors", "walls", "props", "zones", "doors", "stations", "lines",
                "moneySpot", "trash", "upgradeCorner", "suitcase", "spots", "botSpawn",
                "phoneBooth", "partyChance", "outdoor"});
    RestaurantData r;
    r.id = n["id"].String();
    ids.Declare("restaurant", r.id, n);
    r.origin = n.Vec3("origin", glm::vec3(0.0f));
    r.floors = ReadList<FloorData>(n, "floors", ReadFloor);
    if (r.floors.empty()) n.Fail("a restaurant needs at least one floor");
    r.walls = ReadList<BoxData>(n, "walls", [](const LevelNode& w) {
        w.OnlyKeys({"center", "size", "color"});
        return ReadBox(w, glm::vec4(0.93f, 0.62f, 0.45f, 1.0f));
    });
    r.props = ReadList<PropData>(n, "props", ReadProp);
    r.zones = ReadList<ZoneData>(n, "zones", ReadZone);
    if (auto booth = n.Optional("phoneBooth")) r.phoneBooth = ReadPhoneBooth(*booth);
    r.partyChance = IntIn(n, "partyChance", 0, 0, 100);
    r.doors = ReadList<DoorData>(n, "doors", [](const LevelNode& d) {
        d.OnlyKeys({"position", "width", "openAngle"});
        DoorData door;
        door.position = d["position"].Vec3();
        door.width = PositiveNumber(d, "width", door.width, kMaxSize);
        door.openAngle = NumberIn(d, "openAngle", door.openAngle, -180.0, 180.0);
        return door;
    });
    r.stations = ReadList<StationData>(n, "stations", ReadStation);
    r.lines = ReadList<LineData>(n, "lines", ReadLine);
    if (auto m = n.Optional("moneySpot")) {
        m->OnlyKeys({"position", "columns", "rows", "layerHeight", "maxMoneyHolding"});
        MoneySpotData spot;
        spot.position = (*m)["position"].Vec3();
        spot.columns = IntIn(*m, "columns", spot.columns, 1, 50);
        spot.rows = IntIn(*m, "rows", spot.rows, 1, 200);
        // With 4 columns, 3 rows are refused and 4 are accepted. Since columns is at least 1, rows
        // ends up at least 1 as well.
        if (spot.rows < spot.columns) (*m)["rows"].Fail("a layer holds at least one column");
        // This form of Number takes a default but no limits, so the range is tested afterwards.
        // The negated condition would also refuse a NaN.
        spot.layerHeight = float(m->Number("layerHeight", spot.layerHeight));
        if (!(spot.layerHeight > 0 && spot.layerHeight <= 5))
            (*m)["layerHeight"].Fail("must be above 0 and at most 5");
        spot.maxMoneyHolding = IntIn(*m, "maxMoneyHolding", spot.maxMoneyHolding, 1, 10000);
        r.moneySpot = spot;
    }
    if (auto t = n.Optional("trash")) r.trash = t->Vec3();
    if (auto u = n.Optional("upgradeCorner")) r.upgradeCorner = u->Vec3();
    if (auto c = n.Optional("suitcase")) r.suitcase = c->Vec3();
    r.spots = ReadList<SpotData>(n, "spots", ReadSpot);
    r.botSpawn = n.Vec3("botSpawn", glm::vec3(0.0f));
    r.outdoor = n.Bool("outdoor", false);
    // The trash and the upgrade corner can be what a spot reveals.
    if (r.trash) ids.Declare("prop", r.id + "_trash", n["trash"]);
    // For a restaurant with id "r1" the names are "r1_trash" and "r1_upgradeCorner". Both have to
    // be declared before CheckIds runs, or a spot that unlocks one of them would be reported as
    // pointing nowhere.
    if (r.upgradeCorner) ids.Declare("prop", r.id + "_upgradeCorner", n["upgradeCorner"]);
    CheckIds(r, n, ids);
    return r;
}

EconomyRow ReadEconomyRow(const LevelNode& n) {
    n.OnlyKeys({"kind", "earning", "generationTime", "itemPrice", "generatorPrice", "workerPrice",
                "speedPrice", "speedGrowth", "passivePrice", "passiveGrowth"});
    EconomyRow e;
    e.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    e.earning = IntIn(n, "earning", e.earning, 0, kMaxEarning);
    (void)n["generationTime"];  // required: fails when absent
    // The fallback is not used here, since the line above has already failed if the field is
    // absent.
    e.generationTime = PositiveNumber(n, "generationTime", e.generationTime, kMaxSeconds);
    e.itemPrice = IntIn(n, "itemPrice", e.itemPrice, 0, kMaxPrice);
    e.generatorPrice = IntIn(n, "generatorPrice", e.generatorPrice, 0, kMaxPrice);
    e.workerPrice = IntIn(n, "workerPrice", e.workerPrice, 0, kMaxPrice);
    e.speedPrice = IntIn(n, "speedPrice", e.speedPrice, 0, kMaxPrice);
    e.speedGrowth = NumberIn(n, "speedGrowth", e.speedGrowth, 0.0, kMaxGrowth);
    e.passivePrice = IntIn(n, "passivePrice", e.passivePrice, 0, kMaxPrice);
    e.passiveGrowth = NumberIn(n, "passiveGrowth", e.passiveGrowth, 0.0, kMaxGrowth);
    return e;
}

// GameValueFields supplies the accepted names and the range of each, so a new game value needs an
// entry there and no change here.
double ReadGameValue(const std::string& key, const LevelNode& node) {
    const auto& known = GameValueFields();
    auto field = std::find_if(known.begin(), known.end(),
                              [&](const GameValueField& f) { return f.name == key; });
    if (field == known.end()) node.Fail("unknown game value \"" + key + "\"");
    double v = node.Number(field->min, field->max);
    // Tests the value and not how it is written: for a whole field 3.0 passes and 3.5 fails.
    if (field->whole && v != std::floor(v)) node.Fail("must be a whole number");
    return v;
}

// Compares each row with those before it, so the error lands on the later row and gives the path
// of the earlier one. `rows` must be the list read from `list`, in the same order.
void CheckEconomyKinds(const std::vector<EconomyRow>& rows, const LevelNode& list) {
    auto items = list.Items();
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (rows[k].kind == rows[i].kind)
                items[i]["kind"].Fail("a second row for \"" + std::string(NameOf(rows[i].kind)) +
                                      "\" (the first is " + items[k].path() + ")");
}

// A station or spot whose kind has no economy row would only fail once played.
void CheckKindsHaveRows(const LevelData& level, const LevelNode& root) {
    // A linear search is enough, as CheckEconomyKinds has already limited the economy to one row
    // per kind.
    auto hasRow = [&](PickupGameTyps kind) {
        return std::any_of(level.economy.begin(), level.economy.end(),
                           [&](const EconomyRow& e) { return e.kind == kind; });
    };
    auto restaurants = root["restaurants"].Items();
    for (size_t r = 0; r < level.restaurants.size(); ++r) {
        const RestaurantData& data = level.restaurants[r];
        for (size_t i = 0; i < data.stations.size(); ++i)
            if (!hasRow(data.stations[i].kind))
                restaurants[r]["stations"].Items()[i]["kind"].Fail(
                    "no economy row for \"" + std::string(NameOf(data.stations[i].kind)) + "\"");
        for (size_t i = 0; i < data.spots.size(); ++i) {
            LevelNode spot = restaurants[r]["spots"].Items()[i];
            // A spot without a kind in the file is passed over, since it only holds the default
            // value of the field.
            if (spot.Has("kind") && !hasRow(data.spots[i].kind))
                spot["kind"].Fail("no economy row for \"" +
                                  std::string(NameOf(data.spots[i].kind)) + "\"");
        }
    }
}

// Buying a spot switches on its `next` spots; a chain that comes back to itself is a mistake.
void CheckNextChains(const LevelData& level, const LevelNode& root) {
    // Points into `level` and keeps the matching node for errors, so `level` must not change while
    // the check runs.
    struct Spot {
        const SpotData* data;
        LevelNode node;
    };
    std::map<std::string, Spot> spots;
    auto restaurants = root["restaurants"].Items();
    for (size_t r = 0; r < level.restaurants.size(); ++r) {
        const RestaurantData& data = level.restaurants[r];
        for (size_t i = 0; i < data.spots.size(); ++i)
            spots.emplace(data.spots[i].id,
                          Spot{&data.spots[i], restaurants[r]["spots"].Items()[i]});
    }
    // Open means the spot is on the chain being followed, Done that all behind it has been
    // checked. Unseen has to stay first: marks[...] creates missing entries with the value zero,
    // which is this one.
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    // Depth-first walk along the next ids, where `path` holds the chain from the start to the
    // current spot. Meeting an Open spot means the chain has come back to itself. Meeting a Done
    // one is fine, so two spots may lead to the same next spot.
    std::function<void(const std::string&)> visit = [&](const std::string& id) {
        marks[id] = Mark::Open;
        path.push_back(id);
        const Spot& spot = spots.at(id);
        for (size_t k = 0; k < spot.data->next.size(); ++k) {
            const std::string& next = spot.data->next[k];
            if (marks[next] == Mark::Open) {
                std::string loop;
                // Starts at the repeated spot and leaves out what led up to it. For a -> b -> c ->
                // b the path is a, b, c and the message shows "b -> c -> b".
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    loop += *it + " -> ";
                spot.node["next"].Items()[k].Fail("the next chain loops: " + loop + next);
            }
            if (marks[next] == Mark::Unseen) visit(next);
        }
        path.pop_back();
        marks[id] = Mark::Done;
    };
    // Starts from each spot not yet reached, so a loop that nothing else leads to is found too.
    for (const auto& [id, spot] : spots)
        if (marks[id] == Mark::Unseen) visit(id);
}

PlayerData ReadPlayer(const LevelNode& n) {
    n.OnlyKeys(
        {"position", "movementSpeed", "pickUpShowTimerDefault", "defaultPickups", "transport"});
    PlayerData p;
    p.position = n["position"].Vec3();
    p.movementSpeed = PositiveNumber(n, "movementSpeed", p.movementSpeed, kMaxSpeed);
    p.pickUpShowTimerDefault =
        NumberIn(n, "pickUpShowTimerDefault", p.pickUpShowTimerDefault, 0.0, kMaxSeconds);
    p.defaultPickups = IntIn(n, "defaultPickups", p.defaultPickups, 1, kMaxCount);
    if (auto t = n.Optional("transport")) {
        // The member names are the transport modes themselves, so they are checked against the
        // enum instead of a list of known keys. Modes not mentioned get no entry here.
        for (auto& [name, node] : t->Members()) {
            auto method = EnumFromName<TransportationMethod>(name);
            if (!method) node.Fail("unknown transport mode \"" + name + "\"");
            node.OnlyKeys({"timer", "speedModifier"});
            TransportData d;
            d.timer = NumberIn(node, "timer", 0.0, 0.0, kMaxSeconds);
            d.speedModifier = PositiveNumber(node, "speedModifier", 1.0, kMaxGrowth);
            p.transport[*method] = d;
        }
    }
    return p;
}

// Each field is optional and keeps its ProgressData default, so a level can override a single
// value.
ProgressData ReadProgress(const LevelNode& n) {
    n.OnlyKeys({"orders_Start", "order_MultiplyFactor", "capacity_Increase", "starting_Satisfaction",
                "levelIncrease_SatisfactionMultiplier", "bonusScore",
                "levelIncrease_BonusScoreMultiplier"});
    ProgressData p;
    p.orders_Start = IntIn(n, "orders_Start", p.orders_Start, 1, kMaxCount);
    p.order_MultiplyFactor = IntIn(n, "order_MultiplyFactor", p.order_MultiplyFactor, 1, 100);
    p.capacity_Increase = IntIn(n, "capacity_Increase", p.capacity_Increase, 0, kMaxCount);
    p.starting_Satisfaction =
        IntIn(n, "starting_Satisfaction", p.starting_Satisfaction, 0, kMaxCount);
    p.levelIncrease_SatisfactionMultiplier =
        NumberIn(n, "levelIncrease_SatisfactionMultiplier", p.levelIncrease_SatisfactionMultiplier,
                 0.0, kMaxGrowth);
    p.bonusScore = IntIn(n, "bonusScore", p.bonusScore, 0, kMaxPrice);
    p.levelIncrease_BonusScoreMultiplier =
        NumberIn(n, "levelIncrease_BonusScoreMultiplier", p.levelIncrease_BonusScoreMultiplier,
                 0.0, kMaxGrowth);
    return p;
}

// ---- the world between the restaurants -----------------------------------------------------

glm::vec3 ReadDirection(const LevelNode& n) {
    glm::vec3 d = n.Vec3();
    // Height is dropped before the length is measured, so [0, 1, 0] is refused. [3, 5, 4] becomes
    // [3, 0, 4], of length 5, and is returned as [0.6, 0, 0.8].
    d.y = 0.0f;
    if (glm::length(d) < 1e-4f) n.Fail("must point somewhere along the ground");
    return glm::normalize(d);
}

// For zones whose role follows from where they stand in the file. The tag comes from the caller,
// and OnlyKeys refuses one written in the level.
ZoneData ReadTaggedZone(const LevelNode& n, const std::string& tag) {
    n.OnlyKeys({"center", "size"});
    ZoneData z;
    z.tag = tag;
    z.center = n["center"].Vec3();
    z.size = ReadSize(n["size"]);
    return z;
}

StairsData ReadStairs(const LevelNode& n) {
    n.OnlyKeys({"id", "bottom", "direction", "steps", "rise", "run", "width", "landing"});
    StairsData s;
    s.id = n["id"].String();
    s.bottom = n["bottom"].Vec3();
    if (n.Has("direction")) s.direction = ReadDirection(n["direction"]);
    // Together with the limit on rise, one flight climbs at most 200 * 0.3 = 60 metres.
    s.steps = IntIn(n, "steps", s.steps, 1, 200);
    // The avatar and the navigation mesh climb at most 0.3 m a step.
    s.rise = PositiveNumber(n, "rise", s.rise, 0.3);
    s.run = PositiveNumber(n, "run", s.run, 5.0);
    s.width = PositiveNumber(n, "width", s.width, kMaxSize);
    s.landing = PositiveNumber(n, "landing", s.landing, kMaxSize);
    return s;
}

FloorLinkData ReadFloorLink(const LevelNode& n, LevelIds& ids) {
    n.OnlyKeys({"restaurant", "parkedHeight", "entrance", "exit"});
    FloorLinkData f;
    f.restaurant = n["restaurant"].String();
    // Needs the restaurants to have been read already, which ReadLevel sees to by reading the
    // world after them.
    ids.Require("restaurant", f.restaurant, n["restaurant"]);
    f.parkedHeight = NumberIn(n, "parkedHeight", f.parkedHeight, -kMaxSize, kMaxSize);
    f.entrance = ReadTaggedZone(n["entrance"], "FloorEntrance");
    f.exit = ReadTaggedZone(n["exit"], "FloorExit");
    return f;
}

LockData ReadLock(const LevelNode& n) {
    n.OnlyKeys({"id", "levelToUnlock", "center", "size", "color", "help"});
    LockData l;
    l.id = n["id"].String();
    l.levelToUnlock = IntIn(n, "levelToUnlock", l.levelToUnlock, 0, 1000);
    // The box members stand directly in the lock object, not in one of their own, so the lock's
    // node is passed on.
    l.barrier = ReadBox(n, glm::vec4(0.86f, 0.24f, 0.2f, 1.0f));
    if (auto h = n.Optional("help")) l.help = h->Vec3();
    return l;
}

// Only looks ids up. The target can be a station or line of any restaurant, or a prop of a
// restaurant or of the world.
RevealData ReadReveal(const LevelNode& n, const LevelIds& ids) {
    n.OnlyKeys({"id", "target", "waitForAnimation", "waitForReset", "fence"});
    RevealData r;
    r.id = n["id"].Int(0, 1000);
    r.target = n["target"].String();
    if (!ids.Has("station or line", r.target) && !ids.Has("prop", r.target))
        n["target"].Fail("unknown station, line or prop \"" + r.target + "\"");
    r.waitForAnimation = NumberIn(n, "waitForAnimation", r.waitForAnimation, 0.0, 60.0);
    r.waitForReset = NumberIn(n, "waitForReset", r.waitForReset, 0.0, 60.0);
    r.fence = n.String("fence", "");
    // The fence is optional, so it is looked up only when one is named. Unlike the target, it has
    // to be a prop.
    if (!r.fence.empty()) ids.Require("prop", r.fence, n["fence"]);
    return r;
}

WandererData ReadWanderer(const LevelNode& n) {
    n.OnlyKeys({"kind", "position", "eating", "speed"});
    WandererData w;
    std::string kind = n["kind"].String();
    if (kind != "person" && kind != "dog") n["kind"].Fail("expected \"person\" or \"dog\"");
    w.dog = kind == "dog";
    w.position = n["position"].Vec3();
    w.eating = n.Bool("eating", false);
    if (w.eating && !w.dog) n["eating"].Fail("only dogs eat");
    w.speed = PositiveNumber(n, "speed", w.speed, kMaxSpeed);
    return w;
}

SkyDropData ReadSkyDrop(const LevelNode& n) {
    n.OnlyKeys({"start", "end", "stock", "trigger"});
    SkyDropData d;
    d.start = n["start"].Vec3();
    d.end = n["end"].Vec3();
    d.stock = IntIn(n, "stock", d.stock, 1, 60);
    d.trigger = ReadTaggedZone(n["trigger"], "SkyDrop");
    return d;
}

// The props have to be declared before the reveals are read, because a reveal may name one as its
// target or fence. They share their names with the restaurants' props, so a name used in both
// places is a duplicate.
WorldData ReadWorld(const LevelNode& n, LevelIds& ids) {
    n.OnlyKeys({"grounds", "props", "stairs", "floors", "locks", "reveals", "wanderers",
                "skyDrop"});
    WorldData w;
    w.grounds = ReadList<FloorData>(n, "grounds", ReadFloor);
    w.props = ReadList<PropData>(n, "props", ReadProp);
    if (auto props = n.Optional("props"))
        for (size_t i = 0; i < w.props.size(); ++i)
            if (w.props[i].name != "Prop") ids.Declare("prop", w.props[i].name, props->Items()[i]);
    w.stairs = ReadList<StairsData>(n, "stairs", ReadStairs);
    w.floors = ReadList<FloorLinkData>(n, "floors",
                                       [&](const LevelNode& f) { return ReadFloorLink(f, ids); });
    w.locks = ReadList<LockData>(n, "locks", ReadLock);
    w.reveals = ReadList<RevealData>(n, "reveals",
                                     [&](const LevelNode& r) { return ReadReveal(r, ids); });
    w.wanderers = ReadList<WandererData>(n, "wanderers", ReadWanderer);
    if (auto d = n.Optional("skyDrop")) w.skyDrop = ReadSkyDrop(*d);
    return w;
}

// The order of the steps matters: restaurants fill `ids`, the world refers to them, and the last
// two checks need the finished lists. The first failure leaves by exception, so a partly read
// level is not returned.
LevelData ReadLevel(const LevelNode& root) {
    root.OnlyKeys(
        {"name", "game", "progress", "economy", "player", "camera", "restaurants", "world"});
    LevelData level;
    level.file = root.file();
    level.name = root.String("name", "Snackyard");
    if (auto g = root.Optional("game")) {
        for (auto& [key, node] : g->Members())
            level.game.numbers[key] = ReadGameValue(key, node);
    }
    if (auto p = root.Optional("progress")) level.progress = ReadProgress(*p);
    level.economy = ReadList<EconomyRow>(root, "economy", ReadEconomyRow);
    // An absent list and an empty one look the same after ReadList and both end here, so
    // root["economy"] below is sure to exist.
    if (level.economy.empty()) root.Fail("missing field \"economy\" (one row per item kind)");
    CheckEconomyKinds(level.economy, root["economy"]);
    level.player = ReadPlayer(root["player"]);
    if (auto c = root.Optional("camera")) {
        c->OnlyKeys({"insideOffset", "outsideOffset", "fieldOfView"});
        level.camera.insideOffset = c->Vec3("insideOffset", level.camera.insideOffset);
        level.camera.outsideOffset = c->Vec3("outsideOffset", level.camera.outsideOffset);
        level.camera.fieldOfView =
            NumberIn(*c, "fieldOfView", level.camera.fieldOfView, 10.0, 120.0);
    }
    // One instance serves all restaurants and the world. A separate one for each would miss
    // duplicates between them and break the references from the world.
    LevelIds ids;
    for (const LevelNode& r : root["restaurants"].Items())
        level.restaurants.push_back(ReadRestaurant(r, ids));
    if (level.restaurants.empty()) root["restaurants"].Fail("at least one restaurant");
    if (auto w = root.Optional("world")) level.world = ReadWorld(*w, ids);
    CheckKindsHaveRows(level, root);
    CheckNextChains(level, root);
    return level;
}

}  // namespace

LevelParseResult ParseLevelString(const std::string& text, const std::string& fileName) {
    LevelParseResult out;
    try {
        // LevelNode holds plain pointers into the document, so this owner has to stay alive until
        // ReadLevel has copied everything out.
        std::shared_ptr<nlohmann::json> storage;
        LevelNode root = ParseLevelText(text, fileName, storage);
        out.level = ReadLevel(root);
    } catch (const LevelError& e) {
        // LevelError derives from std::runtime_error, so this handler must stay ahead of the
        // general one. The level is still empty here, because the throw came before the
        // assignment.
        out.error = e.what();
    } catch (const std::exception& e) {
        // Nothing else should throw, but no level may take the game down.
        out.level.reset();
        out.error = fileName + ": " + e.what();
    }
    return out;
}

// The path also serves as the file name in error messages. An empty file gives empty text, which
// is left for the JSON parser to refuse.
LevelParseResult ParseLevelFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseLevelString(ss.str(), path);
}

}  // namespace sy
