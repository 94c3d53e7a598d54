// The families of symbols, one file each, that registerAll puts in the library.
#pragma once

#include <memory>
#include <vector>

namespace runtime {
class Library;
struct ClipDef;
class Drawing;
}  // namespace runtime

namespace rolvanes::art {

void registerSounds(runtime::Library& library);
void registerTank(runtime::Library& library);         // TankArt.cpp
void registerProps(runtime::Library& library);        // PropArt.cpp
void registerScene(runtime::Library& library);        // SceneArt.cpp: GameScene, Loading
void registerBackground(runtime::Library& library);   // BackgroundArt.cpp
void registerScreens(runtime::Library& library);      // ScreenArt.cpp
void registerStateBar(runtime::Library& library);     // StateBarArt.cpp
void registerLevelSelect(runtime::Library& library);  // LevelSelectArt.cpp
void registerBranding(runtime::Library& library);     // BrandingArt.cpp
void registerDecorations(runtime::Library& library);  // DecorationArt.cpp
void registerScenery(runtime::Library& library);      // PassArt.cpp: Pass0 to Pass11
// The scenery symbols, made on first use and shared (PassArt.cpp).
const std::vector<std::shared_ptr<const runtime::ClipDef>>& sceneryDefs();
// A level's ground drawn whole, not cut into pieces, from scene x 0 with its origin at scene
// y 480: what the pieces laid end to end must look like.
std::shared_ptr<const runtime::Drawing> wholeGround(int level);

}  // namespace rolvanes::art
