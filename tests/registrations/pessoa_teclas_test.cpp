// The person window's Enter walk across its pages and its function keys.

#include "app/udm.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTest>

namespace zx::pessoa_teclas_teste {

using test::Driver;

// Drives the person window key by key and checks where the focus lands, what the boxes hold and
// which windows open. A test opens frmcad_pessoa, wraps it in a Driver, ticks the role boxes its
// case needs and sends keys; enterEm reduces one Enter to the name of the box reached. Where the
// walk depends on the company's switches, chaves sets them before the window is opened. Queued
// answers, collected messages and pessoa_historico outlive a window, so loops and TearDown put
// them back.
class PessoaTeclasTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
    }
    void TearDown() override {
        // The F12 test leaves 9 in this global; back at 0, no later test can find a person it did
        // not choose.
        pessoa_historico = 0;
        CadastroTest::TearDown();
    }
    // Varies only the two switches under test, '1' or '2' as text, and holds the other three at
    // '1' so that they cannot change the walk between cases. The UPDATE has no WHERE: every
    // company row gets the same values.
    void chaves(const char* contrato, const char* cartao) {
        executa(std::string("UPDATE CAD_EMPRESA SET UTILIZA_CONTRATO_MANUTENCAO = '") + contrato +
                "', UTILIZA_CARTAO_FIDELIDADE = '" + cartao +
                "', GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', IE_RG_OBRIGATORIO_PESSOA = '1'");
        // The UPDATE reaches only the table; the refresh brings the new switches into the dataset.
        dm->qryempresa.refresh();
    }
    static void clicaTodas(Driver& d, std::initializer_list<const char*> caixas) {
        for (const char* p : caixas) {
            d.clica(QLatin1String(p));
        }
    }
    // A person complete enough to enter its lists.
    static void preencheMinimo(Driver& d) {
        // City 1 is the LONDRINA row that SetUp inserts, so this helper depends on that insert.
        const char* const campos[][2] = {{"edtnome", "FULANO"}, {"edtendereco", "RUA"}, {"edtnumero_endereco", "1"},
                                         {"edtbairro", "CENTRO"}, {"edtcidade", "1"}};
        for (const auto& [campo, valor] : campos) {
            d.digita(QLatin1String(campo), QLatin1String(valor));
        }
    }
    // Sends one Enter from the named box and returns the name of the box focused afterwards; a box
    // that keeps its Enter gives back its own name. The box may lie on a page that is not in
    // front, and a hidden widget cannot take the focus, so its page is shown first.
    static QString enterEm(Driver& d, const char* nome) {
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        d.foca(QLatin1String(nome));
        d.tecla(Qt::Key_Return);
        return d.focado();
    }
};

// The two switches act one after the other: with contract at "2" the sales settings lead to the
// contract box, otherwise the contract is skipped and the card switch decides at once. For {"1",
// "2"} both Enters therefore end on dbgcartao_fidelidade, while {"2", "2"} goes to the contract
// box first and to the grid only from the contract's value.
TEST_F(PessoaTeclasTest, EnterAfterTheSalesSettingsAndTheContractFollowsTheCompanySwitches) {
    const struct {
        const char* contrato;
        const char* cartao;
        const char* apos_venda;
        const char* apos_contrato;
    } casos[] = {
        {"1", "1", "edtcli_dados_referencia_01", "edtcli_dados_referencia_01"},
        {"2", "1", "cbcli_contrato_manutencao", "edtcli_dados_referencia_01"},
        {"1", "2", "dbgcartao_fidelidade", "dbgcartao_fidelidade"},
        {"2", "2", "cbcli_contrato_manutencao", "dbgcartao_fidelidade"},
    };
    for (const auto& c : casos) {
        // The label joins both switches: a failure under "21" has contract "2" and card "1".
        SCOPED_TRACE(std::string(c.contrato) + c.cartao);
        chaves(c.contrato, c.cartao);
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        d.clica(QStringLiteral("cbtipo_cliente"));
        // Entering the loyalty grid checks the person first: a complete one stays there.
        preencheMinimo(d);
        EXPECT_EQ(enterEm(d, "cbcli_bloquear_venda_cheque"), QLatin1String(c.apos_venda));
        EXPECT_EQ(enterEm(d, "edtcli_valor_contrato_manutencao"), QLatin1String(c.apos_contrato));
        // The answer is queued for a question that closing may ask. If none takes it, the clear
        // drops it, and mensagens() empties the collected texts, so the next case starts with
        // neither.
        test::messages().answers.push_back(true);
        j->reject();
        test::messages().answers.clear();
        test::mensagens();
    }
}

