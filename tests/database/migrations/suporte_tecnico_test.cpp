// A database made before the support window's repairs: the update gives it the table of the
// triggers a repair switched off, the sales orders' new columns and a label document kind wide
// enough for "Nota Fiscal Venda", and keeps every row.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "database/schema/base_schema.h"
#include "database/schema/verifica_esquema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx {
namespace teste_suporte_tecnico {

constexpr test::Marco kPasso{2019, 9, 101};

class SuporteTecnicoTest : public test::CadeiaAtualizacaoTest {
protected:
    SuporteTecnicoTest() : CadeiaAtualizacaoTest(kPasso) {}

    std::vector<std::string> diferencas() {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(d, [](const std::string& l) {
            return !l.starts_with("CAD_GATILHO_DESLIGADO") && !l.starts_with("MOV_PEDIDO_VENDA.") &&
                   !l.starts_with("MOV_IT_RELAC_PRODUTO_ETIQUETA.");
        });
        return d;
    }
};

TEST_F(SuporteTecnicoTest, AnOlderDatabaseGetsWhatTheRepairsWriteAndKeepsItsRows) {
    ASSERT_TRUE(diferencas().empty());
    executa(QStringLiteral("DROP TABLE CAD_GATILHO_DESLIGADO"));
    for (const char* c : {"TOTAL_PRODUTO", "VOLUME", "QUANTIDADE_PARCELAS", "TESTE"}) {
        executa(QStringLiteral("ALTER TABLE MOV_PEDIDO_VENDA DROP %1").arg(QLatin1String(c)));
    }
    executa(QStringLiteral("DELETE FROM MOV_IT_RELAC_PRODUTO_ETIQUETA"));
    // Firebird does not narrow a column: the old one is made again at its old width, with the
    // indexes that read it.
    executa(QStringLiteral("DROP INDEX IDXNOTA_MOV_IT_RELAC_ETIQ"));
    executa(QStringLiteral("DROP INDEX IDXPEDIDO_MOV_IT_RELAC_ETIQ"));
    executa(QStringLiteral("ALTER TABLE MOV_IT_RELAC_PRODUTO_ETIQUETA DROP TIPO_DOCUMENTO"));
    executa(QStringLiteral("ALTER TABLE MOV_IT_RELAC_PRODUTO_ETIQUETA ADD TIPO_DOCUMENTO VARCHAR(2)"));
    executa(QStringLiteral("CREATE INDEX IDXNOTA_MOV_IT_RELAC_ETIQ ON MOV_IT_RELAC_PRODUTO_ETIQUETA "
                           "(EMPRESA, TIPO_DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, SEQ_PRODUTO_DOCUMENTO)"));
    executa(QStringLiteral("CREATE INDEX IDXPEDIDO_MOV_IT_RELAC_ETIQ ON MOV_IT_RELAC_PRODUTO_ETIQUETA "
                           "(EMPRESA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SEQ_PRODUTO_DOCUMENTO)"));
    // The table's three columns, the orders' four and the narrow kind.
    ASSERT_EQ(diferencas().size(), 8u);
    insere(QStringLiteral("MOV_PEDIDO_VENDA"), {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")},
           {QStringLiteral("1"), QStringLiteral("7")});
    executa(QStringLiteral("INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, TIPO_DOCUMENTO) "
                           "VALUES (1, 1, 'NF')"));

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    EXPECT_EQ(diferencas(), std::vector<std::string>{});
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, NUMERO FROM MOV_PEDIDO_VENDA")), QStringList{"1|7"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_DOCUMENTO FROM MOV_IT_RELAC_PRODUTO_ETIQUETA")),
              QStringList{"NF"});
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE MOV_IT_RELAC_PRODUTO_ETIQUETA SET TIPO_DOCUMENTO = "
                                      "'Nota Fiscal Venda'")));
    EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO CAD_GATILHO_DESLIGADO (GATILHO) VALUES ('X')")));

    // Every update runs it again: nothing changes.
    const QStringList antes = retrato();
    roda(kPasso, kPasso);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(SuporteTecnicoTest, AnOlderDatabaseGetsTheProductsSupplierReferencesAndVolumeNumbers) {
    const auto produtos = [this] {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(d, [](const std::string& l) {
            return !l.starts_with("CAD_PRODUTO.") && !l.starts_with("CAD_IT_PRODUTO_CODIGO_BARRA.");
        });
        return d;
    };
    ASSERT_TRUE(produtos().empty());
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO DROP REFERENCIA_COMPLEMENTAR"));
    executa(QStringLiteral("ALTER TABLE CAD_PRODUTO DROP REFERENCIA_PADRAO_FORNEC"));
    executa(QStringLiteral("ALTER TABLE CAD_IT_PRODUTO_CODIGO_BARRA DROP VOLUME"));
    ASSERT_EQ(produtos().size(), 3u);
    insere(QStringLiteral("CAD_PRODUTO"),
           {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO"), QStringLiteral("REFERENCIA")},
           {QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("'ARM-1'")});

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    EXPECT_EQ(produtos(), std::vector<std::string>{});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, REFERENCIA FROM CAD_PRODUTO WHERE CADASTRO = 31")),
              QStringList{"31|ARM-1"});
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE CAD_PRODUTO SET REFERENCIA_PADRAO_FORNEC = "
                                      "'PADRAO-25-CARACTERES-XYZ', REFERENCIA_COMPLEMENTAR = 'C-1' "
                                      "WHERE CADASTRO = 31")));
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE CAD_IT_PRODUTO_CODIGO_BARRA SET VOLUME = 2")));
}

}  // namespace teste_suporte_tecnico
}  // namespace zx
