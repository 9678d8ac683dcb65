#pragma once
// Text and number forms of the server-side functions, kept apart from the C entry points so the
// program can test and reuse them. No Qt: this is compiled into the engine's module.

#include <string>
#include <string_view>

namespace zx::udf {

// The value brought to `casas` decimals, halves away from zero on its shortest decimal form
// (2.675 gives 2.68 although the binary value lies just below it).
double arredonda(double valor, int casas);
// At most `tamanho` bytes from position `inicio` (counted from 1; below 1 counts as 1).
std::string copia(std::string_view texto, long inicio, long tamanho);
std::string sem_espacos_finais(std::string_view texto);
// 1234.5 gives "1.234,500": thousands dot, decimal comma, three decimals.
std::string numero_tres_casas(double valor);
// "2019-12-25" (the engine's text of a date) gives "25/12/2019"; other texts come back as they are.
std::string data_brasileira(std::string_view texto);
// "13:45:07.1230" gives "13:45:07".
std::string hora_sem_fracao(std::string_view texto);

}  // namespace zx::udf