// With both switches at "1" the contract and card stops are out of the way, and each row of the
// table is one Enter from de to para. The row for edtnome is the control: it shows that an
// ordinary box still goes to its neighbour.
TEST_F(PessoaTeclasTest, EnterJumpsBetweenPagesAndTheReferenceMemoLeavesOnItsSecondEnter) {
    chaves("1", "1");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    clicaTodas(d, {"cbtipo_cliente", "cbtipo_vendedor"});
    const struct {
        const char* de;
        const char* para;
    } saltos[] = {
        {"cbcli_nao_imprimir_carta_debito", "edtcli_local_trabalho"},
        {"cbcli_reside_um_ano_endereco", "edtcli_nome_conjuge"},
        {"edtcli_limite_debito_convenio", "edtcli_ramo_atividade"},
        {"cbven_inativo", "btngravar"},
        {"cbenquadramento_tributario", "edtcli_proximidade"},
        {"edtnome", "edtfantasia"},  // no jump: the next box
    };
    for (const auto& s : saltos) {
        EXPECT_EQ(enterEm(d, s.de), QLatin1String(s.para)) << s.de;
    }
    d.digita(QStringLiteral("mmcli_observacao"), QStringLiteral("BOM PAGADOR"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("mmcli_observacao"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtcli_convenio"));
    // The first Enter put a line break in the memo; the text read after leaving shows that it did
    // not stay there.
    EXPECT_EQ(d.controle<QPlainTextEdit>(QStringLiteral("mmcli_observacao"))->toPlainText(),
              QStringLiteral("BOM PAGADOR"));
    // A blank typed in the e-mail goes nowhere.
    d.digita(QStringLiteral("edtemail"), QStringLiteral("a b@c"));
    EXPECT_EQ(d.texto(QStringLiteral("edtemail")), QStringLiteral("ab@c"));
    test::messages().answers.push_back(true);
}

// The memos: typed text in upper case, the caret at the end on entering, and the second Enter
// takes back the break the first made and leaves for the memo's own destination.
TEST_F(PessoaTeclasTest, MemosTypeUpperCaseStartAtTheEndAndLeaveOnTheSecondEnter) {
    chaves("1", "1");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    clicaTodas(d, {"cbtipo_cliente", "cbtipo_fornecedor", "cbcli_bloquear_venda_cheque"});
    const struct {
        const char* memo;
        const char* destino;
    } casos[] = {
        {"mmcli_motivo_cliente_bloqueado", "edtcli_dados_referencia_01"},  // rule A with neither switch
        {"mmcli_observacao", "edtcli_convenio"},
        {"mmfor_observacao", "edtfor_nome_contato_venda"},  // any other memo: the next box
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.memo);
        auto* memo = d.controle<QPlainTextEdit>(QLatin1String(c.memo));
        pessoa::mostra_controle(memo);
        // setPlainText leaves the caret at the start, so the typed text can follow "JA ESCRITO"
        // only if entering the memo moves the caret to the end.
        memo->setPlainText(QStringLiteral("JA ESCRITO"));
        // The focus goes elsewhere first so that the next line is a real entry into the memo, even
        // if it already had the focus.
        d.foca(QStringLiteral("edtnome"));
        d.foca(QLatin1String(c.memo));
        QTest::keyClicks(memo, QStringLiteral(" acao"));
        // keyClicks works with ASCII characters only, so the ç is sent as the text of an unknown
        // key. It must come out as Ç, like the plain letters before it.
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(c.memo));
        // One comparison covers three rules: the caret was at the end, the typing was raised to
        // upper case, and the first Enter is an ordinary line break.
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("JA ESCRITO ACAOÇ\n"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(c.destino));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("JA ESCRITO ACAOÇ"));
        // A key between two Enters starts the count again, as does entering the memo anew.
        d.foca(QLatin1String(c.memo));
        // Enter, Left, Enter: the Left drops the count, so the last Enter is a first one again and
        // the focus stays.
        d.tecla(Qt::Key_Return);
        d.tecla(Qt::Key_Left);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(c.memo));
        // The memo now has one Enter counted. If leaving and coming back did not drop it, the next
        // Enter would be taken as the second and would leave the memo.
        d.foca(QStringLiteral("edtnome"));
        d.foca(QLatin1String(c.memo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(c.memo));
    }
    test::messages().answers.push_back(true);
}

