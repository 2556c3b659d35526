// The static definition of the "RavidiDorodurControl" plug-in object: its definition record, its
// 52 parameters (universal name, localized name, defaults, field style, choice list) and its ten
// choice lists. The extension hands the three tables to the parametric base, which gives them to
// the host; everything else in the builder asks the object for its values by parameter name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/plugin_support/KVExtensionParametric.h"

namespace RavidiDorodur {

// String lists of the object's localized names: the object, its parameters, its choices.
inline constexpr int16_t kControlObjectNameList = 13000;
inline constexpr int16_t kControlParamNameList = 13001;
inline constexpr int16_t kControlChoiceNameList = 13002;

// Host field styles the object's parameters use.
inline constexpr int32_t kFieldLongInt = 1;
inline constexpr int32_t kFieldBoolean = 2;
inline constexpr int32_t kFieldReal = 3;
inline constexpr int32_t kFieldText = 4;
inline constexpr int32_t kFieldCoordDisp = 7;
inline constexpr int32_t kFieldPopUp = 8;
inline constexpr int32_t kFieldCoordLocX = 10;
inline constexpr int32_t kFieldCoordLocY = 11;

// Choice list ids.
inline constexpr int16_t kChoicesControlType = 0x80;
inline constexpr int16_t kChoicesAlignEdge = 0x81;
inline constexpr int16_t kChoicesAlignMode = 0x82;
inline constexpr int16_t kChoicesBinding = 0x83;
inline constexpr int16_t kChoicesRealEditType = 0x84;
inline constexpr int16_t kChoicesRenderMode = 0x85;
inline constexpr int16_t kChoicesViewMode = 0x86;
inline constexpr int16_t kChoicesStaticStyleType = 0x87;
inline constexpr int16_t kChoicesTextStyle = 0x88;
inline constexpr int16_t kChoicesPopupResourceType = 0x89;

inline constexpr size_t kControlParamCount = 52;
inline constexpr size_t kControlChoiceCount = 131;

// The tables: the parameter table ends with an all-zero row (its 53rd), the choice table with one
// whose list id is 0 (its 132nd).
const KVFC::PluginSupport::SParametricDefinitionByID& GetControlObjectDefinition();
const KVFC::PluginSupport::SParamDefinitionByID* GetControlObjectParams();
const KVFC::PluginSupport::SParamChoiceByID* GetControlObjectChoices();

}  // namespace RavidiDorodur
