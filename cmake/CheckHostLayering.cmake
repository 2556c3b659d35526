# The host's declarations are the ground floor: they include nothing of the module (the message
# records' module string aside). The simulated host's parts stand in one order, the core first, and
# each includes none of a later part's headers. The simulated host includes no module
# implementation: of the module's headers it includes only the declarations both sides share,
# listed below, and those include only each other. Of the module's own layers, the SDK core and the
# foundation include nothing of the tools above them (a module's registration table, which names
# every tool, lives in module/).
# Run as: cmake -DQB_ROOT=<source root> -P CheckHostLayering.cmake
cmake_minimum_required(VERSION 3.25)

# The targets of a file's quoted includes ("sdk/TXString.h"), in order.
function(quoted_includes file out)
  file(STRINGS ${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(_targets "")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" _target "${_line}")
    list(APPEND _targets "${_target}")
  endforeach()
  set(${out} "${_targets}" PARENT_SCOPE)
endfunction()

# The "FILE: TARGET" lines of the files' (ARGN) quoted includes whose target matches `pattern` and
# is not among `allowed`.
function(includes_matching out pattern allowed)
  set(_found "")
  foreach(_f IN LISTS ARGN)
    quoted_includes(${_f} _targets)
    foreach(_target IN LISTS _targets)
      if(_target MATCHES "${pattern}" AND NOT _target IN_LIST allowed)
        list(APPEND _found "${_f}: ${_target}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# Stops the check with `problem` and the offending lines, when there are any.
function(fail_on bad problem)
  if(bad)
    list(JOIN bad "\n" _text)
    message(FATAL_ERROR "${problem}:\n${_text}")
  endif()
endfunction()

set(_module_pattern "^(sdk|foundation|tools|module|apps)/")

file(GLOB_RECURSE _headers ${QB_ROOT}/platform/korvane/include/*.h)
includes_matching(_bad "${_module_pattern}" "sdk/TXString.h" ${_headers})
list(LENGTH _headers _count)
if(_count EQUAL 0)
  message(FATAL_ERROR "no host headers found under ${QB_ROOT}/platform/korvane/include")
endif()
fail_on("${_bad}" "host declarations include module code")
message(STATUS "${_count} host headers include no module code")

set(_sim ${QB_ROOT}/platform/korvane/sim)
# The simulated host's parts stand in one order. A part includes headers of its own folder and of
# earlier parts only; it reaches a later part through a declaration of an earlier one that the later
# part defines, or through the list of parts (SimParts.cpp, beside the folders, which names them
# all). Headers are included by their name alone, so each name belongs to one part.
set(_part_order core files document drawing tools dialogs script)
file(GLOB _folder_files LIST_DIRECTORIES false ${_sim}/*/*.h ${_sim}/*/*.cpp ${_sim}/*/*.in)
set(_folders "")
foreach(_f IN LISTS _folder_files)
  get_filename_component(_dir ${_f} DIRECTORY)
  get_filename_component(_part ${_dir} NAME)
  list(APPEND _folders ${_part})
endforeach()
list(REMOVE_DUPLICATES _folders)
foreach(_part IN LISTS _folders)
  if(NOT _part IN_LIST _part_order)
    message(FATAL_ERROR "the simulated host's folder ${_part} has no place in the order of parts: ${_part_order}")
  endif()
endforeach()
set(_header_names "")
set(_bad "")
foreach(_part IN LISTS _part_order)
  file(GLOB _headers ${_sim}/${_part}/*.h)
  if(NOT _headers)
    message(FATAL_ERROR "no headers of the simulated host's part ${_part} under ${_sim}/${_part}")
  endif()
  foreach(_h IN LISTS _headers)
    get_filename_component(_name ${_h} NAME)
    if(_name IN_LIST _header_names)
      list(APPEND _bad "${_h}: ${_name} is the name of a header of another part")
    endif()
    list(APPEND _header_names ${_name})
    set(_owner_${_name} ${_part})
  endforeach()
endforeach()
set(_count 0)
list(LENGTH _part_order _parts)
foreach(_part IN LISTS _part_order)
  list(FIND _part_order ${_part} _rank)
  file(GLOB _files ${_sim}/${_part}/*.h ${_sim}/${_part}/*.cpp ${_sim}/${_part}/*.in)
  foreach(_f IN LISTS _files)
    math(EXPR _count "${_count} + 1")
    file(STRINGS ${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" _target "${_line}")
      get_filename_component(_name "${_target}" NAME)
      if(DEFINED _owner_${_name})
        list(FIND _part_order ${_owner_${_name}} _target_rank)
        if(_target_rank GREATER _rank)
          list(APPEND _bad "${_f}: ${_target} (${_part} includes the later part ${_owner_${_name}})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n" _text)
  message(FATAL_ERROR "the simulated host's parts include a later part (order: ${_part_order}):\n${_text}")
endif()
message(STATUS "${_count} files of ${_parts} simulated host parts include only their own and earlier parts")

# What crosses between module and host: the string and array types the host reads and fills by
# address, the wrapper rows from which both sides take the C types of every selector, the
# component-model table and callback record, the records and codes of host requests, and the
# tagged value the script engine answers stored values in.
set(_shared_declarations
  sdk/HXCall.h sdk/HXClassAttributes.h sdk/HXColorsClassesLayers.h sdk/HXDialogs.h
  sdk/HXListBrowser.h sdk/HXMemory.h sdk/HXModeBarTools.h sdk/HXObjectIdentity.h sdk/HXObjectOperations.h
  sdk/HXTextBlocks.h sdk/HXTraversal.h sdk/HXValueBlock.h sdk/HXVertices.h sdk/HXWallsWorksheets.h
  sdk/HostCallback.h sdk/HostTextCompare.h sdk/HostTextConversion.h sdk/IKVUnknown.h sdk/KCOM.h
  sdk/KVIID.h sdk/KVVariant.h sdk/PascalString.h sdk/TXGenericArray.h sdk/TXString.h sdk/TXStringArray.h)
file(GLOB_RECURSE _sim_files ${_sim}/*.h ${_sim}/*.cpp ${_sim}/*.in)
set(_shared_files "")
foreach(_h IN LISTS _shared_declarations)
  if(NOT EXISTS ${QB_ROOT}/${_h})
    message(FATAL_ERROR "the list of shared declarations names ${_h}, which does not exist")
  endif()
  list(APPEND _shared_files ${QB_ROOT}/${_h})
endforeach()
includes_matching(_bad "${_module_pattern}" "${_shared_declarations}" ${_sim_files} ${_shared_files})
fail_on("${_bad}" "the simulated host includes module code beyond the shared declarations")
list(LENGTH _sim_files _count)
message(STATUS "${_count} simulated host files include only shared declarations of the module")

# The module's lower layers never reach up into the tools, nor into what is built on them.
foreach(_layer sdk foundation)
  file(GLOB_RECURSE _layer_files ${QB_ROOT}/${_layer}/*.h ${QB_ROOT}/${_layer}/*.cpp ${QB_ROOT}/${_layer}/*.in)
  if(NOT _layer_files)
    message(FATAL_ERROR "no files found under ${QB_ROOT}/${_layer}")
  endif()
  includes_matching(_bad "^(tools|module|apps)/" "" ${_layer_files})
  fail_on("${_bad}" "${_layer}/ includes the layers above it")
  list(LENGTH _layer_files _count)
  message(STATUS "${_count} files of ${_layer}/ include nothing of tools/, module/ or apps/")
endforeach()
