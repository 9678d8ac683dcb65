// What the plain catalogue members add to the family: the cost centre's SPED date, the label
// model's further required fields, the shelf location's unique description, the department's
// keys and the colour lookup's F12.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

// Tests here open a registration window with abre, work its controls by name through a Driver, and
// judge the result by the messages, the focused control and the rows linhas reads back. The
// database and the session data are shared state, so each test inserts or clears the rows it
// depends on. Settings a window depends on are written before abre. The table-driven tests open a
// new window for each case and end it with reject.
class DiferencasTest : public CadastroTest {
protected:
    // The value is pasted between quotes into the SQL text, so it must hold no quote itself; the
    // cases pass "1" or "2".
    void sped(const char* valor) {
        executa(std::string("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '") + valor + "' WHERE CADASTRO = 1");
        // The session data is loaded again after the update, so that the window opened next works
        // with the new switch.
        carrega_dados_sessao();
    }
};

// With "1" the date is hidden and the description is 407 wide; with "2" the date shows and the
// description gives up 101, leaving 306. The same empty date is therefore stored as null in the
// first case and refused in the second.
TEST_F(DiferencasTest, TheCostCentreDateShowsAndIsRequiredOnlyWithTheSpedSwitch) {
    static const struct {
        const char* sped;
        bool visivel;
        int largura;
        const char* data;
        QStringList mensagens;
        const char* gravado;  // the row stored, or nullptr
    } kCasos[] = {
        {"1", false, 407, "", {}, "SEM SPED|<null>"},
        {"2", true, 306, "", {QStringLiteral("Data da Inclusão / Alteração não Informado ou Inválido. Verifique...")},
         nullptr},
        {"2", true, 306, "10/03/2026", {}, "SEM SPED|2026-03-10"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.sped) + " " + c.data);
        // The rows are read back without a condition, so the row saved by the first case would
        // otherwise turn up in the second, which expects none.
        executa("DELETE FROM CAD_CENTRO_CUSTO");
        sped(c.sped);
        auto j = abre(QStringLiteral("frmcad_centro_custo"));
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("edtdata_inclusao_alteracao")), c.visivel);
        EXPECT_EQ(d.achaControle(QStringLiteral("edtdescricao"))->width(), c.largura);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("sem sped"));
        // The date is typed only where the window shows it; the second case types an empty text
        // into it.
        if (c.visivel) {
            d.digita(QStringLiteral("edtdata_inclusao_alteracao"), QString::fromLatin1(c.data));
        }
        d.clica(QStringLiteral("btngravar"));
        QStringList esperadas;
        for (const QString& m : c.mensagens) {
            esperadas << QStringLiteral("Atenção: ") + m;
        }
        EXPECT_EQ(test::mensagens(), esperadas);
        // Columns come back joined by a bar, with a null as "<null>". The description typed in
        // small letters is expected in capitals, and 10/03/2026, day first, as 2026-03-10.
        const QStringList gravado = linhas(QStringLiteral(
            "SELECT DESCRICAO, DATA_INCLUSAO_ALTERACAO FROM CAD_CENTRO_CUSTO"));
        if (c.gravado) {
            EXPECT_EQ(gravado, QStringList{QString::fromLatin1(c.gravado)});
        } else {
            EXPECT_EQ(gravado, QStringList());
            // After the refusal the focus must be on the date, ready to be filled in.
            EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inclusao_alteracao"));
        }
        j->reject();
    }
}

