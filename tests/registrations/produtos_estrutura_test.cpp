// Product structures: the six-level path of the lookup, its code and description searches,
// and the node with its partners' commissions saved, refused and deleted.

#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// A code in its stored form from its filled groups ("001.002" -> "001.002.   .    .     .      ").
std::string codigoEstrutura(const std::string& grupos) {
    // The blank mask is 29 characters: groups of 3, 3, 3, 4, 5 and 6 blanks with a dot between
    // them. Cutting off as many characters as grupos holds keeps each later dot in its place:
    // "001.002" replaces the first 7 and the tail starts at the second dot. A grupos longer than
    // the mask makes substr throw.
    std::string c = "   .   .   .    .     .      ";
    return grupos + c.substr(grupos.size());
}

// Rows are seeded straight through SQL, then the screen is driven by keys and focus changes. The
// tests of the registration form keep their window in j_, and those of the lookup hold theirs in a
// local.
class EstruturaTest : public test::CadastroTest {
protected:
    // The texts are pasted into the statement as they are, so neither may hold an apostrophe. The
    // default INATIVO "1" is also what the form stores for a new node.
    void no(const std::string& grupos, const std::string& descricao, const char* inativo = "1") {
        executa("INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '" +
                codigoEstrutura(grupos) + "', '" + descricao + "', '" + inativo + "')");
    }
    void parceiro(int codigo, const char* nome) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (" + std::to_string(codigo) + ", '" +
                nome + "', '2')");
    }
    // The cast is unchecked and j_ is null until abreCadastro() has run, so call that first.
    // modelo(), celula(), enter() and comissao() all depend on this.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    // Writes through the model's EditRole, as a cell editor would, into the row that is current at
    // the time of the call. A failed ASSERT_TRUE leaves this helper but not the test that called
    // it.
    void celula(const char* campo, const QString& texto) {
        const int linha = modelo().linhaAtual();
        ASSERT_TRUE(modelo().setData(modelo().index(linha, modelo().colunaDoCampo(campo)), texto, Qt::EditRole));
    }
    void enter() { QTest::keyClick(janela()->tabela(), Qt::Key_Return); }
    // Fills one line, partner before percentage, with Enter after each value. It adds no line
    // itself and starts on whichever row is current.
    void comissao(const char* parceiro_, const char* percentual) {
        celula("PARCEIRO", QLatin1String(parceiro_));
        enter();
        celula("COMISSAO", QLatin1String(percentual));
        enter();
    }
    // The window stays owned by j_ and the Driver gets a plain pointer. A second call would
    // destroy the first window, so a Driver from an earlier call must not be used after it.
    Driver abreCadastro() {
        j_ = abre(QStringLiteral("frmcad_estrutura_produto"));
        return Driver(j_.get());
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(EstruturaTest, ThePathJoinsTheLevelsFoundAndSkipsAMissingAncestor) {
    no("001", "CASA");
    no("001.002.003", "COZINHA");  // its level-2 ancestor 001.002 does not exist
    no("001.002.003.0004", "PANELAS");
    // The level-5 ancestor 001.002.003.0004.00005 is missing too, so INOX is expected to follow
    // PANELAS directly in the path.
    no("001.002.003.0004.00005.000006", "INOX");
    no("002", "JARDIM");
    // This global carries the seed into the lookup and the chosen code back out. Emptying it keeps
    // a value left by earlier code from moving the start of the list.
    texto_retorno.clear();
    auto j = abre(QStringLiteral("frmcons_estrutura_produto"));
    Driver d(j.get());
    EXPECT_EQ(test::mensagens(), QStringList());
    // The grid shows the codes without their trailing blanks, 23 characters for a first-level
    // node, while the choice returned below is the full 29-character stored form.
    EXPECT_EQ(test::linhasGrade(j.get()),
              (QStringList{QStringLiteral("001.   .   .    .     .|CASA"),
                           QStringLiteral("001.002.003.    .     .|CASA - COZINHA"),
                           QStringLiteral("001.002.003.0004.     .|CASA - COZINHA - PANELAS"),
                           QStringLiteral("001.002.003.0004.00005.000006|CASA - COZINHA - PANELAS - INOX"),
                           QStringLiteral("002.   .   .    .     .|JARDIM")}));
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QString::fromStdString(codigoEstrutura("001")));
}

