// The words of every message the reference tool's checks post (CDVExport::AddMessage adds the
// "ERROR (Name) -- " or "WARNING (Name) -- " before them). They stand as the host's tools have
// always written them, misspellings included, since people search the message lists for them.
#pragma once

namespace DVFR::Data {

inline constexpr char kMsgEmptyCategory[] = "Empty category: %s - %s";
inline constexpr char kMsgIllegalReturnValueOf[] = "Illegal return value ";
inline constexpr char kMsgIllegalModeType[] = "Illegal modeType Parameter = %d";
inline constexpr char kMsgIllegalReturnValue[] = "Illegal return value";
inline constexpr char kMsgNameTooLong[] = "Function name too long. DV functions should be max 20 character long";
inline constexpr char kMsgIllegalImplementedAs[] = "Illegal 'Implemented as': %d ";
inline constexpr char kMsgNoID[] = "Function or Procedure has no ID";
inline constexpr char kMsgIllegalImplementationDetails[] = "Illegal implementation details: ";
inline constexpr char kMsgShortDescTooLong[] =
    "Short description too long by %d characters. Needs to be up to 255 characters.";
inline constexpr char kMsgShortDescHasCR[] = "OnLine description contains CR.";
inline constexpr char kMsgShortDescEmpty[] = "OnLine description empty. ";
inline constexpr char kMsgNotImplemented[] = "Funciton not implemented";
inline constexpr char kMsgFlaggedForRemoval[] = "Flagged for Removal";
inline constexpr char kMsgUnsupportedParameter[] = "Unsupported Parameter type";
inline constexpr char kMsgDialogFunction[] = "Dialog function";
inline constexpr char kMsgSpecialFunction[] = "Special Function";
inline constexpr char kMsgCriteriaFunction[] = "Criteria Function";
inline constexpr char kMsgBadFigureName[] = "Illegal Doc Link [[fig:]] - Bad image name specified.";
inline constexpr char kMsgFigureNotFound[] = "Illegal Doc Link [[fig:]] - could not find file \"%s\"";
inline constexpr char kMsgBadNoteTag[] = "Illegal Doc Link [[note:]] - Bad image name specified.";
inline constexpr char kMsgNoteNotFound[] = "Illegal Doc Link [[name:]] - could not find note \"%s\"";

// Names of procedures and functions may have at most this many characters, unless exempted.
constexpr size_t kMaxScriptNameLength = 20;

}  // namespace DVFR::Data
