// What the later 2017-07 batches leave in the rows: the hash triggers of the fiscal printer and
// the Z reduction, the five point-of-sale mirrors, the company's label switch, the transformed
// emission dates and the person e-mail and service-order CFOP changes.

#include "cadeia_atualizacao.h"
#include "common/metadados_banco.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <string>

namespace zx {
namespace teste_hash_espelho_cauda {

// From the hash of service orders (the first of these batches) on.
constexpr test::Marco kHashOrdemServico{2017, 7, 19};

class HashEspelhoCaudaTest : public test::CadeiaAtualizacaoTest {
protected:
    HashEspelhoCaudaTest() : CadeiaAtualizacaoTest(kHashOrdemServico) {}

    QString ate(int ordem) { return roda(kHashOrdemServico, {2017, 7, ordem}); }
    QString transformado(const QString& texto) {
        return valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA(CAST('%1' AS VARCHAR(40))) "
                                    "FROM RDB$DATABASE")
                         .arg(texto));
    }
    void empresa_um() {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
            executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)"));
        }
    }
};

// The printer's digest covers its values in a fixed order, and its serial number only through the
// marker; the Z reductions of the day end with the digest the new trigger makes of their marker.
TEST_F(HashEspelhoCaudaTest, HashTriggersTurnTheMarkerIntoTheDigestOfTheRow) {
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, NUMERO_SERIE_IMPRESSORA_FISCAL, "
        "DATA_MOVIMENTO, DATA_EMISSAO, HORA_EMISSAO, VENDA_BRUTA) "
        "VALUES (1, 5, 'BE0911', '2017-06-30', '2017-07-01', '08:00:00', 150.5)"));
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, "
                       "NUMERO_SERIE_IMPRESSORA_FISCAL, TIPO_DOCUMENTO) "
                       "VALUES (1, '001', 2017, 7, '2017-07-01', 'BE0911', 'CF')"));
    executa(
        QStringLiteral("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO) "
                       "VALUES (1, 25, '2017-07-03')"));
    ate(27);

    // The Z reduction: its transformed copies, and a digest the trigger gives again for the same
    // marker and values, and changes with a value.
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_SERIE_CRIPTOGRAFADO FROM "
                                   "MOV_CUPOM_FISCAL_REDUCAO_Z")),
              transformado(QStringLiteral("BE0911")));
    EXPECT_EQ(valor(QStringLiteral("SELECT DATA_MOVIMENTO_CRIPTOGRAFADO FROM "
                                   "MOV_CUPOM_FISCAL_REDUCAO_Z")),
              valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA(CAST(CAST('2017-06-30' AS DATE) "
                                   "AS VARCHAR(40))) FROM RDB$DATABASE")));
    // The marker goes in as an expression: a transformed text may hold a quote.
    const QString marca_z = QStringLiteral(
        "UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || "
        "NUMERO)");
    const QString z = valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL_REDUCAO_Z"));
    EXPECT_EQ(z.size(), 32);
    EXPECT_NE(z, transformado(QStringLiteral("15")));
    executa(marca_z);
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL_REDUCAO_Z")), z);
    executa(marca_z + QStringLiteral(", VENDA_BRUTA = 150.51"));
    EXPECT_NE(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL_REDUCAO_Z")), z);

    // The coupon keeps the marker (no trigger of this step on coupons) and its transformed copies.
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL")),
              transformado(QStringLiteral("100120177")));
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_SERIE_CRIPTOGRAFADO || '|' || "
                                   "TIPO_DOCUMENTO_CRIPTOGRAFADO FROM MOV_CUPOM_FISCAL")),
              transformado(QStringLiteral("BE0911")) + QLatin1Char('|') +
                  transformado(QStringLiteral("CF")));
    // A service order of the day: its emission date transformed and its DAV not printed.
    EXPECT_EQ(valor(QStringLiteral("SELECT EMISSAO_CRIPTOGRAFADO || '|' || DAV_IMPRESSO || '|' || "
                                   "HASH_MD5 FROM MOV_ORDEM_SERVICO")),
              valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA(CAST(CAST('2017-07-03' AS DATE) "
                                   "AS VARCHAR(40))) FROM RDB$DATABASE")) +
                  QStringLiteral("|1|") + transformado(QStringLiteral("125")));

    // The printer: the digest of the marker and of its eleven values, in their order.
    struct Impressora {
        const char* serie;
        const char* marca;
    };
    static const Impressora casos[] = {{"SN1", "BEMATECH"}, {"SN2", "BEMATECH"}, {"SN3", "EPSON"}};
    const QString valores = QStringLiteral(
        "UDF_FORMAT_STRING('%1') || UDF_FORMAT_STRING('MP-4000') || UDF_FORMAT_STRING('MFD') || "
        "UDF_INT_TO_STR(2) || UDF_FORMAT_STRING('S') || UDF_INT_TO_STR(3) || "
        "UDF_FORMAT_STRING('01.00.02') || UDF_FORMAT_STRING('01/07/2017') || "
        "UDF_FORMAT_STRING('08:00:00') || UDF_FORMAT_STRING('12.345.678/0001-90') || "
        "UDF_FORMAT_STRING('123456')");
    for (const Impressora& c : casos) {
        SCOPED_TRACE(c.serie);
        const QString serie = QString::fromLatin1(c.serie), marca = QString::fromLatin1(c.marca);
        executa(QStringLiteral(
                    "INSERT INTO CAD_IMPRESSORA_FISCAL (NUMERO_SERIE, MARCA, MODELO, TIPO, "
                    "USUARIO, MF_ADICIONAL, NUMERO_CAIXA, VERSAO_SOFTWARE_BASICO, "
                    "DATA_INSTALACAO, HORA_INSTALACAO, CNPJ, INSCRICAO_ESTADUAL, HASH_MD5) "
                    "VALUES ('%1', '%2', 'MP-4000', 'MFD', 2, 'S', 3, '01.00.02', '01/07/2017', "
                    "'08:00:00', '12.345.678/0001-90', '123456', "
                    "UDF_GERA_CRIPTOGRAFIA(CAST('%1' AS VARCHAR(20))))")
                    .arg(serie, marca));
        EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM CAD_IMPRESSORA_FISCAL WHERE "
                                       "NUMERO_SERIE = '%1'")
                            .arg(serie)),
                  valor(QStringLiteral("SELECT UDF_GERA_HASH_MD5(CAST(UDF_GERA_CRIPTOGRAFIA("
                                       "CAST('%1' AS VARCHAR(20))) AS VARCHAR(32)), ")
                            .arg(serie) +
                        valores.arg(marca) + QStringLiteral(") FROM RDB$DATABASE")));
    }
    // Two printers alike but for the serial number differ only through their markers.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT HASH_MD5) FROM CAD_IMPRESSORA_FISCAL")),
              "3");
}

