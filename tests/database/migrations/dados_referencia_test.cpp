// The update step that brings the reference data to a database made before it came with them:
// the database the program's update leaves just before the step, with rows its users typed.

#include "cadeia_atualizacao.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Used both as the fixture's starting point and as the two ends of roda. The template therefore
// stops just before this mark, and a call to roda runs what is registered at exactly this mark.
constexpr test::Marco kPassoReferencia{2019, 9, 50};

// Adds a first company to the migrated copy, because the units of measure are stored per company
// and the step would have no owner to write them for.
class DadosReferenciaTest : public test::CadeiaAtualizacaoTest {
protected:
    DadosReferenciaTest() : CadeiaAtualizacaoTest(kPassoReferencia) {}

    // The chain starts from the bare schema: the older database's company comes here.
    void SetUp() override {
        // The base must run first: it opens the connection that `empresa` inserts through.
        CadeiaAtualizacaoTest::SetUp();
        empresa(1, "MATRIZ");
    }
    // Names just the code and the name; `insere` fills whatever else the table requires. The name
    // is put between quotes as it stands, so it must not contain an apostrophe.
    void empresa(int codigo, const char* nome) {
        insere(QStringLiteral("CAD_EMPRESA"), {QStringLiteral("CADASTRO"), QStringLiteral("NOME")},
               {QString::number(codigo), QStringLiteral("'%1'").arg(QLatin1String(nome))});
    }

    int conta(const char* tabela) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
};

// What the users of the older database typed or changed, and how it must read afterwards.
const struct {
    // Run before the step, in the order of the table. Most entries insert a row under a code that
    // the reference data also uses, while one updates a row the earlier steps had already left.
    const char* escreve;
    // Read after the step. It must give a single row, whose columns joined by '|' equal
    // `esperado`.
    const char* le;
    const char* esperado;
} kLinhasUsuario[] = {
    {"INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRAZIL', '2')",
     "SELECT NOME, INATIVO FROM CAD_PAIS WHERE CADASTRO = 1058", "BRAZIL|2"},
    {"INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
     "VALUES (3550308, 'SAMPA', 'SP', 1058, '1')",
     "SELECT NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = 3550308", "SAMPA|SP"},
    // A city under a code of the user's own, beside the IBGE one.
    {"INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
     "VALUES (10, 'CAMPINAS', 'SP', 1058, '1')",
     "SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = 10", "CAMPINAS"},
    {"INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, "
     "CODIGO_ESTADO_IBGE) "
     "VALUES ('SP', 'SAO PAULO', 18, 35)",
     "SELECT NOME_ESTADO, ALIQUOTA_ICMS FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'SP'",
     "SAO PAULO|18"},
    {"UPDATE CAD_MODELO_DOCUMENTO_FISCAL SET DESCRICAO = 'NFC-E DA LOJA' WHERE CADASTRO = '65'",
     "SELECT DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '65'", "NFC-E DA LOJA"},
    {"INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', "
     "'2')",
     "SELECT DESCRICAO, INATIVO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '55'", "NF-E|2"},
    {"INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', 'TRIBUTADO')",
     "SELECT DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '000'", "TRIBUTADO"},
    {"INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO) VALUES (3, 'LUCRO PRESUMIDO')",
     "SELECT DESCRICAO FROM CAD_REGIME_TRIBUTARIO WHERE CADASTRO = 3", "LUCRO PRESUMIDO"},
    {"INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
     "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE DA LOJA', '1', '2')",
     "SELECT DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA FROM CAD_UNIDADE_MEDIDA_PRODUTO "
     "WHERE EMPRESA = 1 AND CADASTRO = 'UN'",
     "UNIDADE DA LOJA|2"},
};

