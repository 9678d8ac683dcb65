#pragma once

#include <string>
#include <string_view>

namespace zx::fiscal {

// The TXT image template of a layout version ("1.10", "2.00", "3.10" or "4.00", exactly): one
// line per record, each bound to a group ID, upper-cased, every line ended by a line break.
// Any other version gives the empty text, so its documents get no TXT image.
std::string CarregaLayoutTXT(std::string_view Versao);

}  // namespace zx::fiscal
