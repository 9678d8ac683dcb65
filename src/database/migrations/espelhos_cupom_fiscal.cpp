// The point-of-sale records get their mirrors, filled once from the rows of the day, with one
// procedure per pair that lists the rows without a partner; orders get the printed DAV's COO.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace {

// Every column VARCHAR(15) NOT NULL and part of the key.
QString cria_espelho(const char* tabela, std::initializer_list<const char*> colunas) {
    // For a table T with the columns EMPRESA and NUMERO the text is CREATE TABLE T, one
    // VARCHAR(15) NOT NULL line for each column, then PRIMARY KEY (EMPRESA, NUMERO). The names are
    // pasted in as they are, so callers pass plain identifiers.
    QString t =
        QStringLiteral("CREATE TABLE ") + QString::fromLatin1(tabela) + QStringLiteral(" (\n");
    // Collects the names in list order, because that order also becomes the order of the key. The
    // calls below put EMPRESA first, so the key's index serves a search by company alone.
    QStringList nomes;
    for (const char* c : colunas) {
        // The comma is written after the last column too, since the PRIMARY KEY clause always
        // follows it.
        t += QStringLiteral("  ") + QString::fromLatin1(c) +
             QStringLiteral(" VARCHAR(15) NOT NULL,\n");
        nomes << QString::fromLatin1(c);
    }
    // An empty list would end in PRIMARY KEY (), which the server refuses, so a mirror needs at
    // least one column.
    return t + QStringLiteral("  PRIMARY KEY (") + nomes.join(QStringLiteral(", ")) +
           QStringLiteral("))");
}

// Each fill hangs under the CREATE TABLE it belongs to and so runs only when that table has just
// been made; a later run neither refills a mirror nor hides rows that have lost their partner
// since. Tables stand before the procedures that read them, because Firebird checks the tables a
// procedure names when it is created. In the three fills with a CAIXA column, CAIXA is the one
// passed with false; keep that the same in all three.
Lote lote_espelhos_cupom_fiscal() {
    return {
        sql(cria_espelho("MOV_CUPOM_FISCAL_ESPELHO", {"EMPRESA", "CAIXA", "ANO", "NUMERO"}),
            {sql(preenche_espelho(
                "MOV_CUPOM_FISCAL_ESPELHO", "MOV_CUPOM_FISCAL",
                {{"EMPRESA", true}, {"CAIXA", false}, {"ANO", true}, {"NUMERO", true}}))}),
        sql(cria_espelho("MOV_IT_CUPOM_FISCAL_ESPELHO",
                         {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"}),
            {sql(preenche_espelho("MOV_IT_CUPOM_FISCAL_ESPELHO", "MOV_IT_CUPOM_FISCAL",
                                  {{"EMPRESA", true},
                                   {"CAIXA", false},
                                   {"ANO", true},
                                   {"NUMERO", true},
                                   {"SEQ", true}}))}),
        sql(cria_espelho("MOV_CUPOM_FISCAL_PAGTO_ESPELHO",
                         {"EMPRESA", "CAIXA", "ANO", "NUMERO", "CONDICAO_PAGAMENTO"}),
            {sql(preenche_espelho("MOV_CUPOM_FISCAL_PAGTO_ESPELHO",
                                  "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
                                  {{"EMPRESA", true},
                                   {"CAIXA", false},
                                   {"ANO", true},
                                   {"NUMERO", true},
                                   {"CONDICAO_PAGAMENTO", true}}))}),
        sql(procedure_espelho({"PRO_ESPELHO_CUPOM_FISCAL",
                               "MOV_CUPOM_FISCAL",
                               "MOV_CUPOM_FISCAL_ESPELHO",
                               {"CAIXA", "ANO", "NUMERO"}})),
        sql(procedure_espelho({"PRO_ESPELHO_IT_CUPOM_FISCAL",
                               "MOV_IT_CUPOM_FISCAL",
                               "MOV_IT_CUPOM_FISCAL_ESPELHO",
                               {"CAIXA", "ANO", "NUMERO", "SEQ"}})),
        sql(procedure_espelho_cupom_fiscal_pagto()),
        sql(cria_espelho("MOV_CUPOM_REDUCAO_Z_ESPELHO", {"EMPRESA", "NUMERO"}),
            {sql(preenche_espelho("MOV_CUPOM_REDUCAO_Z_ESPELHO", "MOV_CUPOM_FISCAL_REDUCAO_Z",
                                  {{"EMPRESA", true}, {"NUMERO", true}}))}),
        sql(cria_espelho("MOV_IT_CUPOM_REDUCAO_Z_ESPELHO", {"EMPRESA", "NUMERO", "SEQ"}),
            {sql(preenche_espelho("MOV_IT_CUPOM_REDUCAO_Z_ESPELHO", "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
                                  {{"EMPRESA", true}, {"NUMERO", true}, {"SEQ", true}}))}),
        sql(procedure_espelho({"PRO_ESPELHO_CUPOM_REDUCAO_Z",
                               "MOV_CUPOM_FISCAL_REDUCAO_Z",
                               "MOV_CUPOM_REDUCAO_Z_ESPELHO",
                               {"NUMERO"}})),
        sql(procedure_espelho({"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z",
                               "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
                               "MOV_IT_CUPOM_REDUCAO_Z_ESPELHO",
                               {"NUMERO", "SEQ"}})),
        adiciona("MOV_PEDIDO_VENDA", "NUMERO_COO_IMPRESSO_DAV INTEGER",
                 {sql("UPDATE MOV_PEDIDO_VENDA SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || "
                      "NUMERO)")}),
        adiciona("MOV_ORDEM_SERVICO", "NUMERO_COO_IMPRESSO_DAV INTEGER",
                 {sql("UPDATE MOV_ORDEM_SERVICO SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || "
                      "NUMERO)")}),
    };
}

}  // namespace

// The last two units of the batch recompute HASH_MD5 for the whole order table, but under the new
// COO column, so this happens once and not on each update.
void atualiza_banco_2017_07_espelhos_cupom_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_espelhos_cupom_fiscal());
}

}  // namespace zx
