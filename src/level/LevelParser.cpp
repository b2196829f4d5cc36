#include "level/LevelParser.h"

#include <fstream>
#include <sstream>

#include "level/GameValueFields.h"
#include "level/LevelNode.h"

namespace sy {
namespace {

template <class E>
E ReadEnum(const LevelNode& n) {
    std::string text = n.String();
    std::optional<E> v = EnumFromName<E>(text);
    if (!v) n.Fail("unknown name \"" + text + "\"");
    return *v;
}

glm::vec3 ReadSize(const LevelNode& n) {
    glm::vec3 s = n.Vec3();
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) n.Fail("sizes must be above 0");
    return s;
}

int PositiveInt(const LevelNode& parent, const std::string& key, int fallback, int min = 1) {
    auto n = parent.Optional(key);
    if (!n) return fallback;
    int v = n->Int();
    if (v < min) n->Fail("must be at least " + std::to_string(min));
    return v;
}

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
    if (p.shape != "box" && p.shape != "cylinder" && p.shape != "sphere")
        n["shape"].Fail("expected \"box\", \"cylinder\" or \"sphere\"");
    p.solid = n.Bool("solid", true);
    return p;
}

ZoneData ReadZone(const LevelNode& n) {
    n.OnlyKeys({"tag", "center", "size"});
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
    return z;
}

StationData ReadStation(const LevelNode& n) {
    n.OnlyKeys({"id", "kind", "position", "facing", "slots", "moneyGenerator", "passive",
                "pileOfMoney", "pileStock"});
    StationData s;
    s.id = n["id"].String();
    s.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    s.position = n["position"].Vec3();
    s.facing = float(n.Number("facing", 0.0));
    s.passive = n.Bool("passive", false);
    s.slots = PositiveInt(n, "slots", s.passive ? 60 : 8);
    if (s.passive && s.slots < 60) n["slots"].Fail("a passive generator needs at least 60 slots");
    s.moneyGenerator = n.Bool("moneyGenerator", false);
    s.pileOfMoney = n.Bool("pileOfMoney", false);
    s.pileStock = PositiveInt(n, "pileStock", 0, 0);
    if (s.pileStock > s.slots) n["pileStock"].Fail("more stock than slots");
    return s;
}

LineData ReadLine(const LevelNode& n) {
    n.OnlyKeys({"id", "counter", "towards", "spacing", "places", "spawn", "exit", "deliverZone",
                "queTimer", "minimumOrder", "maximumOrder", "premiumLane"});
    LineData l;
    l.id = n["id"].String();
    l.counter = n["counter"].Vec3();
    l.towards = n.Vec3("towards", l.towards);
    if (glm::length(l.towards) < 1e-4f) n["towards"].Fail("must not be zero");
    l.towards = glm::normalize(l.towards);
    l.spacing = float(n.Number("spacing", l.spacing));
    l.places = PositiveInt(n, "places", l.places);
    l.spawn = n["spawn"].Vec3();
    l.exit = n["exit"].Vec3();
    LevelNode zone = n["deliverZone"];
    zone.OnlyKeys({"center", "size"});
    l.deliverZoneCenter = zone["center"].Vec3();
    l.deliverZoneSize = ReadSize(zone["size"]);
    l.queTimer = float(n.Number("queTimer", l.queTimer));
    if (l.queTimer < 0) n["queTimer"].Fail("must not be negative");
    l.minimumOrder = PositiveInt(n, "minimumOrder", l.minimumOrder);
    l.maximumOrder = PositiveInt(n, "maximumOrder", l.maximumOrder);
    if (l.maximumOrder < l.minimumOrder) n["maximumOrder"].Fail("below minimumOrder");
    l.premiumLane = n.Bool("premiumLane", false);
    return l;
}

SpotData ReadSpot(const LevelNode& n) {
    n.OnlyKeys({"id", "type", "kind", "position", "price", "unlocks", "next", "startsActive",
                "adLocked", "happiness"});
    SpotData s;
    s.id = n["id"].String();
    s.type = ReadEnum<LockerType>(n["type"]);
    if (n.Has("kind")) s.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    s.position = n["position"].Vec3();
    if (auto price = n.Optional("price")) {
        s.price = price->Int();
        if (*s.price < 0) price->Fail("must not be negative");
    }
    s.unlocks = n.String("unlocks", "");
    if (auto next = n.Optional("next"))
        for (const LevelNode& id : next->Items())
            s.next.push_back(id.String());
    s.startsActive = n.Bool("startsActive", false);
    s.adLocked = n.Bool("adLocked", false);
    if (auto h = n.Optional("happiness")) {
        h->OnlyKeys({"satisfaction", "population"});
        s.happiness.satisfaction = h->Int("satisfaction", 0);
        s.happiness.population = h->Int("population", 0);
    }
    return s;
}

