// The chart of accounts on a fresh installation: the typed masked code, the level and kind
// rules, the SPED group by the company switch, and the lookup's code prompt.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

// Adds to the common fixture the company's SPED switch and the wording of the "not informed"
// refusal, which the rule cases share.
class PlanoContasTest : public CadastroTest {
protected:
    // The switch is '2' for on and '1' for off, written to every company row. The session data is
    // loaded again afterwards, since a change in the table alone would not reach values already
    // read. The tests call this before opening the window.
    void sped(bool sim) {
        executa(std::string("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '") + (sim ? "2" : "1") + "'");
        carrega_dados_sessao();
    }
    static QString naoInformado(const QString& rotulo) {
        return QStringLiteral("Atenção Exclusão: ") + rotulo +
               QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    }
};

TEST_F(PlanoContasTest, ATypedGroupCodeKeepsItsBlankGroupsAndLoadsWhenTypedAgain) {
    sped(false);
    auto j = abre(QStringLiteral("frmcad_plano_contas"));
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    // Only the first of the five groups is typed. The others are stored as blanks of their width
    // (2, 2, 2 and 3), which makes every code 15 characters long with its dots.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("01"));
    // Leaving the code box is what looks the code up. This one doesn't exist yet, so the form
    // offers "btngravar"; for a known code it offers "btnalterar", as at the end of the test.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("receitas"));
    test::escolhe(d, QStringLiteral("cbtipo"), 0);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The brackets make the trailing blanks of the code visible in the comparison.
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || CADASTRO || ']', DESCRICAO, TIPO, INATIVO FROM CAD_PLANO_CONTAS")),
              QStringList{QStringLiteral("[01.  .  .  .   ]|RECEITAS|Sintético|1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão")});

    // A detail account below it, then the group again by its code.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("01020105001"));
    d.foca(QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("vendas"));
    // Entry 1 makes this a detail account, which also needs a financial kind; the group above was
    // saved without one.
    test::escolhe(d, QStringLiteral("cbtipo"), 1);
    test::escolhe(d, QStringLiteral("cbtipo_lancamento_financeiro"), 3);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("01"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("RECEITAS"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Typing "01" again loaded the group instead of adding a second one. A blank sorts before a
    // digit, so the group comes ahead of its detail "01.02.01.05.001".
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || CADASTRO || ']' FROM CAD_PLANO_CONTAS ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("[01.  .  .  .   ]"), QStringLiteral("[01.02.01.05.001]")}));
}

TEST_F(PlanoContasTest, TheLevelKindAndSpedRulesRefuseInOrder) {
    struct Caso {
        const char* nome;
        bool sped;
        int tipo;        // -1: none chosen
        int lancamento;  // index in the kind list (0: blank)
        const char* data;
        QString mensagem;  // empty: saved
        const char* foco;
    };
    // The cases climb the checks one at a time: level, financial kind, SPED date, SPED nature. The
    // first lacks all of them yet expects only the level's message, so checking stops at the first
    // refusal. A group (level 0) is saved without the later ones even with SPED on, and a detail
    // with SPED off needs just its kind.
    const Caso casos[] = {
        {"no level", true, -1, 0, "", naoInformado(QStringLiteral("Nível do Plano de Contas")), "cbtipo"},
        {"group without kind or SPED data", true, 0, 0, "", {}, ""},
        {"detail without kind", false, 1, 0, "", naoInformado(QStringLiteral("Lançamento Financeiro")),
         "cbtipo_lancamento_financeiro"},
        {"detail without SPED books", false, 1, 1, "", {}, ""},
        {"detail, SPED books, no date", true, 1, 1, "",
         QStringLiteral("Atenção: Data da Inclusão / Alteração não Informado ou Inválido. Verifique..."),
         "edtdata_inclusao_alteracao"},
        {"detail, SPED books, no nature", true, 1, 1, "14/12/2026",
         naoInformado(QStringLiteral("Código da Natureza da Conta")), "cbcodigo_natureza_conta"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sped(c.sped);
        auto j = abre(QStringLiteral("frmcad_plano_contas"));
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("gbsped")), c.sped);
        // Every case takes its own code, "01" to "06", so a row saved by an earlier case is
        // neither loaded nor counted. The pattern gives two digits only up to nine cases.
        const QString codigo = QStringLiteral("0%1").arg(++n);
        d.digita(QStringLiteral("edtcadastro"), codigo);
        d.foca(QStringLiteral("edtdescricao"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CONTA"));
        if (c.tipo >= 0) {
            test::escolhe(d, QStringLiteral("cbtipo"), c.tipo);
        }
        test::escolhe(d, QStringLiteral("cbtipo_lancamento_financeiro"), c.lancamento);
        if (*c.data) {
            d.digita(QStringLiteral("edtdata_inclusao_alteracao"), QString::fromLatin1(c.data));
        }
        d.clica(QStringLiteral("btngravar"));
        // The stored code is padded, so "02" alone would not equal it; searching for "02." matches
        // its first group.
        const QString onde = QStringLiteral("SELECT COUNT(*) FROM CAD_PLANO_CONTAS WHERE CADASTRO STARTING WITH '%1.'")
                                 .arg(codigo);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(linhas(onde), QStringList{QStringLiteral("1")});
        } else {
            EXPECT_EQ(test::mensagens(), QStringList{c.mensagem});
            // A refusal also leads the user to the box that must be filled.
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
            EXPECT_EQ(linhas(onde), QStringList{QStringLiteral("0")});
        }
    }
}

