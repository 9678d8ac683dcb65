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
// atualiza_campo_tabela on the rows that meet `condicao`.
Unidade atualiza(const char* tabela, const char* coluna, const char* valor, const char* condicao);
// adiciona_chave_estrangeira; counts as success whatever became of it.
Unidade chave(const char* colunas, const char* tabela, const char* referencia,
              const char* tabela_referencia);
// The same foreign key, added only where `tabela` has `colunas` but no foreign key over exactly
// them: for columns a database may have received without the key that came with their addition.
Unidade chave_se_falta(const char* colunas, const char* tabela, const char* referencia,
                       const char* tabela_referencia);
// cria_gerador: skipped (false) where the generator exists.
Unidade gerador(const char* nome);
// exclui_campo_tabela, without an existence test.
Unidade exclui_coluna(const char* tabela, const char* coluna);
// A screen row registered inactive and blocked (INATIVO and BLOQUEADO "2").
Unidade tela_bloqueada(const char* nome, const char* descricao, int modulo, int rotina);
// CREATE TABLE through executa_comando_sql: `seCriou` runs only when it created the table.
Unidade cria_tabela(const char* texto, Lote seCriou = {});

// executa_comando_sql: a CREATE TABLE of an existing table is skipped; `dependentes` run only
// when the statement ran and stood.
Unidade comando_sql(const char* texto, Lote dependentes = {});
// A screen row registered blocked but active (BLOQUEADO "2", INATIVO "1").
Unidade tela_bloqueada_ativa(const char* nome, const char* descricao, int modulo, int rotina);
// Runs the installer of that name from the trigger or procedure lists the engine runs with. A name
// with no installer in this build runs nothing and reports false.
Unidade instala(const char* instalador);
// An installer this build has; its result does not stop the step.
Unidade instala(bool (*instalador)(MotorAtualizacao&));
// cria_indice: nothing runs when the index exists.
Unidade indice(const char* nome, const char* tabela, const char* colunas);
// The text of a trigger that, before a row is deleted, deletes the rows of each item table in
// turn whose `chaves` columns equal the deleted row's. `comando` is "CREATE TRIGGER" or
// "CREATE OR ALTER TRIGGER".
QString trigger_exclui_itens(const char* comando, const char* nome, const char* tabela,
                             std::initializer_list<const char*> itens,
                             std::initializer_list<const char*> chaves);
// registra_tela_sistema with the screen's blocked and inactive flags.
Unidade tela(const char* nome, const char* descricao, int modulo, int rotina, bool bloqueado,
             bool inativo);
// altera_tipo_campo: `seAlterou` runs only when the change ran and stood.
Unidade altera_tipo(const char* tabela, const char* coluna, const char* tipo,
                    const char* tamanho, Lote seAlterou = {});
// A routine without a result of its own (installers' groups, trigger switches).
Unidade rotina(void (*executa)(MotorAtualizacao&));


// altera_situacao_trigger ("Ativa" or "Desativa").
Unidade situacao_trigger(const char* trigger, const char* acao);

// A nullable column without a default; `seAdicionou` runs only when it was added.
Unidade campo_opcional(const char* tabela, const char* coluna, const char* tipo,
                       const char* tamanho = "", Lote seAdicionou = {});
// A one-character switch set to `valor` on every row when it arrives.
Unidade campo_sinalizador(const char* tabela, const char* coluna, const char* valor);
// A CFOP column of CAD_EMPRESA: when added, a foreign key whose company part is the company's
// own code.
Unidade cfop_empresa(const char* coluna);

// A generated mirror-check procedure text (see espelhos_cupom_fiscal.cpp).
struct Espelho {
    const char* procedure;
    const char* origem;
    const char* espelho;
    std::initializer_list<const char*> chaves;  // after EMPRESA, NUMERO among them
};
QString procedure_espelho(const Espelho& e);
// The coupon payment lines' mirror procedure: made by the 2017-07 batch and made again by the
// newest month, over databases that kept the text which missed every payment line.
QString procedure_espelho_cupom_fiscal_pagto();
// INSERT ... SELECT of every source row's transformed key into its mirror.
// Columns in key order; `true` for an integer column, written through UDF_INT_TO_STR first.
QString preenche_espelho(const char* espelho, const char* origem,
                         std::initializer_list<std::pair<const char*, bool>> colunas);

}  // namespace zx::migracao