// From "Nº Funcionários" and from the split-invoice box the Enter goes on into the new box: the
// address box walks on, the channels grid takes it as its own Enter.
TEST_F(PessoaTeclasTest, TwoJumpsHandTheirEnterOnToTheNewBox) {
    chaves("1", "1");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    clicaTodas(d, {"cbtipo_cliente", "cbtipo_convenio"});
    preencheMinimo(d);
    EXPECT_EQ(enterEm(d, "edtcli_numero_funcionarios"), QStringLiteral("edtcli_numero_endereco_cobranca"));
    auto* canais = d.controle<QAbstractItemView>(QStringLiteral("dbgcanais"));
    EXPECT_EQ(enterEm(d, "cbpermite_faturar_separado_pv"), QStringLiteral("dbgcanais"));
    // enterEm returns the grid's name whether or not the grid got the key. Only the column tells
    // them apart: 0 would mean that the grid merely took the focus.
    EXPECT_EQ(canais->currentIndex().column(), 1);  // the grid moved on from its first cell
    test::messages().answers.push_back(true);
    j->reject();
    test::messages().answers.clear();
    test::mensagens();
}

// F7 and F8 walk over persons (shared by every company, whatever their EMPRESA column holds), F4
// searches, from each box that serves them; F9 starts the change; a blank typed into the e-mail
// is dropped.
TEST_F(PessoaTeclasTest, WalkSearchAndChangeKeysActFromTheirBoxes) {
    // Each text is an open tuple that the common tail closes. EMPRESA is not filled in, and the
    // codes 9 and 10 are neighbours so that one step leads from one to the other.
    for (const char* v : {"(9, 'PRIMEIRO'", "(10, 'SEGUNDO'"}) {
        executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, "
                            "TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES ") +
                v + ", 'F', 1, '2', '1', '1', '1', '1', '1')");
    }
    for (const char* campo : {"edtcadastro", "edtnome", "edtfantasia", "edtcli_contato"}) {
        SCOPED_TRACE(campo);
        test::TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"));
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        // Typing the code loads nothing by itself; moving on to edtfantasia makes the window fetch
        // the person. The ASSERT stops the test here if that failed, since the keys would then act
        // on an empty window.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
        d.foca(QStringLiteral("edtfantasia"));
        ASSERT_EQ(d.texto(QStringLiteral("edtnome")).toStdString(), "PRIMEIRO");
        // The box is focused again before each key, so F7 and F4 also start from the box under
        // test wherever the key before left the focus.
        const auto em = [&](int tecla) {
            pessoa::mostra_controle(d.achaControle(QLatin1String(campo)));
            d.foca(QLatin1String(campo));
            d.tecla(tecla);
        };
        // From 9, F8 goes on to 10 and F7 comes back to 9, so both directions are seen with two
        // rows.
        em(Qt::Key_F8);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")).toStdString(), "SEGUNDO");
        em(Qt::Key_F7);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")).toStdString(), "PRIMEIRO");
        em(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(test::mensagens().join(QLatin1Char('\n')).toStdString(), "");
    }
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtfantasia"));
    ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // F9 is sent while a stored person is only shown; the swap of the two buttons is the sign that
    // the change has started.
    d.tecla(Qt::Key_F9);
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtemail"), QStringLiteral("a b@c"));
    EXPECT_EQ(d.texto(QStringLiteral("edtemail")).toStdString(), "ab@c");
    test::messages().answers.push_back(true);
    j->reject();
    test::messages().answers.clear();
    test::mensagens();
}

TEST_F(PessoaTeclasTest, F12OpensTheHistoryOfAStoredPersonOnly) {
    test::TelaSubstituta historico(QStringLiteral("frmcons_historico_pessoa"));
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(historico.aberturas, 0);
    // Reading the messages also empties them, so the last check of this test sees only what came
    // later.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Cadastro do Cliente não Informado ou Inexistente. Verifique...")});
    // The person is inserted with the window already open, so the same window first refuses F12
    // and then accepts it once the code is loaded.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
            "TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (9, 'CLIENTE', 1, '2', '1', '1', '1', '1', "
            "'1')");
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtnome"));
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(historico.aberturas, 1);
    // The window hands the person over through this global; the code typed above must be in it
    // when the history opens.
    EXPECT_EQ(pessoa_historico, 9);
    // F10 while "Gravar" is off (a person only shown) saves nothing.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace zx::pessoa_teclas_teste
