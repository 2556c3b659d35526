// Layout files of the simulated host: XML read with libxml2 without network access, entity
// substitution or DTD loading (a document with a DTD is refused), checked in full and then built
// into a dialog of the dialog engine with the same calls the module's selectors make. The schema
// DialogLayout.rng beside this file describes the form:
//
//   <layout title="T" default="OK" cancel="Cancel" help="false" resizeWidth="false" resizeHeight="false">
//     <item kind="editText" id="4" text="" width="200" height="1"/>
//     <item kind="groupBox" id="5" text="Group" below="4" indent="0" spacing="0">
//       <item kind="checkBox" id="6" text="On"/>             <!-- the group's first item -->
//     </item>
//     <help id="4">Help text</help>
//     <edge id="4" left="true" right="true" top="false" bottom="false"/>
//   </layout>
//
// Texts are UTF-8 and reach the selectors in strings tagged UTF-8. A width or height is 0 (not
// given) to kMaxItemSide (2000): characters or lines for text items, pixels for custom controls.
// Items stand in creation order. A group's or pane's first child is its first item; a tab or
// swap control's children are its panes; every other item is placed with below=ID or rightOf=ID
// (an earlier item), the first top-level item becomes the layout's first item.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace KorvaneSim {

inline constexpr int kMaxLayoutNesting = 32;

// Builds a dialog from layout XML; its id, or 0 with "source:line: message" logged in the dialog
// engine's messages.
int32_t LoadDialogLayout(std::string_view xml, const std::string& source);
// The same for a file on disk.
int32_t LoadDialogLayoutFile(const std::filesystem::path& file);
// Slot 1659: the file a resource path names (SimResources), built as a layout; a ".dv" file not in
// the layout form is a layout script, run by the host's script engine (SimDravel) with the path's
// top folder first for its strings, and the last dialog it made is the answer.
int32_t CreateLayoutFromResourcePath(const char* path);
// Runs a layout script with the top folder `resourceFolder` first for its strings: the last dialog
// the run made, or 0. Served by the host's script engine (script, SimDravel.cpp), declared here so
// that the layouts include none of its headers.
int32_t RunLayoutScript(std::string_view text, const std::string& source, const std::string& resourceFolder);

// The item kinds a layout may name (the creation calls, plus kinds only layouts make).
bool IsLayoutItemKind(std::string_view kind);

}  // namespace KorvaneSim
