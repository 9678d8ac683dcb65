// Vehicles of a database made before their sale tasks, the purchase tasks' own columns and the
// model catalogue: the update gives them all and keeps the rows.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "database/schema/base_schema.h"
#include "database/schema/verifica_esquema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx {
namespace teste_veiculos_listas {

constexpr test::Marco kPasso{2019, 9, 93};

class VeiculosListasTest : public test::CadeiaAtualizacaoTest {
protected:
    VeiculosListasTest() : CadeiaAtualizacaoTest(kPasso) {}

    // Where the vehicle tables differ from what the base schema makes of them.
    std::vector<std::string> diferencas() {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(d, [](const std::string& l) {
            for (const char* t : {"CAD_VEICULO", "CAD_IT_VEICULO_PENDENCIA_COMPRA", "CAD_IT_VEICULO_PENDENCIA_VENDA",
                                  "CAD_MODELO_VEICULO"}) {
                if (l.starts_with(std::string(t) + ".") || l.find(t) != std::string::npos) {
                    return false;
                }
            }
            return true;
        });
        return d;
    }
};

TEST_F(VeiculosListasTest, AnOlderDatabaseGetsTheVehicleColumnsTablesAndKeepsItsRows) {
    ASSERT_TRUE(diferencas().empty());
    executa(QStringLiteral("DROP TABLE CAD_IT_VEICULO_PENDENCIA_VENDA"));
    executa(QStringLiteral("DROP TABLE CAD_MODELO_VEICULO"));
    // (The vehicle's colour, odometer and fleet come from the steps that give the service-order
    // listings what they read.)
    for (const char* c : {"DATA", "DESCRICAO", "OBSERVACAO", "STATUS"}) {
        executa(QStringLiteral("ALTER TABLE CAD_IT_VEICULO_PENDENCIA_COMPRA DROP %1").arg(QLatin1String(c)));
    }
    ASSERT_FALSE(diferencas().empty());
    executa(QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'GOL', 'ABC-1234')"));
    executa(QStringLiteral("INSERT INTO CAD_IT_VEICULO_PENDENCIA_COMPRA (EMPRESA, VEICULO, SEQ) VALUES (1, 7, 1)"));

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    EXPECT_EQ(diferencas(), std::vector<std::string>{});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, PLACA FROM CAD_VEICULO")), QStringList{"7|GOL|ABC-1234"});
    // What the vehicle window saves now has its place.
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE CAD_VEICULO SET COR = 'PRATA', KM = 120500, FROTA_VEICULO = 'F-12'")));
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE CAD_IT_VEICULO_PENDENCIA_COMPRA SET DATA = '2024-06-20', "
                                      "DESCRICAO = 'TROCAR PNEUS', STATUS = 'Pendente'")));
    EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO CAD_IT_VEICULO_PENDENCIA_VENDA (EMPRESA, VEICULO, SEQ, DATA, "
                                      "DESCRICAO, STATUS) VALUES (1, 7, 1, '2024-06-20', 'LAVAR', 'Concluida')")));
    EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, "
                                      "INATIVO) VALUES (1, 1, 'GOL 1.0', 1, '1')")));
    // The sale tasks are keyed like the purchase tasks.
    EXPECT_FALSE(aceita(QStringLiteral("INSERT INTO CAD_IT_VEICULO_PENDENCIA_VENDA (EMPRESA, VEICULO, SEQ) "
                                       "VALUES (1, 7, 1)")));

    // Every update runs it again: nothing changes.
    const QStringList retrato_antes = retrato();
    const QString segundo = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(segundo).empty()) << segundo.toStdString();
    EXPECT_EQ(retrato(), retrato_antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COR, KM, FROTA_VEICULO FROM CAD_VEICULO")), QStringList{"PRATA|120500|F-12"});
}

}  // namespace teste_veiculos_listas
}  // namespace zx
