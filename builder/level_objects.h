#pragma once

// The objects a level holds (its items and its rooms' static meshes) as
// placed objects for the 3D view, and the same read from an items file for a
// project, so a headless render can show what a build would place.

#include "../editor/model/items_document.h"
#include "../editor/model/project.h"
#include "../level/level_image.h"
#include "camera_markers.h"
#include "object_scene.h"

#include <string>
#include <vector>

// The image's items and room statics. An item's type is drawn as the base
// level's model when it has one, else as its sprite. Rooms are 1-based. TR3
// keeps a colour in the intensity word, which the preview leaves aside.
std::vector<PlacedObject> PlacedObjectsOfLevel(const LevelImage& image, const BaseObjects& base);

// The objects of the items file at `path` for the project's rooms, in the
// form of the base level's version. False, with the reason in `error`, when
// the file is missing or no items file; `error` names the file. Entries for
// rooms the project lacks, or outside their room, are left out with a line
// each in `skipped`.
bool PlacedObjectsOfItemsFile(const Project& project, const std::string& path,
                              const BaseObjects& base, std::vector<PlacedObject>& objects,
                              std::string& error, std::vector<std::string>* skipped = nullptr,
                              std::vector<CameraMarker>* cameras = nullptr);

// The cameras of a level as its file holds them (x, y, z, room in the first
// 14 bytes of each record), none selected: what the headless render draws.
std::vector<CameraMarker> CameraMarkersOfLevel(const LevelImage& image);

// The items and room statics of the editor's items document, as the 3D view
// draws them. `selectedItem` and `selectedStatic` (room 0-based, index) mark
// the one the object panel has picked; -1 for none.
std::vector<PlacedObject> PlacedObjectsOfDocument(const ItemsDocument& document, const BaseObjects& base,
                                                  int selectedItem = -1, int selectedStaticRoom = -1,
                                                  int selectedStatic = -1);
