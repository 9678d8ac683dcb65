#pragma once
// Building blocks of the later 2017-07 batches: statements assembled at run time, row-hash
// texts made of the server functions, mirror tables and the columns whose follow-ups run
// whether or not their addition stood.

#include "database/migrations/lote_literal.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace zx::migracao {

// One statement built at run time; its lines are those of `texto`.
Unidade sql(const QString& texto, Lote dependentes = {});

// How a column enters a row text: S text, I integer, F real, D date, T time.
using CampoHash = std::pair<const char*, char>;
// The columns' texts joined with nothing between, each through its server function.
QString texto_hash(const std::vector<CampoHash>& campos, const QString& apelido = {});
// The 32 value columns of a Z reduction, in the order its row hash reads them.
const std::vector<CampoHash>& valores_reducao_z();
// UDF_GERA_HASH_MD5 of the transformed key text (cut to 32) and of the row text.
QString hash_registro(const std::vector<CampoHash>& chave, const std::vector<CampoHash>& valores);

// "ALTER TABLE <tabela> ADD <coluna> <tipo>" and, only when that stood, NOT NULL after
// `sempre` (which runs either way) has filled the rows: Firebird 3 refuses the constraint
// while rows are empty.
Lote adiciona_preenche(const char* tabela, const char* coluna, const char* tipo, Lote sempre);
inline Lote adiciona_hash(const char* tabela, const char* coluna, Lote sempre) {
    return adiciona_preenche(tabela, coluna, "VARCHAR(32)", std::move(sempre));
}

// adiciona_campo_tabela on the main database; `seAdicionou` runs only when it added the column.
Unidade campo(const char* tabela, const char* coluna, const char* tipo, const char* tamanho,
              const char* padrao, bool nao_nulo, Lote seAdicionou = {});
// Sets a column to a value on every row (atualiza_campo_tabela without condition).
Unidade atualiza(const char* tabela, const char* coluna, const char* valor);
// The same on the rows that meet `condicao`.
Unidade atualiza_onde(const char* tabela, const char* coluna, const char* valor,
                      const char* condicao);

// adiciona_chave_estrangeira on the main database (no test for an existing key).
Unidade chave(const char* colunas, const char* tabela, const char* referencia,
              const char* tabela_referencia);
// cria_gerador: nothing runs when the generator exists.
Unidade gerador(const char* nome);
// exclui_campo_tabela: no test first, so a missing column gives a logged failure.
Unidade exclui_coluna(const char* tabela, const char* coluna);
// executa_comando_sql: `dependentes` run only when it ran (for a CREATE TABLE: only when it
// created the table).
Unidade comando_sql(const char* texto, Lote dependentes = {});
inline Unidade cria_tabela(const char* texto, Lote seCriou = {}) {
    return comando_sql(texto, std::move(seCriou));
}
// altera_tipo_campo on the main database.
Unidade altera_tipo(const char* tabela, const char* coluna, const char* tipo, const char* tamanho);
// cria_indice: nothing runs when the index exists.
Unidade indice(const char* nome, const char* tabela, const char* colunas);
// An installer of a trigger or procedure; its result does not stop the step.
Unidade instala(bool (*instalador)(MotorAtualizacao&));
// The installer registered under `nome` in the program's trigger or procedure list; nothing
// runs (and nothing is dropped) in a build that has none.
Unidade instala_registrado(const char* nome);

// A generated mirror-check procedure text (see espelhos_cupom_fiscal.cpp).
struct Espelho {
    const char* procedure;
    const char* origem;
    const char* espelho;
    std::initializer_list<const char*> chaves;  // after EMPRESA, NUMERO among them
};
QString procedure_espelho(const Espelho& e);
// INSERT ... SELECT of every source row's transformed key into its mirror.
// Columns in key order; `true` for an integer column, written through UDF_INT_TO_STR first.
QString preenche_espelho(const char* espelho, const char* origem,
                         std::initializer_list<std::pair<const char*, bool>> colunas);

}  // namespace zx::migracao