template <class T, class F>
std::vector<T> ReadList(const LevelNode& parent, const std::string& key, F read) {
    std::vector<T> out;
    if (auto list = parent.Optional(key))
        for (const LevelNode& item : list->Items())
            out.push_back(read(item));
    return out;
}

void CheckIds(const RestaurantData& r, const LevelNode& n, LevelIds& ids) {
    auto stations = n.Optional("stations");
    for (size_t i = 0; i < r.stations.size(); ++i)
        ids.Declare("station or line", r.stations[i].id, stations->Items()[i]);
    auto lines = n.Optional("lines");
    for (size_t i = 0; i < r.lines.size(); ++i)
        ids.Declare("station or line", r.lines[i].id, lines->Items()[i]);
    auto props = n.Optional("props");
    for (size_t i = 0; i < r.props.size(); ++i)
        if (r.props[i].name != "Prop") ids.Declare("prop", r.props[i].name, props->Items()[i]);
    auto spots = n.Optional("spots");
    for (size_t i = 0; i < r.spots.size(); ++i)
        ids.Declare("spot", r.spots[i].id, spots->Items()[i]);
    for (size_t i = 0; i < r.spots.size(); ++i) {
        LevelNode node = spots->Items()[i];
        const SpotData& s = r.spots[i];
        if (!s.unlocks.empty() && !ids.Has("station or line", s.unlocks) &&
            !ids.Has("prop", s.unlocks))
            node["unlocks"].Fail("unknown station, line or prop \"" + s.unlocks + "\"");
        auto next = node.Optional("next");
        for (size_t k = 0; k < s.next.size(); ++k)
            ids.Require("spot", s.next[k], next->Items()[k]);
    }
}

RestaurantData ReadRestaurant(const LevelNode& n, LevelIds& ids) {
    n.OnlyKeys({"id", "origin", "floors", "walls", "props", "zones", "doors", "stations", "lines",
                "moneySpot", "trash", "upgradeCorner", "spots", "botSpawn"});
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
    r.doors = ReadList<DoorData>(n, "doors", [](const LevelNode& d) {
        d.OnlyKeys({"position", "width", "openAngle"});
        DoorData door;
        door.position = d["position"].Vec3();
        door.width = float(d.Number("width", door.width));
        if (door.width <= 0) d["width"].Fail("must be above 0");
        door.openAngle = float(d.Number("openAngle", door.openAngle));
        return door;
    });
    r.stations = ReadList<StationData>(n, "stations", ReadStation);
    r.lines = ReadList<LineData>(n, "lines", ReadLine);
    if (auto m = n.Optional("moneySpot")) {
        m->OnlyKeys({"position", "columns", "rows", "maxMoneyHolding"});
        MoneySpotData spot;
        spot.position = (*m)["position"].Vec3();
        spot.columns = PositiveInt(*m, "columns", spot.columns);
        spot.rows = PositiveInt(*m, "rows", spot.rows);
        spot.maxMoneyHolding = PositiveInt(*m, "maxMoneyHolding", spot.maxMoneyHolding);
        r.moneySpot = spot;
    }
    if (auto t = n.Optional("trash")) r.trash = t->Vec3();
    if (auto u = n.Optional("upgradeCorner")) r.upgradeCorner = u->Vec3();
    r.spots = ReadList<SpotData>(n, "spots", ReadSpot);
    r.botSpawn = n.Vec3("botSpawn", glm::vec3(0.0f));
    CheckIds(r, n, ids);
    return r;
}

EconomyRow ReadEconomyRow(const LevelNode& n) {
    n.OnlyKeys({"kind", "earning", "generationTime", "itemPrice", "generatorPrice", "workerPrice",
                "speedPrice", "speedGrowth", "passivePrice", "passiveGrowth"});
    EconomyRow e;
    e.kind = ReadEnum<PickupGameTyps>(n["kind"]);
    e.earning = PositiveInt(n, "earning", e.earning, 0);
    e.generationTime = float(n["generationTime"].Number());
    if (e.generationTime <= 0) n["generationTime"].Fail("must be above 0");
    e.itemPrice = PositiveInt(n, "itemPrice", e.itemPrice, 0);
    e.generatorPrice = PositiveInt(n, "generatorPrice", e.generatorPrice, 0);
    e.workerPrice = PositiveInt(n, "workerPrice", e.workerPrice, 0);
    e.speedPrice = PositiveInt(n, "speedPrice", e.speedPrice, 0);
    e.speedGrowth = float(n.Number("speedGrowth", e.speedGrowth));
    e.passivePrice = PositiveInt(n, "passivePrice", e.passivePrice, 0);
    e.passiveGrowth = float(n.Number("passiveGrowth", e.passiveGrowth));
    return e;
}

