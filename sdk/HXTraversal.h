// Traversal, saved settings, coded request and other wrappers. For now the coded host request
// (selector 326), which the SDK start-up also uses to fetch the component-model table.
#pragma once

#include "sdk/HXCall.h"

namespace hx::rows {
// (request code, first operand, second operand, + true) -> bool
struct SendHostRequest : Row<326, RetBool<>, Args<Int16, Pass<uint64_t>, Pass<uint64_t>>, Append<AppendTrue>> {};

using TraversalRows = RowList<SendHostRequest>;
}  // namespace hx::rows

inline constexpr hx::Wrapper<hx::rows::SendHostRequest> HX_SendHostRequest{};
