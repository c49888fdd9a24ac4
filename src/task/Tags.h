#pragma once
// The game's tag vocabulary: every tag that game code tests or sets, by the name scenes give it.
// data/tags.json lists the same names for `furrow check` (a test keeps the two in step), so a tag
// misspelt in a scene or in a tag-holding field is reported instead of silently never matching.

#include "platform/core/GameObject.h"

#include <array>
#include <string_view>

namespace furrow::tags {

inline constexpr std::string_view Untagged = kUntagged;
inline constexpr std::string_view MainCamera = kMainCameraTag;

// The player and the level manager.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PlayerBody = "PlayerBody";
inline constexpr std::string_view GameManager = "GameManager";

// Relayed contacts.
inline constexpr std::string_view PickMe = "PickMe";
inline constexpr std::string_view PlaceHere = "PlaceHere";
inline constexpr std::string_view Parking = "Parking";
inline constexpr std::string_view ABC = "ABC";
inline constexpr std::string_view Floor = "Floor";
inline constexpr std::string_view Orange = "Orange";
inline constexpr std::string_view OrangeJuice = "OrangeJuice";
inline constexpr std::string_view Loader = "Loader";
inline constexpr std::string_view TreeHighligh = "TreeHighligh";
inline constexpr std::string_view LightString = "LightString";
inline constexpr std::string_view LightPoles = "LightPoles";
inline constexpr std::string_view Snow = "Snow";
inline constexpr std::string_view Gravel = "Gravel";
inline constexpr std::string_view RouletteNum = "RouletteNum";
inline constexpr std::string_view XYZ = "XYZ";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view Belt = "Belt";

// Vehicles, cranes and the walking worker.
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view PlacingBody = "PlacingBody";
inline constexpr std::string_view DropHere = "DropHere";
inline constexpr std::string_view Park_1 = "Park_1";
inline constexpr std::string_view VehCam = "VehCam";
inline constexpr std::string_view Watering = "Watering";
/// Set on a watered object so that it counts once; nothing tests it.
inline constexpr std::string_view Un = "Un";

// Work stations.
inline constexpr std::string_view LoadMe = "LoadMe";
inline constexpr std::string_view Oil = "Oil";
inline constexpr std::string_view Brick = "Brick";
inline constexpr std::string_view Cement = "Cement";
inline constexpr std::string_view Plate = "Plate";
inline constexpr std::string_view BurgerBase = "BurgerBase";
inline constexpr std::string_view BunTop = "BunTop";
inline constexpr std::string_view Cheese = "Cheese";
inline constexpr std::string_view Coke = "Coke";
inline constexpr std::string_view Fries = "Fries";
inline constexpr std::string_view Onion = "Onion";
inline constexpr std::string_view Pettis = "Pettis";
inline constexpr std::string_view PettisFry = "PettisFry";
inline constexpr std::string_view Salad = "Salad";
inline constexpr std::string_view Tomato = "Tomato";

/// Every fixed tag above. The drag-and-drop parts are tagged "S1", "S2", ... ("S" and the part
/// number from 1); those numbered tags are not in this list.
inline constexpr std::array kAll{
    Untagged, MainCamera, Player,      GameManager, PlayerBody, PickMe,       PlaceHere,   Parking,
    ABC,      Floor,      Orange,      OrangeJuice, Loader,     TreeHighligh, LightString, LightPoles,
    Snow,     Gravel,     RouletteNum, XYZ,         Fire,       Belt,         Wall,        PlacingBody,
    DropHere, Park_1,     VehCam,      Watering,    Un,         LoadMe,       Oil,         Brick,
    Cement,   Plate,      BurgerBase,  BunTop,      Cheese,     Coke,         Fries,       Onion,
    Pettis,   PettisFry,  Salad,       Tomato,
};

/// "Player" or "PlayerBody": the object the player drives or walks, or a body collider of it.
[[nodiscard]] inline bool isPlayer(const GameObject& object) noexcept {
    return object.CompareTag(Player) || object.CompareTag(PlayerBody);
}

} // namespace furrow::tags
