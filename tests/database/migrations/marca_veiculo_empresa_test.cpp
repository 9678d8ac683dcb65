// Vehicle brands of a database where one list served every company: the update gives each brand
// to every company whose models name it, and the rest to company 1.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zx {
namespace teste_marca_veiculo_empresa {

constexpr test::Marco kPasso{2019, 9, 60};

class MarcaVeiculoEmpresaTest : public test::CadeiaAtualizacaoTest {
protected:
    MarcaVeiculoEmpresaTest() : CadeiaAtualizacaoTest(kPasso) {}

    void SetUp() override {
        CadeiaAtualizacaoTest::SetUp();
        for (int empresa : {1, 2, 3}) {
            if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = %1").arg(empresa)) == "0") {
                executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (%1)").arg(empresa));
            }
        }
    }
    // The brand table as installed databases have it: the catalogue's columns without the company,
    // keyed by the code alone, with no generator per company; models of the older system naming
    // their brand by code.
    void forma_antiga() {
        if (verifica_tabela_existe(db(), QStringLiteral("CAD_MODELO_VEICULO"))) {
            executa(QStringLiteral("DROP TABLE CAD_MODELO_VEICULO"));
        }
        for (int empresa : {1, 2, 3}) {
            const QString g = QStringLiteral("CAD_MARCA_VEICULO_00%1").arg(empresa);
            if (verifica_gerador_existe(db(), g)) {
                executa(QStringLiteral("DROP GENERATOR ") + g);
            }
        }
        const auto& tabelas = schema::definicaoBanco(schema::Banco::Dados);
        auto antiga = *std::find_if(tabelas.begin(), tabelas.end(),
                                    [](const schema::Tabela& t) { return t.nome == "CAD_MARCA_VEICULO"; });
        std::erase_if(antiga.colunas, [](const schema::Coluna& c) { return c.nome == "EMPRESA"; });
        antiga.chavePrimaria = {"CADASTRO"};
        executa(QStringLiteral("DROP TABLE CAD_MARCA_VEICULO"));
        executa(QString::fromStdString(schema::ddlCriaTabela(antiga)));
        executa(QStringLiteral("CREATE TABLE CAD_MODELO_VEICULO (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
                               "DESCRICAO VARCHAR(50), MARCA_VEICULO INTEGER, INATIVO VARCHAR(1), "
                               "PRIMARY KEY (EMPRESA, CADASTRO))"));
    }
    QStringList marcas() {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, INATIVO FROM CAD_MARCA_VEICULO "
                                     "ORDER BY EMPRESA, CADASTRO"));
    }
    QString gerador(int empresa) {
        return valor(QStringLiteral("SELECT GEN_ID(CAD_MARCA_VEICULO_00%1, 0) FROM RDB$DATABASE").arg(empresa));
    }
};

// Brand 1 is named by the models of companies 1 and 2 (twice by 2), brand 2 by 2 and 3; brands 3
// and 5 by nobody. Each company's brands then number on from the shared list's last code; the
// models' key to the brand, where there was one, now goes by company; a second run changes
// nothing.
TEST_F(MarcaVeiculoEmpresaTest, EachBrandGoesToTheCompaniesThatNameItAndTheRestToCompanyOne) {
    for (bool chave : {true, false}) {
        SCOPED_TRACE(chave ? "models keyed to the brand" : "models without a key");
        forma_antiga();
        if (chave) {
            executa(QStringLiteral("ALTER TABLE CAD_MODELO_VEICULO ADD CONSTRAINT FK_MODELO_MARCA FOREIGN KEY "
                                   "(MARCA_VEICULO) REFERENCES CAD_MARCA_VEICULO (CADASTRO)"));
        }
        executa(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'FORD', '1')"));
        executa(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (2, 'FIAT', '1')"));
        executa(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'VOLVO', '1')"));
        executa(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (CADASTRO, DESCRICAO, INATIVO) VALUES (5, 'SCANIA', '2')"));
        for (const char* m : {"(1, 1, 'KA', 1)", "(2, 1, 'FIESTA', 1)", "(2, 2, 'FOCUS', 1)", "(2, 3, 'UNO', 2)",
                              "(3, 1, 'PALIO', 2)", "(3, 2, 'SEM MARCA', NULL)"}) {
            executa(QStringLiteral("INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO) VALUES ") +
                    QLatin1String(m));
        }
        if (!verifica_gerador_existe(db(), QStringLiteral("CAD_MARCA_VEICULO"))) {
            executa(QStringLiteral("CREATE GENERATOR CAD_MARCA_VEICULO"));
        }
        executa(QStringLiteral("SET GENERATOR CAD_MARCA_VEICULO TO 7"));

        const QString log = roda(kPasso, kPasso);
        EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
        EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1|1|FORD|1"), QStringLiteral("1|3|VOLVO|1"),
                                         QStringLiteral("1|5|SCANIA|2"), QStringLiteral("2|1|FORD|1"),
                                         QStringLiteral("2|2|FIAT|1"), QStringLiteral("3|2|FIAT|1")}));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                       "'CAD_MARCA_VEICULO' AND RDB$FIELD_NAME = 'EMPRESA' AND RDB$NULL_FLAG = 1")),
                  QStringLiteral("1"));
        for (int empresa : {1, 2, 3}) {
            EXPECT_EQ(gerador(empresa), QStringLiteral("7")) << empresa;
        }
        // The same code twice in one company is refused, in two companies taken.
        EXPECT_FALSE(aceita(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                                           "VALUES (2, 1, 'OUTRA', '1')")));
        EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                                          "VALUES (3, 3, 'OUTRA', '1')")));
        // A model names a brand of its own company only, where the key was there to follow.
        EXPECT_EQ(aceita(QStringLiteral("INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, MARCA_VEICULO) "
                                        "VALUES (3, 9, 1)")),
                  !chave);
        EXPECT_EQ(aceita(QStringLiteral("DELETE FROM CAD_MARCA_VEICULO WHERE EMPRESA = 2 AND CADASTRO = 2")), !chave);

        const QStringList antes = retrato();
        const QStringList linhas_antes = marcas();
        const QString segundo = roda(kPasso, kPasso);
        EXPECT_FALSE(segundo.contains(QStringLiteral("CAD_MARCA_VEICULO"))) << segundo.toStdString();
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(marcas(), linhas_antes);
    }
}

}  // namespace teste_marca_veiculo_empresa
}  // namespace zx
