// The simulated host's coded host request (selector 326) with the two requests it serves: 499
// hands over the component-model table, and 5678 converts one piece of text between the Windows
// ANSI code page and the Mac encoding (Mac Roman). For 5678 the first operand is the 48-byte
// TextConversionRecord and the second a signed 16-bit count: the host converts the piece's input
// bytes through UTF-16 (characters the target lacks become "?"), writes the result at the output
// position without a terminator, stores its byte count and answers true. It answers false and
// writes nothing for a direction other than 0 or 1, a missing pointer, a piece of 0 or more than
// 16,384 bytes, input it cannot convert, or a result whose count does not fit in 16 bits. Requests
// 1000 to 1003 reach the document's layers; every other request code answers false.
#pragma once

#include <cstdint>

namespace KorvaneSim {

class SimHost;

// Serves selector 326; part of the host's defaults.
void InstallTextConversion(SimHost& host);

// The requests later parts serve, declared here so that the request includes none of their
// headers. Requests 1000 and 1001 read, 1002 and 1003 write one of a layer's two doubles through
// the value pointer; false for anything else (document, SimDocumentSelectors.cpp).
uint8_t ServeLayerRequest(uint16_t code, uint64_t target, uint64_t value);
// Request 3463: attaches a link object to a control (tools, SimPluginObjects.cpp).
bool ServeObjectLinkRequest(uint64_t operand);

}  // namespace KorvaneSim
