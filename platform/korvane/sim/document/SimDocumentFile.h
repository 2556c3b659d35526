// The host's document file (".kvx"): the document's node tree as XML, read with the host's XML
// settings (no network, no entity, no DTD) and written through the host's one file layer.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <kvx version="1">
//     <node type="32" class="None" size="136">          the drawing header
//       <aux>                                            its auxiliary list, in order
//         <node type="94" name="None" class="None" size="136"/>
//         <node type="47" name="Door" size="136"><field name="Width" type="3" default="1"/></node>
//       </aux>
//       <members>                                        its member list, in order
//         <node type="31" name="Layer-1" class="None" size="136">
//           <members>
//             <node type="5" size="200" closed="true"><vertex x="0" y="0"/>...</node>
//           </members>
//         </node>
//       </members>
//     </node>
//   </kvx>
//
// A node: "type" (the host type), then as they apply "name" (at most 63 bytes in the ANSI code
// page), "class" (a class's name), "format" (a record's format), "definition" (a symbol's
// definition), "tag" and "code" (a user data node's two four-character codes, eight hexadecimal
// digits), "size" (the node's byte size, 1 to 16 MiB; a user data node's is 76 and its data),
// "selected", "locked", "hidden", "uuid", "planar", "closed", "box" ("top left bottom right"),
// "matrix" (a plug-in object's: a00 a01 a02 a10 a11 a12 a20 a21 a22 xOff yOff zOff; identity when
// left out), "parametric" and "formatHidden" (formats), "data" (a user data node's bytes after the
// host's 76, hexadecimal). A plug-in object's parameters are the record of a parametric format
// first on its auxiliary list. Inside a node: "vertex" elements (x, y, kind, radius, hidden; 3D polygons x, y,
// z), a format's "field" elements (name, type, default), a record's "value" elements (one a field,
// the value's text; values and defaults are the host's own UTF-8, whatever the code page), then
// "aux" and "members". Nodes nest at most 100 deep. The writer writes
// exactly this form, attributes in this order, so a file it wrote reads and writes back byte for
// byte; the first layer is the active one, the header's class the default.
// A polygon holds at most 32,767 vertices, as many as the host's count can say.
// The sizes of a file's nodes add up to 64 MiB at most.
#pragma once

#include <string>

namespace KorvaneSim {

// Replaces the document with the one the bytes describe. False, with "line N: message" in
// `error` and a fresh document, when they are no document file.
bool ReadDocumentFile(const std::string& bytes, std::string* error);
bool OpenDocumentFile(const std::string& path, std::string* error);
// The document in the file's form; false, with the reason, when it holds what the file cannot
// (a text with a control character, U+FFFE or U+FFFF, a node deeper than the file allows).
bool WriteDocumentFile(std::string& bytes, std::string* error);
bool SaveDocumentFile(const std::string& path, std::string* error);

// A document file opened over the user's document: it is the active document until it ends, and
// the user's, untouched, is active again. False, with the reason and the user's document still
// active, when the file is no document or another is open already. Ending with nothing open does
// nothing.
bool OpenOtherDocument(const std::string& path, std::string* error);
void EndOtherDocument();

}  // namespace KorvaneSim
