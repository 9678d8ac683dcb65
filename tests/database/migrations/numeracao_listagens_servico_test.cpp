// An installation updated before the step that installs the statement numbering and the
// service-order listings: the database the program's update leaves just before it.

#include "cadeia_atualizacao.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Checks, on a database brought to just before one update step, that the step installs three
// numbering triggers and two service-order listing procedures, and that running it again leaves
// the database the same. The fixture and both calls of roda share this mark, so the state prepared
// and the step run stay matched. The first test reads the result from the Firebird system tables;
// the second stores orders and reads them back through the installed procedures.
constexpr test::Marco kPassoNumeracao{2019, 9, 70};

class NumeracaoListagensTest : public test::CadeiaAtualizacaoTest {
protected:
    NumeracaoListagensTest() : CadeiaAtualizacaoTest(kPassoNumeracao) {}

    // "T NAME" / "P NAME" of the five objects that stand switched on and compiled.
    QStringList vigentes() {
        // A trigger must be both active and validly compiled to be listed, a procedure just
        // validly compiled, so an object that is present but switched off or invalid is missing
        // from the result. TRIM drops the padding of the system names, and the sort on the
        // prefixed text puts the P lines before the T lines.
        return linhas(QStringLiteral(
            "SELECT 'T ' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN "
            "('CAD_IT_CONTA_01', 'MOV_IT_CHEQUE_RECEBIDO_01', 'CAD_IT_VEICULO_DESPESA_01') AND "
            "RDB$TRIGGER_INACTIVE = 0 AND RDB$VALID_BLR = 1 UNION ALL SELECT 'P ' || "
            "TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
            "('PRO_MOV_ORDEM_SERVICO', 'PRO_MOV_ORDEM_SERVICO_MECANICA') AND RDB$VALID_BLR = 1 "
            "ORDER BY 1"));
    }
};

TEST_F(NumeracaoListagensTest, TheStepInstallsTheNumberingAndTheListingsOnceAndForAll) {
    // An assertion rather than an expectation: if one of the objects already stood here, finding
    // it after the run would prove nothing about the step.
    ASSERT_EQ(vigentes(), QStringList());
    roda(kPassoNumeracao, kPassoNumeracao);
    const QStringList todos = {"P PRO_MOV_ORDEM_SERVICO", "P PRO_MOV_ORDEM_SERVICO_MECANICA",
                               "T CAD_IT_CONTA_01", "T CAD_IT_VEICULO_DESPESA_01",
                               "T MOV_IT_CHEQUE_RECEBIDO_01"};
    EXPECT_EQ(vigentes(), todos);
    // The columns the listings read, as they return them.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), "
                  "F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN "
                  "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                  "(RF.RDB$RELATION_NAME = 'CAD_EQUIPAMENTO' AND RF.RDB$FIELD_NAME IN ('MARCA', "
                  "'MODELO', 'NUMERO_SERIE')) OR (RF.RDB$RELATION_NAME = 'CAD_VEICULO' AND "
                  "RF.RDB$FIELD_NAME IN ('COR', 'KM')) ORDER BY 1")),
              (QStringList{"CAD_EQUIPAMENTO.MARCA|37|30", "CAD_EQUIPAMENTO.MODELO|37|30",
                           "CAD_EQUIPAMENTO.NUMERO_SERIE|37|30", "CAD_VEICULO.COR|37|30",
                           "CAD_VEICULO.KM|8|<null>"}));
    // Every update runs it again: nothing changes.
    const QStringList antes = retrato();
    // The snapshot was taken after the first run, so the comparison covers the second run alone.
    roda(kPassoNumeracao, kPassoNumeracao);
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(vigentes(), todos);
}

// The workshop order's vehicle and the technical order's equipment come back through the
// listings the order windows read.
TEST_F(NumeracaoListagensTest, TheOrderListingsReadTheVehicleAndTheEquipment) {
    roda(kPassoNumeracao, kPassoNumeracao);
    // Values are handed over as SQL literals, so text carries its own quotes ('CLIENTE') while
    // numbers do not. The company, customer, vehicle and equipment are stored before the orders
    // that name them.
    insere(QStringLiteral("CAD_EMPRESA"), {QStringLiteral("CADASTRO")}, {QStringLiteral("1")});
    insere(QStringLiteral("CAD_PESSOA"), {QStringLiteral("CADASTRO"), QStringLiteral("NOME")},
           {QStringLiteral("200"), QStringLiteral("'CLIENTE'")});
    insere(QStringLiteral("CAD_VEICULO"),
           {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO"), QStringLiteral("PLACA"),
            QStringLiteral("COR"), QStringLiteral("KM")},
           {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("'ABC1D23'"),
            QStringLiteral("'PRATA'"), QStringLiteral("81000")});
    insere(QStringLiteral("CAD_EQUIPAMENTO"),
           {QStringLiteral("EMPRESA"), QStringLiteral("CADASTRO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("MARCA"), QStringLiteral("NUMERO_SERIE")},
           {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("'IMPRESSORA'"),
            QStringLiteral("'EPSON'"), QStringLiteral("'SN-9'")});
    // Order 1 names vehicle 5 and no equipment; order 2 below names equipment 7 and no vehicle, so
    // each listing has its own order to find.
    insere(QStringLiteral("MOV_ORDEM_SERVICO"),
           {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
            QStringLiteral("VEICULO"), QStringLiteral("STATUS")},
           {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("5"),
            QStringLiteral("'Aberta'")});
    insere(QStringLiteral("MOV_ORDEM_SERVICO"),
           {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
            QStringLiteral("EQUIPAMENTO"), QStringLiteral("STATUS")},
           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("7"),
            QStringLiteral("'Aberta'")});
    // Two orders are stored by now, yet exactly one row is expected. Its plate, colour and 81000
    // km come from vehicle 5, since the order row holds just the vehicle's number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, PLACA_VEICULO, COR_VEICULO, KM_VEICULO FROM "
                                    "PRO_MOV_ORDEM_SERVICO_MECANICA('Select', 1, 0, 0, NULL, 1)")),
              QStringList{"1|ABC1D23|PRATA|81000"});
    // This procedure takes one argument more than the workshop one. MODELO was not given for the
    // equipment, so the query reads the description and the brand.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO_EQUIPAMENTO, MARCA_EQUIPAMENTO FROM "
                                    "PRO_MOV_ORDEM_SERVICO('Select', 1, 0, 0, 0, NULL, 2)")),
              QStringList{"2|IMPRESSORA|EPSON"});
}

}  // namespace
}  // namespace zx