TEST_F(EstruturaTest, ASeedGivingFewerThanAScreenfulListsFromTheTopAndSairChoosesNothing) {
    // 10 + i runs from 11 to 35, so one "0" in front gives the three-digit codes 011 to 035.
    for (int i = 1; i <= 25; ++i) {
        no("0" + std::to_string(10 + i), "NO " + std::to_string(i));
    }
    struct Caso {
        const char* semente;
        const char* primeiro;
    };
    // 19 codes from 017 on keep the seed; from 018 on there are 18, so the list starts at the top.
    for (const Caso& c : {Caso{"017", "017.   .   .    .     ."}, Caso{"018", "011.   .   .    .     ."}}) {
        SCOPED_TRACE(c.semente);
        // The seed is set on every pass because leaving with btnSair empties it. Since it is not
        // empty here, the last check of the loop shows that the button cleared it.
        texto_retorno = QString::fromLatin1(c.semente);
        auto j = abre(QStringLiteral("frmcons_estrutura_produto"));
        Driver d(j.get());
        EXPECT_EQ(test::linhasGrade(j.get()).first().section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.primeiro));
        d.clica(QStringLiteral("btnSair"));
        EXPECT_EQ(texto_retorno, QString());
    }
}

TEST_F(EstruturaTest, ADescriptionSearchFindsAnyLevelAndSortsByThePathACodeSearchStartsThere) {
    no("001", "ZETA");
    no("001.001", "CARRO");
    no("002", "CASA");
    no("002.001", "MESA");
    no("003", "OUTRO");
    texto_retorno.clear();
    auto j = abre(QStringLiteral("frmcons_estrutura_produto"));
    Driver d(j.get());
    // The key typed on the grid opens the prompt and counts as its first character: 'c' here and
    // "a" in the handler search for "ca", which matches the upper-case descriptions. The handler
    // reads tipo_campo_consulta while the prompt is open.
    QString tipo;
    test::comJanelas([&] { QTest::keyClick(d.achaControle(QStringLiteral("dbconsulta")), 'c'); },
                     {[&](Driver& p) {
                         tipo = tipo_campo_consulta;
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("a"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(tipo, QStringLiteral("ftString"));
    QStringList caminhos;
    // Dropping the code leaves the path alone. By code ZETA - CARRO (001.001) would come first; by
    // path it comes last. ZETA itself is not listed, as only its child matches.
    for (const QString& l : test::linhasGrade(j.get())) {
        caminhos << l.section(QLatin1Char('|'), 1);
    }
    // Every node whose own or an ancestor's description starts with "CA", by path, not by code.
    EXPECT_EQ(caminhos, (QStringList{QStringLiteral("CASA"), QStringLiteral("CASA - MESA"),
                                     QStringLiteral("ZETA - CARRO")}));
    auto& k = j;
    Driver& dk = d;

    // A code search: the prompt puts the mask's dots in, the list starts at the first code not below.
    QString digitado;
    // A digit as the first key selects the code search. '0' plus "020" makes 0020, which the mask
    // shows as "002.0". A blank sorts before '0', so 002 with its empty second group is below that
    // text and the list starts at 002.001.
    test::comJanelas([&] { QTest::keyClick(dk.achaControle(QStringLiteral("dbconsulta")), '0'); },
                     {[&](Driver& p) {
                         tipo = tipo_campo_consulta;
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("020"));
                         digitado = p.texto(QStringLiteral("edtprocura"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(tipo, QStringLiteral("estrutura produto"));
    EXPECT_EQ(digitado, QStringLiteral("002.0"));
    EXPECT_EQ(test::codigoAtual(k.get()), QStringLiteral("002.001.   .    .     ."));
}

TEST_F(EstruturaTest, ANewNodeIsSavedOnEnteringTheGridThenItsCommissionsWithF10) {
    parceiro(7, "PARCEIRO SETE");
    parceiro(8, "PARCEIRO OITO");
    Driver d = abreCadastro();
    EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
    // The digits are typed without dots; the stored code checked below has the mask's dots and
    // blanks.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("001002"));
    d.foca(QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("Ferramentas"));
    // Moving the focus into the grid is what saves the node, so its row is already in the table
    // before F10.
    d.foca(QStringLiteral("dbcomissao_parceiro"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The brackets make the trailing blanks of the stored code part of the comparison.
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || CADASTRO || ']', DESCRICAO, INATIVO FROM CAD_ESTRUTURA_PRODUTO")),
              QStringList{QStringLiteral("[001.002.   .    .     .      ]|Ferramentas|1")});
    comissao("7", "2.5");
    // The same partner again is refused; the first row stays.
    comissao("7", "3");
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Já foi informada uma comissão para o parceiro PARCEIRO SETE.")});
    janela()->grade().novaLinha();
    comissao("8", "1");
    // The refused attempt still counts in the grid's numbering, so partner 8 has sequence 3 here.
    // The save closes the gap: the table then holds 1 and 2.
    EXPECT_EQ(janela()->itens().fieldByName("SEQ").asInteger(), 3);
    d.tecla(Qt::Key_F10);
    // Reading the messages also empties the list, so the refusal read above is gone and this
    // covers the F10 save alone.
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || CADASTRO || ']', SEQ, PARCEIRO, COMISSAO FROM "
                                    "CAD_IT_ESTRUTURA_COMISSAO_PARC ORDER BY SEQ")),
              (QStringList{QStringLiteral("[001.002.   .    .     .      ]|1|7|2.5"),
                           QStringLiteral("[001.002.   .    .     .      ]|2|8|1")}));
    // One history row is expected, for the node; the commissions add none of their own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_ESTRUTURA_PRODUTO")});
    // Cleared for the next node.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    EXPECT_EQ(janela()->itens().recordCount(), 0);
}

// F4 in the partner column opens the person lookup among the agreement partners, seeded with
// the line's partner name; the chosen person fills the line. In the commission column it opens
// nothing.
TEST_F(EstruturaTest, F4InThePartnerColumnTakesThePartnerTheLookupChooses) {
    parceiro(7, "PARCEIRO SETE");
    parceiro(8, "PARCEIRO OITO");
    Driver d = abreCadastro();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("003"));
    d.foca(QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("Brinquedos"));
    d.foca(QStringLiteral("dbcomissao_parceiro"));
    ASSERT_EQ(d.focado(), QStringLiteral("dbcomissao_parceiro"));
    ASSERT_EQ(janela()->itens().state(), db::ClientDataSet::State::Insert);
    const int linha = modelo().linhaAtual();
    // Setting the partner code is enough to fill NOME_PARCEIRO, with no Enter needed. That name is
    // the seed expected by the lookup further down.
    celula("PARCEIRO", QStringLiteral("7"));
    ASSERT_EQ(janela()->itens().fieldByName("NOME_PARCEIRO").asString(), QStringLiteral("PARCEIRO SETE"));

    // Takes the place of the person lookup, answers with code 8 and records how often it was
    // opened and what it was given.
    test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 8);
    // Both flags start opposite to what is expected later, so the checks after F4 prove that the
    // key sets them.
    consulta_clientes = true;
    consulta_convenios = false;
    janela()->tabela()->setCurrentIndex(modelo().index(linha, modelo().colunaDoCampo("COMISSAO")));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(pessoas.aberturas, 0);
    janela()->tabela()->setCurrentIndex(modelo().index(linha, modelo().colunaDoCampo("PARCEIRO")));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(pessoas.aberturas, 1);
    EXPECT_EQ(pessoas.texto_recebido, QStringLiteral("PARCEIRO SETE"));
    // The seed is the name alone; the line's code 7 is not handed over.
    EXPECT_EQ(pessoas.codigo_recebido, 0);
    EXPECT_TRUE(consulta_convenios);
    EXPECT_FALSE(consulta_clientes);
    EXPECT_EQ(janela()->itens().fieldByName("PARCEIRO").asString(), QStringLiteral("8"));
    EXPECT_EQ(janela()->itens().fieldByName("NOME_PARCEIRO").asString(), QStringLiteral("PARCEIRO OITO"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(EstruturaTest, AStoredNodeOnlyViewedSendsTheGridToAlterarAndIsDeletedWithItsCommissions) {
    no("005", "ROUPAS");
    for (int p : {7, 8, 9}) {
        parceiro(p, "P");
        // Partners 7, 8 and 9 get the sequences 1, 2 and 3 through p - 6.
        executa("INSERT INTO CAD_IT_ESTRUTURA_COMISSAO_PARC (EMPRESA, CADASTRO, SEQ, PARCEIRO, COMISSAO) VALUES (1, '" +
                codigoEstrutura("005") + "', " + std::to_string(p - 6) + ", " + std::to_string(p) + ", 1)");
    }
    Driver d = abreCadastro();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("005"));
    // Leaving the code field loads the stored node together with its three commission rows.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ROUPAS"));
    EXPECT_EQ(janela()->itens().recordCount(), 3);
    d.foca(QStringLiteral("dbcomissao_parceiro"));
    EXPECT_EQ(d.focado(), QStringLiteral("btnalterar"));
    // Still three rows: the refused entry has not started a new line, unlike the entry for a new
    // node.
    EXPECT_EQ(janela()->itens().recordCount(), 3);

    // The answer must be queued before the click, because the confirmation is asked while the
    // click is being handled.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Estrutura do Produto|ROUPAS ?")});
    // The subquery puts both counts in one row, nodes first and commissions second.
    EXPECT_EQ(linhas(QStringLiteral("SELECT (SELECT COUNT(*) FROM CAD_ESTRUTURA_PRODUTO), COUNT(*) FROM "
                                    "CAD_IT_ESTRUTURA_COMISSAO_PARC")),
              QStringList{QStringLiteral("0|0")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão|CAD_ESTRUTURA_PRODUTO")});
}

}  // namespace
}  // namespace zx