// Each of the five procedures names the coupon or Z reduction of every row without a partner,
// once per row, and only for the event asked.
TEST_F(HashEspelhoCaudaTest, EveryPointOfSaleMirrorNamesTheRowsWithoutAPartner) {
    executa(QStringLiteral(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '001', 2017, 7)"));
    for (int seq : {1, 2}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) "
                               "VALUES (1, '001', 2017, 7, %1)")
                    .arg(seq));
    }
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                       "NUMERO, CONDICAO_PAGAMENTO) VALUES (1, '001', 2017, 7, 3)"));
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO) VALUES (1, 5)"));
    for (int seq : {1, 2}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ) "
                               "VALUES (1, 5, %1)")
                    .arg(seq));
    }
    ate(24);

    static const char* const kProcedures[] = {
        "PRO_ESPELHO_CUPOM_FISCAL",       "PRO_ESPELHO_IT_CUPOM_FISCAL",
        "PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "PRO_ESPELHO_CUPOM_REDUCAO_Z",
        "PRO_ESPELHO_IT_CUPOM_REDUCAO_Z",
    };
    const auto consulta = [&](const char* p, const char* evento) {
        return linhas(QStringLiteral("SELECT NUMERO FROM %1('%2', 1)")
                          .arg(QLatin1String(p), QString::fromUtf8(evento)))
            .join(',');
    };
    // Right after the fill every row has its partner.
    for (const char* p : kProcedures) {
        for (const char* e : {"Exclusão", "Inclusão"}) {
            EXPECT_EQ(consulta(p, e), QString()) << p << " " << e;
        }
    }

    // Both coupon items lose their mirror rows; a payment line and a Z item arrive without one;
    // a Z item goes while its mirror row stays.
    executa(QStringLiteral("DELETE FROM MOV_IT_CUPOM_FISCAL_ESPELHO"));
    executa(
        QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                       "NUMERO, CONDICAO_PAGAMENTO, HASH_MD5) "
                       "VALUES (1, '001', 2017, 7, 1, 'h')"));
    executa(QStringLiteral("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE SEQ = 2"));
    executa(
        QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, "
                       "HASH_MD5) VALUES (1, 5, 3, 'h')"));
    struct Caso {
        const char* procedure;
        const char* evento;
        const char* esperado;
    };
    static const Caso casos[] = {
        {"PRO_ESPELHO_CUPOM_FISCAL", "Exclusão", ""},
        {"PRO_ESPELHO_CUPOM_FISCAL", "Inclusão", ""},
        {"PRO_ESPELHO_IT_CUPOM_FISCAL", "Exclusão", ""},
        {"PRO_ESPELHO_IT_CUPOM_FISCAL", "Inclusão", "7,7"},
        {"PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "Exclusão", ""},
        {"PRO_ESPELHO_CUPOM_FISCAL_PAGTO", "Inclusão", "7"},
        {"PRO_ESPELHO_CUPOM_REDUCAO_Z", "Inclusão", ""},
        {"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z", "Exclusão", "5"},
        {"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z", "Inclusão", "5"},
        {"PRO_ESPELHO_IT_CUPOM_REDUCAO_Z", "Qualquer", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(consulta(c.procedure, c.evento), QString::fromLatin1(c.esperado))
            << c.procedure << " " << c.evento;
    }
}

// The DAV mirrors: "Inclusão" walks sales orders, then service orders, then pre-sales, each in
// its own number order; "Exclusão" names a document gone from its table, and a mirror row of
// another type names nothing. The product mirror does the same for products.
TEST_F(HashEspelhoCaudaTest, DavAndProductMirrorsNameTheDocumentsWithoutAPartner) {
    empresa_um();
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, 10, 'x')"));
    executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO) VALUES (1, 40)"));
    executa(
        QStringLiteral("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO) "
                       "VALUES (1, 25, '2017-07-03')"));
    ate(23);
    const auto consulta = [&](const char* p, const char* evento) {
        return linhas(QStringLiteral("SELECT * FROM %1('%2', 1)")
                          .arg(QLatin1String(p), QString::fromUtf8(evento)))
            .join(',');
    };
    for (const char* p : {"PRO_ESPELHO_DAV", "PRO_ESPELHO_PRODUTO"}) {
        for (const char* e : {"Exclusão", "Inclusão"}) {
            EXPECT_EQ(consulta(p, e), QString()) << p << " " << e;
        }
    }
    // New documents of the three kinds without mirror rows; the old order 25 goes; a mirror row
    // of an unknown type; a product replaced by another.
    executa(
        QStringLiteral("INSERT INTO MOV_REGISTRO_PRE_VENDA (EMPRESA, NUMERO, CLIENTE, "
                       "EMISSAO, VENDEDOR, HASH_MD5) VALUES (1, 3, 1, CURRENT_DATE, 1, 'h')"));
    executa(
        QStringLiteral("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, HASH_MD5) "
                       "VALUES (1, 26, CURRENT_DATE, 'h')"));
    executa(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO) VALUES (1, 41)"));
    executa(QStringLiteral("DELETE FROM MOV_ORDEM_SERVICO WHERE NUMERO = 25"));
    executa(QStringLiteral(
        "INSERT INTO MOV_DAV_ESPELHO (EMPRESA, TIPO, NUMERO) VALUES "
        "(UDF_GERA_CRIPTOGRAFIA(CAST('1' AS VARCHAR(15))), UDF_GERA_CRIPTOGRAFIA('XX'), "
        "UDF_GERA_CRIPTOGRAFIA(CAST('99' AS VARCHAR(15))))"));
    executa(QStringLiteral("DELETE FROM CAD_PRODUTO"));
    executa(QStringLiteral(
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, HASH_MD5) VALUES (1, 11, 'x')"));
    EXPECT_EQ(consulta("PRO_ESPELHO_DAV", "Inclusão"), "41,26,3");
    EXPECT_EQ(consulta("PRO_ESPELHO_DAV", "Exclusão"), "25");
    EXPECT_EQ(consulta("PRO_ESPELHO_DAV", "Outro"), "");
    EXPECT_EQ(consulta("PRO_ESPELHO_PRODUTO", "Exclusão"), "10");
    EXPECT_EQ(consulta("PRO_ESPELHO_PRODUTO", "Inclusão"), "11");
}