TEST_F(PlanoContasTest, TheLookupTypesACodeWithItsDotsAndHandsTheTextCodeBack) {
    for (const char* c : {"01.  .  .  .   ", "01.01.  .  .   ", "01.02.  .  .   ", "02.  .  .  .   "}) {
        executa(std::string("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO) VALUES (1, '") +
                c + "', 'CONTA " + c + "', 'Sintético', '1')");
    }
    // The lookup answers through this global, so it is emptied first; a value left by an earlier
    // window could otherwise pass for the answer.
    texto_retorno.clear();
    auto j = abre(QStringLiteral("frmcons_plano_contas"));
    Driver d(j.get());
    QString tipo, resposta;
    // The '0' pressed on the grid opens the prompt and is already its first character. With the
    // "102" typed there it makes "0102", which the prompt shows as "01.02".
    test::comJanelas([&] { QTest::keyClick(d.achaControle(QStringLiteral("dbconsulta")), '0'); },
                     {[&](Driver& p) {
                         // The field type is a global as well; it is copied while the prompt is
                         // open and checked after it has closed.
                         tipo = tipo_campo_consulta;
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("102"));
                         resposta = p.texto(QStringLiteral("edtprocura"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(tipo, QStringLiteral("plano contas"));
    EXPECT_EQ(resposta, QStringLiteral("01.02"));
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("01.02.  .  ."));
    d.clica(QStringLiteral("btnselecionar"));
    // The code handed back keeps its full width with the three last blanks, which the grid's text
    // above lacks. Callers get the code exactly as the table stores it.
    EXPECT_EQ(texto_retorno, QStringLiteral("01.02.  .  .   "));
}

// A plain TEST is enough: the function works on its two texts alone and needs neither database nor
// window.
TEST(CodigoMascaradoTest, EachGroupTakesItsWidth) {
    struct Caso {
        const char* tipo;
        const char* texto;
        const char* codigo;
    };
    // Missing groups become blanks of their width, whether the dots are typed or not: "01" and
    // "01...." give the same code, and "01..03.." keeps its gap in the second group. The product
    // structure has groups of 3, 3, 3, 4, 5 and 6. A complete code and a type without groups come
    // back unchanged.
    const Caso casos[] = {
        {"plano contas", "01", "01.  .  .  .   "},
        {"plano contas", "01....", "01.  .  .  .   "},
        {"plano contas", "01..03..", "01.  .03.  .   "},
        {"plano contas", "01.02.01.05.001", "01.02.01.05.001"},
        {"estrutura produto", "001", "001.   .   .    .     .      "},
        {"estrutura produto", "001.002.", "001.002.   .    .     .      "},
        {"lista servico", "17.05", "17.05"},
        {"ftString", "ABC", "ABC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.texto);
        EXPECT_EQ(preenche_codigo_mascarado(QString::fromLatin1(c.tipo), QString::fromLatin1(c.texto)),
                  QString::fromLatin1(c.codigo));
    }
}

}  // namespace
}  // namespace zx
