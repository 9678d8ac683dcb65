#pragma once
// Building blocks of the literal batches: statements written as text, screen rows, guards,
// dependent units and the per-company generator pairs. The engine runs and logs them.

#include "database/updater/motor_atualizacao.h"

#include <QString>

#include <vector>

namespace zx::migracao {

using Unidade = UnidadeLote;
using Lote = std::vector<UnidadeLote>;

// One statement; its lines are those of `texto`. `dependentes` run only when it succeeded.
Unidade sql(const char* texto, Lote dependentes = {});
// "ALTER TABLE <tabela> ADD <definicao>".
Unidade adiciona(const char* tabela, const char* definicao, Lote dependentes = {});
// "ALTER TABLE <tabela> DROP <coluna>".
Unidade exclui(const char* tabela, const char* coluna);
// Sets a numeric column to 0 where it is NULL.
Unidade zera_nulos(const char* tabela, const char* coluna);
// Sets a numeric column to 0 on every row.
Unidade zera(const char* tabela, const char* coluna);
// A NOT NULL column without a default: Firebird 3 refuses it on a table with rows, so the
// column is added nullable, `preenchimento` fills it, and only then is it made NOT NULL (which
// fails, and is logged, when a row is left without a value).
Unidade adiciona_obrigatoria(const char* tabela, const char* coluna, const char* tipo,
                             Lote preenchimento);
// A row of CAD_TELA_SISTEMA, registered once.
Unidade tela(const char* nome, const char* descricao, int modulo, int rotina);
// The key generators of companies 1 and 2 of a table keyed by company.
Lote geradores_empresa(const char* tabela);
// The guard's units run only when `tabela` has (or, with `existe` false, lacks) `coluna`.
Unidade se_campo(const char* tabela, const char* coluna, bool existe, Lote unidades);

// Appends the units of `b` to `a`.
void junta(Lote& a, Lote b);

}  // namespace zx::migracao