// The Z-reduction hash brings the company's label switch back as a new column: whatever it held,
// every company reads "1" and the column is NOT NULL.
TEST_F(HashEspelhoCaudaTest, TheLabelSwitchComesBackOffWithTheZReductionHash) {
    empresa_um();
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD IMPRIME_QTD_CAIXA_ETIQUETA VARCHAR(1)"));
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET IMPRIME_QTD_CAIXA_ETIQUETA = '2'"));
    const auto f = test::falhas(ate(21));
    EXPECT_FALSE(
        f.count(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP IMPRIME_QTD_CAIXA_ETIQUETA")));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(DISTINCT IMPRIME_QTD_CAIXA_ETIQUETA) FROM "
                                   "CAD_EMPRESA")),
              "1");
    EXPECT_EQ(valor(QStringLiteral("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE "
                                   "RDB$RELATION_NAME = 'CAD_EMPRESA' AND RDB$FIELD_NAME = "
                                   "'IMPRIME_QTD_CAIXA_ETIQUETA'")),
              "1");
    // The marker is gone with the batch: a later run keeps the switch as the user sets it.
    EXPECT_FALSE(verifica_campo_existe(db(), "CAD_EMPRESA", "GERA_SINTEGRA"));
    executa(QStringLiteral("UPDATE CAD_EMPRESA SET IMPRIME_QTD_CAIXA_ETIQUETA = '2'"));
    ate(21);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(DISTINCT IMPRIME_QTD_CAIXA_ETIQUETA) FROM "
                                   "CAD_EMPRESA")),
              "2");
}