TEST_F(DadosReferenciaTest, AddsTheMissingRowsAndKeepsEveryRowTheUsersMade) {
    // Both tables must start empty: the rows below are then the users' own, and the totals checked
    // later come from those rows plus what the step adds.
    ASSERT_EQ(conta("CAD_PAIS"), 0);
    ASSERT_EQ(conta("CAD_ALIQUOTA_ICMS_ESTADO"), 0);
    for (const auto& l : kLinhasUsuario) {
        executa(QString::fromUtf8(l.escreve));
    }
    // The regime window's generator went past 3 already: it is never taken back.
    executa(QStringLiteral("SET GENERATOR CAD_REGIME_TRIBUTARIO TO 7"));

    roda(kPassoReferencia, kPassoReferencia);

    for (const auto& l : kLinhasUsuario) {
        SCOPED_TRACE(l.le);
        // The whole result is compared, not its first row, so a second row under the same key
        // would fail as well as a changed one.
        EXPECT_EQ(linhas(QString::fromUtf8(l.le)), QStringList{QString::fromUtf8(l.esperado)});
    }
    // Every IBGE municipality, and the user's own city beside them.
    EXPECT_EQ(conta("CAD_CIDADE"), 5571);
    // The user's CAMPINAS has code 10 and falls below the limit, which explains 5570 here against
    // 5571 in all. The user's SAMPA row, 3550308, is one of the 5570: the step must leave it and
    // not add another.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_CIDADE WHERE CADASTRO >= 1000000")),
              QStringLiteral("5570"));
    // The SP row typed above is one of the 27, so the step adds the 26 others.
    EXPECT_EQ(conta("CAD_ALIQUOTA_ICMS_ESTADO"), 27);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NOME, ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = 5300108")),
        QStringLiteral("BRASÍLIA|DF|1058"));
    // A state the user never typed, so this row can come from the step alone.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT CODIGO_ESTADO_IBGE, NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO "
                             "WHERE ESTADO = 'RS'")),
        QStringLiteral("43|RIO GRANDE DO SUL"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM CAD_PAIS WHERE CADASTRO = 639")),
              QStringLiteral("ARGENTINA"));
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = '57'")),
              QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO"));
    // The total includes the user's own '000', which the step has to skip.
    EXPECT_EQ(conta("CAD_TRIBUTO_ICMS"), 99);
    // Code 3 is the user's and 1 and 2 come from the step. The inner ORDER BY puts the codes in
    // order before LIST joins them.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CADASTRO, ' ') FROM (SELECT CADASTRO FROM "
                                   "CAD_REGIME_TRIBUTARIO ORDER BY 1)")),
              QStringLiteral("1 2 3"));
    // GEN_ID with an increment of 0 reads the generator without moving it. It must still be 7
    // although the highest code in the table is 3.
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(CAD_REGIME_TRIBUTARIO, 0) FROM RDB$DATABASE")),
              QStringLiteral("7"));
    // The user typed the unit 'UN' for this company, yet 'M2' still arrives: units are added one
    // by one, not withheld from a company that has some.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA FROM "
                             "CAD_UNIDADE_MEDIDA_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 'M2'")),
        QStringLiteral("METRO QUADRADO|2"));

    // The step runs on every later update: it finds nothing more to write.
    const QStringList tabelas = {QStringLiteral("CAD_PAIS"),
                                 QStringLiteral("CAD_CIDADE"),
                                 QStringLiteral("CAD_ALIQUOTA_ICMS_ESTADO"),
                                 QStringLiteral("CAD_MODELO_DOCUMENTO_FISCAL"),
                                 QStringLiteral("CAD_TRIBUTO_ICMS"),
                                 QStringLiteral("CAD_TRIBUTO_SIMPLES_NACIONAL"),
                                 QStringLiteral("CAD_TRIBUTO_IPI"),
                                 QStringLiteral("CAD_TRIBUTO_PIS"),
                                 QStringLiteral("CAD_TRIBUTO_COFINS"),
                                 QStringLiteral("CAD_REGIME_TRIBUTARIO"),
                                 QStringLiteral("CAD_UNIDADE_MEDIDA_PRODUTO")};
    QStringList antes, depois;
    for (const QString& t : tabelas) {
        // The table name goes before its count, so a failed comparison shows which table changed.
        antes << t + QLatin1Char(' ') + valor(QStringLiteral("SELECT COUNT(*) FROM ") + t);
    }
    roda(kPassoReferencia, kPassoReferencia);
    for (const QString& t : tabelas) {
        depois << t + QLatin1Char(' ') + valor(QStringLiteral("SELECT COUNT(*) FROM ") + t);
    }
    // Equal counts mean that the second run added no row to these tables and removed none on
    // balance, including those with rows typed by users.
    EXPECT_EQ(depois, antes);
}

// The units belong to each company: every company of the database gets those it lacks.
TEST_F(DadosReferenciaTest, EveryCompanyGetsTheUnitsOfMeasure) {
    // The second company must be there before the step runs, since the step gives units to the
    // companies it finds.
    empresa(2, "FILIAL");
    roda(kPassoReferencia, kPassoReferencia);
    // One result row per company, so the comparison checks both that the two companies have 25
    // units apiece and that no units were stored under another company number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, COUNT(*) FROM CAD_UNIDADE_MEDIDA_PRODUTO "
                                    "GROUP BY EMPRESA ORDER BY EMPRESA")),
              (QStringList{QStringLiteral("1|25"), QStringLiteral("2|25")}));
}

}  // namespace
}  // namespace zx