// Each case fills one field more than the one before, so the message names the first field still
// blank and shows the order of the checks. A port of two blanks counts as not filled.
TEST_F(DiferencasTest, TheLabelModelChecksColumnsThenPortAfterTheDescription) {
    static const struct {
        const char* descricao;
        const char* colunas;
        const char* porta;
        const char* mensagem;  // nullptr: saved
        const char* foco;
    } kCasos[] = {
        {"", "", "", "Descrição do Modelo da Etiqueta", "edtdescricao"},
        {"ETIQUETA A4 9X3", "", "", "Quantidade de Colunas da Etiqueta", "edtcoluna_etiqueta"},
        {"ETIQUETA A4 9X3", "3", "  ", "Porta de Comunicação da Impressora", "edtporta_comunicacao"},
        {"ETIQUETA A4 9X3", "0", "lpt1", nullptr, nullptr},  // zero columns pass
    };
    // The table is not cleared between cases: the refused ones must leave it at zero rows, so the
    // case that saves has to stay last.
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.descricao) + "/" + c.colunas + "/" + c.porta);
        auto j = abre(QStringLiteral("frmcad_modelo_etiqueta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QString::fromUtf8(c.descricao));
        d.digita(QStringLiteral("edtcoluna_etiqueta"), QString::fromLatin1(c.colunas));
        d.digita(QStringLiteral("edtporta_comunicacao"), QString::fromLatin1(c.porta));
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        if (c.mensagem) {
            // This stops the test before m[0] is read from an empty list.
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.mensagem) +
                                      QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")))
                << m[0].toStdString();
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_MODELO_ETIQUETA")), QStringList{QStringLiteral("0")});
        } else {
            EXPECT_EQ(m, QStringList());
            // The port typed as "lpt1" is stored as "LPT1", and the typed zero is stored as 0, not
            // as null.
            EXPECT_EQ(linhas(QStringLiteral(
                          "SELECT DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO FROM CAD_MODELO_ETIQUETA")),
                      QStringList{QStringLiteral("ETIQUETA A4 9X3|0|LPT1")});
        }
        j->reject();
    }
}

// The description is unique over every company, the row's own code aside.
TEST_F(DiferencasTest, AShelfDescriptionAnyCompanyHoldsIsRefused) {
    // The clashing description belongs to company 2 under code 9, so a check limited to one
    // company, or to equal codes, would not find it.
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA) VALUES (2, 'OUTRA', 'OUTRA')");
    executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (2, 9, 'PRATELEIRA A', '1')");
    executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (1, 4, 'PRATELEIRA B', '1')");
    auto j = abre(QStringLiteral("frmcad_localizacao_produto"));
    Driver d(j.get());
    // Typed in small letters, the text must still match the stored capitals; the message quotes it
    // in capitals.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("prateleira a"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Descrição da Localização Física do Produto ja se Encontra "
                                         "Cadastrada - PRATELEIRA A\rInforme a Descrição Novamente...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    // Two is the number of rows inserted above: the refused save added none.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_LOCALIZACAO_PRODUTO")), QStringList{QStringLiteral("2")});

    // Saving a stored row again under its own description is no repeat.
    j->reject();
    // The old dialog is destroyed by this assignment, so the first Driver must not be used
    // afterwards and a second one is made for the new window.
    j = abre(QStringLiteral("frmcad_localizacao_produto"));
    Driver d2(j.get());
    d2.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
    d2.foca(QStringLiteral("edtdescricao"));
    // Leaving the code field brings in the stored row; the test stops here if it did not, since
    // the save below would then prove nothing.
    ASSERT_EQ(d2.texto(QStringLiteral("edtdescricao")), QStringLiteral("PRATELEIRA B"));
    d2.clica(QStringLiteral("btnalterar"));
    d2.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Only the description is typed, so the 1 expected in DESCONTAR_TITULO_BANCO has to come from the
// window itself.
TEST_F(DiferencasTest, ANewCollectionInstructionMayNotBeDiscountedAtTheBank) {
    auto j = abre(QStringLiteral("frmcad_instrucao_cobranca"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("protestar em 5 dias"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, DESCONTAR_TITULO_BANCO FROM CAD_INSTRUCAO_COBRANCA")),
              QStringList{QStringLiteral("PROTESTAR EM 5 DIAS|1")});
}

// The department window moves the focus only; F2 and Ctrl+H open nothing there.
TEST_F(DiferencasTest, TheDepartmentWindowHasNoProductLookupOrHistoryKeys) {
    // Both substitutes exist before the keys are pressed and count how often their window is
    // opened, so a key that still worked would show as a count above zero.
    test::TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    test::TelaSubstituta historico_(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre(QStringLiteral("frmcad_departamento_empresa"));
    Driver d(j.get());
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_F2);
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(produtos.aberturas, 0);
    EXPECT_EQ(historico_.aberturas, 0);
}

}  // namespace
}  // namespace zx