// A person e-mail shorter than 120 grows to 120 (the query that looks at it does not hold the
// table); the service-order CFOP is renamed only while the ECF CFOP is missing.
TEST_F(HashEspelhoCaudaTest, TheEmailGrowsAndTheServiceOrderCfopSplitsOnlyOnce) {
    // A database of before, whose person e-mail held 60.
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA DROP EMAIL"));
    executa(QStringLiteral("ALTER TABLE CAD_PESSOA ADD EMAIL VARCHAR(60)"));
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, EMAIL) VALUES (1, 'a@b.com.br')"));
    const auto f = test::falhas(ate(32));
    for (const QString& s : f) {
        EXPECT_FALSE(s.contains(QLatin1String("EMAIL"))) << s.toStdString();
    }
    EXPECT_EQ(obtem_tamanho_campo(db(), "EMAIL", "CAD_PESSOA"), 120);
    EXPECT_EQ(valor(QStringLiteral("SELECT EMAIL FROM CAD_PESSOA")), "a@b.com.br");

    // The split happened once; with the ECF CFOP there, a column of the old name stays.
    EXPECT_TRUE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_FATURAMENTO_ORDEM_SERVICO"));
    executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD CFOP_ORDEM_SERVICO VARCHAR(8)"));
    roda({2017, 7, 32}, {2017, 7, 32});
    EXPECT_TRUE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_ORDEM_SERVICO"));
    EXPECT_TRUE(verifica_campo_existe(db(), "CAD_EMPRESA", "CFOP_FATURAMENTO_ORDEM_SERVICO"));
}

}  // namespace teste_hash_espelho_cauda
}  // namespace zx