PlayerData ReadPlayer(const LevelNode& n) {
    n.OnlyKeys(
        {"position", "movementSpeed", "pickUpShowTimerDefault", "defaultPickups", "transport"});
    PlayerData p;
    p.position = n["position"].Vec3();
    p.movementSpeed = float(n.Number("movementSpeed", p.movementSpeed));
    if (p.movementSpeed <= 0) n["movementSpeed"].Fail("must be above 0");
    p.pickUpShowTimerDefault = float(n.Number("pickUpShowTimerDefault", p.pickUpShowTimerDefault));
    p.defaultPickups = PositiveInt(n, "defaultPickups", p.defaultPickups);
    if (auto t = n.Optional("transport")) {
        for (auto& [name, node] : t->Members()) {
            auto method = EnumFromName<TransportationMethod>(name);
            if (!method) node.Fail("unknown transport mode \"" + name + "\"");
            node.OnlyKeys({"timer", "speedModifier"});
            TransportData d;
            d.timer = float(node.Number("timer", 0.0));
            d.speedModifier = float(node.Number("speedModifier", 1.0));
            p.transport[*method] = d;
        }
    }
    return p;
}

ProgressData ReadProgress(const LevelNode& n) {
    n.OnlyKeys({"orders_Start", "order_MultiplyFactor", "capacity_Increase", "starting_Satisfaction",
                "levelIncrease_SatisfactionMultiplier", "bonusScore",
                "levelIncrease_BonusScoreMultiplier"});
    ProgressData p;
    p.orders_Start = PositiveInt(n, "orders_Start", p.orders_Start);
    p.order_MultiplyFactor = PositiveInt(n, "order_MultiplyFactor", p.order_MultiplyFactor);
    p.capacity_Increase = PositiveInt(n, "capacity_Increase", p.capacity_Increase, 0);
    p.starting_Satisfaction = PositiveInt(n, "starting_Satisfaction", p.starting_Satisfaction, 0);
    p.bonusScore = PositiveInt(n, "bonusScore", p.bonusScore, 0);
    auto multiplier = [&n](const char* key, float fallback) {
        auto m = n.Optional(key);
        if (!m) return fallback;
        double v = m->Number();
        if (v < 0) m->Fail("must not be negative");
        return float(v);
    };
    p.levelIncrease_SatisfactionMultiplier =
        multiplier("levelIncrease_SatisfactionMultiplier", p.levelIncrease_SatisfactionMultiplier);
    p.levelIncrease_BonusScoreMultiplier =
        multiplier("levelIncrease_BonusScoreMultiplier", p.levelIncrease_BonusScoreMultiplier);
    return p;
}

LevelData ReadLevel(const LevelNode& root) {
    root.OnlyKeys({"name", "game", "progress", "economy", "player", "camera", "restaurants"});
    LevelData level;
    level.file = root.file();
    level.name = root.String("name", "Snackyard");
    if (auto g = root.Optional("game")) {
        for (auto& [key, node] : g->Members()) {
            const auto& known = GameValueFields();
            if (std::none_of(known.begin(), known.end(),
                             [&](const GameValueField& f) { return f.name == key; }))
                node.Fail("unknown game value \"" + key + "\"");
            level.game.numbers[key] = node.Number();
        }
    }
    if (auto p = root.Optional("progress")) level.progress = ReadProgress(*p);
    level.economy = ReadList<EconomyRow>(root, "economy", ReadEconomyRow);
    if (level.economy.empty()) root.Fail("missing field \"economy\" (one row per item kind)");
    level.player = ReadPlayer(root["player"]);
    if (auto c = root.Optional("camera")) {
        c->OnlyKeys({"insideOffset", "outsideOffset", "fieldOfView"});
        level.camera.insideOffset = c->Vec3("insideOffset", level.camera.insideOffset);
        level.camera.outsideOffset = c->Vec3("outsideOffset", level.camera.outsideOffset);
        level.camera.fieldOfView = float(c->Number("fieldOfView", level.camera.fieldOfView));
    }
    LevelIds ids;
    for (const LevelNode& r : root["restaurants"].Items())
        level.restaurants.push_back(ReadRestaurant(r, ids));
    if (level.restaurants.empty()) root["restaurants"].Fail("at least one restaurant");
    return level;
}

}  // namespace

LevelParseResult ParseLevelString(const std::string& text, const std::string& fileName) {
    LevelParseResult out;
    try {
        std::shared_ptr<nlohmann::json> storage;
        LevelNode root = ParseLevelText(text, fileName, storage);
        out.level = ReadLevel(root);
    } catch (const LevelError& e) {
        out.error = e.what();
    }
    return out;
}

LevelParseResult ParseLevelFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseLevelString(ss.str(), path);
}

}  // namespace sy
