#pragma once
// The company logo kept as a picture in the company row.

namespace zx {

class MotorAtualizacao;

// Databases made before the logo was stored as a picture hold CAD_EMPRESA.LOGO_MARCA as a short
// text, too narrow for any image: the column becomes a binary blob (new column, copy, drop,
// rename), keeping what the rows held. A column that is a blob already is left as it is, so a
// fresh database and a second run change nothing. `frente_caixa` converts the till's copy of
// the company row. True when the conversion ran to its end.
bool converte_logo_marca(MotorAtualizacao& m, bool frente_caixa);

}  // namespace zx
