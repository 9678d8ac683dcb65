// After the pre-sale register: the product and DAV mirrors, each filled once from the rows of
// the day, and the procedures that compare them with their sources.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"
#include "database/migrations/pre_venda.h"

namespace zx {

using namespace migracao;

namespace {

// E_EVENTO picks the direction. 'Exclusão' walks the mirror, gets each plain number by applying
// the same function that encoded it, and returns those CAD_PRODUTO lacks; 'Inclusão' walks the
// products and returns those the mirror lacks. With 7 and 8 in the mirror and only 7 in the table,
// 'Exclusão' returns 8. Other events return no rows. The variable is reset inside the loop because
// a SELECT INTO that finds nothing leaves it unchanged, and the previous row's value would then
// hide a missing one.
const char* const kProcedureProduto =
    "CREATE OR ALTER PROCEDURE PRO_ESPELHO_PRODUTO (\n"
    "  E_EVENTO VARCHAR(20),\n"
    "  E_EMPRESA INTEGER)\n"
    "RETURNS (\n"
    "  CADASTRO INTEGER)\n"
    "AS\n"
    "  DECLARE VARIABLE VREGISTRO_EXCLUIDO INTEGER;\n"
    "  DECLARE VARIABLE VREGISTRO_INCLUIDO VARCHAR(15);\n"
    "BEGIN\n"
    "  IF (E_EVENTO = 'Exclusão') THEN\n"
    "  BEGIN\n"
    "    FOR SELECT UDF_GERA_CRIPTOGRAFIA(E.CADASTRO)\n"
    "          FROM CAD_PRODUTO_ESPELHO E\n"
    "         WHERE E.EMPRESA = UDF_GERA_CRIPTOGRAFIA(CAST(:E_EMPRESA AS VARCHAR(15)))\n"
    "         ORDER BY E.CADASTRO\n"
    "          INTO :CADASTRO\n"
    "    DO\n"
    "    BEGIN\n"
    "      VREGISTRO_EXCLUIDO = 0;\n"
    "      SELECT P.CADASTRO FROM CAD_PRODUTO P\n"
    "       WHERE P.EMPRESA = :E_EMPRESA AND P.CADASTRO = :CADASTRO\n"
    "        INTO :VREGISTRO_EXCLUIDO;\n"
    "      IF (VREGISTRO_EXCLUIDO IS NULL OR VREGISTRO_EXCLUIDO = 0) THEN\n"
    "        SUSPEND;\n"
    "    END\n"
    "  END\n"
    "  ELSE IF (E_EVENTO = 'Inclusão') THEN\n"
    "  BEGIN\n"
    "    FOR SELECT P.CADASTRO FROM CAD_PRODUTO P\n"
    "         WHERE P.EMPRESA = :E_EMPRESA\n"
    "         ORDER BY P.CADASTRO\n"
    "          INTO :CADASTRO\n"
    "    DO\n"
    "    BEGIN\n"
    "      VREGISTRO_INCLUIDO = '';\n"
    "      SELECT E.CADASTRO FROM CAD_PRODUTO_ESPELHO E\n"
    "       WHERE E.EMPRESA = UDF_GERA_CRIPTOGRAFIA(CAST(:E_EMPRESA AS VARCHAR(15)))\n"
    "         AND E.CADASTRO = UDF_GERA_CRIPTOGRAFIA(CAST(:CADASTRO AS VARCHAR(15)))\n"
    "        INTO :VREGISTRO_INCLUIDO;\n"
    "      IF (VREGISTRO_INCLUIDO IS NULL OR VREGISTRO_INCLUIDO = '') THEN\n"
    "        SUSPEND;\n"
    "    END\n"
    "  END\n"
    "END";

// One kind of printed document. The same entry drives the fill of the mirrors and both branches of
// the DAV procedures, so the two sides agree on the type code and on the table it stands for.
struct Dav {
    // Goes encoded into the mirror's TIPO column and is compared in plain form with VTIPO; both
    // are VARCHAR(2), so a code has at most two characters.
    const char* tipo;
    const char* documento;
    const char* item;
};
// A kind added here reaches the fills and the loops of procedure_dav, but the IN ('PV', 'OS',
// 'RP') test in that procedure is written by hand and has to be extended with it.
const Dav kDavs[] = {
    {"PV", "MOV_PEDIDO_VENDA", "MOV_IT_PEDIDO_VENDA"},
    {"OS", "MOV_ORDEM_SERVICO", "MOV_IT_ORDEM_SERVICO"},
    {"RP", "MOV_REGISTRO_PRE_VENDA", "MOV_IT_REGISTRO_PRE_VENDA"},
};

// The DAV procedures: `itens` adds SEQ to the key and reads the item tables.
QString procedure_dav(bool itens) {
    // Carries the bracket that closes the RETURNS list in both cases, so the shared text before it
    // must leave that list open.
    const QString seq_saida = itens ? QStringLiteral(",\n  SEQ INTEGER)") : QStringLiteral(")");
    const QString espelho =
        itens ? QStringLiteral("MOV_IT_DAV_ESPELHO") : QStringLiteral("MOV_DAV_ESPELHO");
    const QString seq_lista = itens ? QStringLiteral(", SEQ") : QString();
    // The INTO targets must match the selected columns in number and order: NUMERO alone for
    // documents, NUMERO then SEQ for items, as seq_lista adds it.
    const QString destinos = itens ? QStringLiteral(":NUMERO, :SEQ") : QStringLiteral(":NUMERO");
    // The deletion branch decodes TIPO, NUMERO and, for items, SEQ from the mirror, then uses the
    // type to choose which source table to search. The result variable starts each row as NULL,
    // which means that no table has been searched yet.
    QString t =
        QStringLiteral("CREATE OR ALTER PROCEDURE ") +
        (itens ? QStringLiteral("PRO_ESPELHO_IT_DAV") : QStringLiteral("PRO_ESPELHO_DAV")) +
        QStringLiteral(
            " (\n  E_EVENTO VARCHAR(20),\n  E_EMPRESA INTEGER)\nRETURNS (\n  NUMERO INTEGER") +
        seq_saida +
        QStringLiteral(
            "\nAS\n"
            "  DECLARE VARIABLE VREGISTRO_EXCLUIDO INTEGER;\n"
            "  DECLARE VARIABLE VREGISTRO_INCLUIDO VARCHAR(15);\n"
            "  DECLARE VARIABLE VTIPO VARCHAR(2);\n"
            "BEGIN\n"
            "  IF (E_EVENTO = 'Exclusão') THEN\n"
            "  BEGIN\n"
            "    FOR SELECT UDF_GERA_CRIPTOGRAFIA(E.TIPO), UDF_GERA_CRIPTOGRAFIA(E.NUMERO)") +
        (itens ? QStringLiteral(", UDF_GERA_CRIPTOGRAFIA(E.SEQ)") : QString()) +
        QStringLiteral("\n          FROM ") + espelho +
        QStringLiteral(
            " E\n"
            "         WHERE E.EMPRESA = UDF_GERA_CRIPTOGRAFIA(CAST(:E_EMPRESA AS VARCHAR(15)))\n"
            "         ORDER BY E.NUMERO") +
        (itens ? QStringLiteral(", E.SEQ") : QString()) +
        QStringLiteral("\n          INTO :VTIPO, ") + destinos +
        QStringLiteral("\n    DO\n    BEGIN\n      VREGISTRO_EXCLUIDO = NULL;\n");
    // The first kind opens the chain with a bare IF and the following ones are joined with ELSE,
    // so one mirror row is looked up in one table at most.
    bool primeiro = true;
    for (const Dav& d : kDavs) {
        // Zero is set just before the lookup, so it survives when no row is found. For type OS and
        // number 12 absent from MOV_ORDEM_SERVICO the variable goes from NULL to 0 and the row is
        // returned; if the order exists it becomes 12 and the row is passed over.
        t += QStringLiteral("      ") + (primeiro ? QString() : QStringLiteral("ELSE ")) +
             QStringLiteral("IF (VTIPO = '") + QLatin1String(d.tipo) +
             QStringLiteral("') THEN\n      BEGIN\n") +
             QStringLiteral("        VREGISTRO_EXCLUIDO = 0;\n        SELECT NUMERO FROM ") +
             QLatin1String(itens ? d.item : d.documento) +
             QStringLiteral("\n         WHERE EMPRESA = :E_EMPRESA AND NUMERO = :NUMERO") +
             (itens ? QStringLiteral(" AND SEQ = :SEQ") : QString()) +
             QStringLiteral("\n          INTO :VREGISTRO_EXCLUIDO;\n      END\n");
        primeiro = false;
    }
    // A mirror row of another type is not checked: it returns nothing.
    t += QStringLiteral(
        "      IF (VREGISTRO_EXCLUIDO = 0 OR (VREGISTRO_EXCLUIDO IS NULL AND VTIPO IN ('PV', 'OS', "
        "'RP'))) THEN\n"
        "        SUSPEND;\n    END\n  END\n  ELSE IF (E_EVENTO = 'Inclusão') THEN\n  BEGIN\n");
    // The insertion branch has one loop per kind, one after another, so the numbers come out
    // grouped as PV, OS, RP and are sorted only within each group.
    for (const Dav& d : kDavs) {
        // The plain key is cast to text and encoded before the comparison, since the mirror holds
        // the encoded text. The type is part of the search because a sales order and a service
        // order may share a number. The empty string set beforehand marks a key with no mirror
        // row.
        t += QStringLiteral("    FOR SELECT NUMERO") + seq_lista + QStringLiteral(" FROM ") +
             QLatin1String(itens ? d.item : d.documento) +
             QStringLiteral("\n         WHERE EMPRESA = :E_EMPRESA\n         ORDER BY NUMERO") +
             seq_lista + QStringLiteral("\n          INTO ") + destinos +
             QStringLiteral(
                 "\n    DO\n    BEGIN\n      VREGISTRO_INCLUIDO = '';\n      SELECT E.NUMERO "
                 "FROM ") +
             espelho +
             QStringLiteral(
                 " E\n       WHERE E.EMPRESA = UDF_GERA_CRIPTOGRAFIA(CAST(:E_EMPRESA AS "
                 "VARCHAR(15)))\n"
                 "         AND E.TIPO = UDF_GERA_CRIPTOGRAFIA('") +
             QLatin1String(d.tipo) +
             QStringLiteral(
                 "')\n         AND E.NUMERO = UDF_GERA_CRIPTOGRAFIA(CAST(:NUMERO AS "
                 "VARCHAR(15)))\n") +
             (itens ? QStringLiteral(
                          "         AND E.SEQ = UDF_GERA_CRIPTOGRAFIA(CAST(:SEQ AS VARCHAR(15)))\n")
                    : QString()) +
             QStringLiteral(
                 "        INTO :VREGISTRO_INCLUIDO;\n"
                 "      IF (VREGISTRO_INCLUIDO IS NULL OR VREGISTRO_INCLUIDO = '') THEN\n"
                 "        SUSPEND;\n    END\n");
    }
    // Closes the insertion branch and the body. There is no final ELSE, so an event other than the
    // two words, accents included, returns nothing.
    t += QStringLiteral("  END\nEND");
    return t;
}

// One fill per document table, each standing alone.
Lote preenche_davs(bool itens) {
    Lote l;
    for (const Dav& d : kDavs) {
        // For PV without items this reads MOV_PEDIDO_VENDA and writes the encoded company, the
        // encoded constant 'PV' and the encoded number. The constant keeps order 5 and service
        // order 5 apart in the mirror's key.
        QString s = QStringLiteral("INSERT INTO ") +
                    (itens ? QStringLiteral("MOV_IT_DAV_ESPELHO (EMPRESA, TIPO, NUMERO, SEQ)")
                           : QStringLiteral("MOV_DAV_ESPELHO (EMPRESA, TIPO, NUMERO)")) +
                    QStringLiteral(
                        "\nSELECT UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(EMPRESA)),\n       "
                        "UDF_GERA_CRIPTOGRAFIA('") +
                    QLatin1String(d.tipo) +
                    QStringLiteral("'),\n       UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(NUMERO))") +
                    (itens ? QStringLiteral(",\n       UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(SEQ))")
                           : QString()) +
                    QStringLiteral("\n  FROM ") + QLatin1String(itens ? d.item : d.documento);
        l.push_back(sql(s));
    }
    return l;
}

// The pre-sale batch comes first because the RP fill and both DAV procedures read
// MOV_REGISTRO_PRE_VENDA and its item table, which must exist by then.
Lote lote_espelhos_produto_dav() {
    Lote l = lote_registro_pre_venda();
    // Each table is followed by its own procedure, and its fill is nested under the CREATE so that
    // it runs only when the table is new. The DAV tables are written out here because TIPO is two
    // characters wide while the other columns have fifteen.
    junta(l, {
                 sql("CREATE TABLE CAD_PRODUTO_ESPELHO (\n"
                     "  EMPRESA VARCHAR(15) NOT NULL,\n"
                     "  CADASTRO VARCHAR(15) NOT NULL,\n"
                     "  PRIMARY KEY (EMPRESA, CADASTRO))",
                     {sql(preenche_espelho("CAD_PRODUTO_ESPELHO", "CAD_PRODUTO",
                                           {{"EMPRESA", true}, {"CADASTRO", true}}))}),
                 sql(kProcedureProduto),
                 sql("CREATE TABLE MOV_DAV_ESPELHO (\n"
                     "  EMPRESA VARCHAR(15) NOT NULL,\n"
                     "  TIPO VARCHAR(2) NOT NULL,\n"
                     "  NUMERO VARCHAR(15) NOT NULL,\n"
                     "  PRIMARY KEY (EMPRESA, TIPO, NUMERO))",
                     preenche_davs(false)),
                 sql(procedure_dav(false)),
                 sql("CREATE TABLE MOV_IT_DAV_ESPELHO (\n"
                     "  EMPRESA VARCHAR(15) NOT NULL,\n"
                     "  TIPO VARCHAR(2) NOT NULL,\n"
                     "  NUMERO VARCHAR(15) NOT NULL,\n"
                     "  SEQ VARCHAR(15) NOT NULL,\n"
                     "  PRIMARY KEY (EMPRESA, TIPO, NUMERO, SEQ))",
                     preenche_davs(true)),
                 sql(procedure_dav(true)),
             });
    return l;
}

}  // namespace

void atualiza_banco_2017_07_pre_venda_espelhos(MotorAtualizacao& m) {
    m.executa_lote(lote_espelhos_produto_dav());
}

}  // namespace zx
