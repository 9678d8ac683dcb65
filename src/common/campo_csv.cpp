#include "common/campo_csv.h"

namespace zx {

void acrescenta_campo_csv(std::string& linha, std::string_view campo) {
    if (campo.find_first_of(";\"\r\n") == std::string_view::npos) {
        linha += campo;
    } else {
        linha += '"';
        for (char c : campo) {
            if (c == '"') {
                linha += '"';
            }
            linha += c;
        }
        linha += '"';
    }
    linha += ';';
}

}  // namespace zx
