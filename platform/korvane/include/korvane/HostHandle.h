// The host handle: relocatable host memory as both sides of the boundary see it.
#pragma once

// A pointer to the host's pointer to the bytes.
using HXHandle = char**;
