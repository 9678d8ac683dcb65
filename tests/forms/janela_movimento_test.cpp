// The movement window family over every member: the rules the family keeps (header first,
// "Gravar" focused to store, the item grid's keys, numbering, the lock, the closing question).
// No business window is built on the family yet, so the table holds the family's own test
// member: a header of the sales-invoice table with its service lines.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace janela_movimento {

// What the table needs of a member: how to make it, a valid header, a line typed in the grid.
struct MembroMovimento {
    QString nome;
    std::function<std::unique_ptr<forms::JanelaMovimento>()> cria;
    std::string tabela;        // header table
    std::string tabelaLinhas;  // its first grid's table
    QString campoCabecalho;    // a header edit that makes the header valid
    QString valorCabecalho;
    QString textoLinha;        // typed into the entry column of a line
    int colunaAposEntrada = 0; // where Tab from the entry column lands (past skipped columns)
    int colunaDecimal = 0;     // a column of amounts
    int colunaRegistro = 0;    // a column with F3 and F4
    std::string linhaTotal;    // a line column the header sums ...
    std::string cabecalhoTotal;  // ... into this header column
    int* aberturasRegistro = nullptr;
    int* aberturasConsulta = nullptr;
};

int registroServico = 0;
int consultaServico = 0;
// What the service column's registration does besides being counted (a case opens a child).
std::function<void()> filhoRegistro;

// The family's test member: the invoice header under series 1 with its service lines.
class NotaServicoTeste : public forms::JanelaMovimento {
public:
    NotaServicoTeste() : forms::JanelaMovimento(declara()) {
        registro().detalhe(0).beforePost = [](db::ClientDataSet& l) {
            l.fieldByName("TOTAL").setValue(l.fieldByName("QUANTIDADE").asFloat() * l.fieldByName("VALOR").asFloat());
        };
    }

protected:
    std::vector<db::Value> chaveInicial() const override { return {db::Value(empresa_atual), db::Value(1)}; }
    void novoRegistro() override {
        cabecalho().fieldByName("TIPO_NOTA").setValue("NF");
        cabecalho().fieldByName("COMUNICADO_ENVIO_NFE_POR_EMAIL").setValue("1");
    }
    void valida() override {
        if (cabecalho().fieldByName("CLIENTE").asInteger() < 1) {
            mostra_mensagem(QStringLiteral("Cliente não informado. Preencha o campo para poder salvar o registro..."));
            controle(QStringLiteral("edtcliente"))->setFocus();
            throw Abort();
        }
    }

private:
    static forms::DeclaracaoJanelaMovimento declara() {
        forms::DeclaracaoJanelaMovimento d;
        d.registro = {QStringLiteral("frmmov_nota_fiscal_venda"), "MOV_NOTA_FISCAL_VENDA",
                      {"EMPRESA", "SERIE", "NUMERO"}, {"MOV_IT_NOTA_VENDA_SERVICO"}};
        d.titulo = QStringLiteral("Nota de Serviços (teste)");
        d.cabecalho = {ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 80),
                       ui::edit("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE", 80)};
        forms::DeclaracaoGradeMovimento g;
        g.nome = QStringLiteral("dbservico");
        g.colunas = {{"SERVICO", QStringLiteral("Serviço")},
                     {"DESCRICAO_SERVICO", QStringLiteral("Descrição"), {}, true},
                     {"UNIDADE_SERVICO", QStringLiteral("UN"), {}, true},
                     {"QUANTIDADE", QStringLiteral("Quantidade")},
                     {"VALOR", QStringLiteral("Valor")},
                     {"TOTAL", QStringLiteral("Total"), {}, true}};
        g.decimais = {3, 4};
        g.salto = [](int c) { return c == 1 || c == 2 ? c + 1 : c; };
        g.registro[0] = [] {
            ++registroServico;
            if (filhoRegistro) {
                filhoRegistro();
            }
        };
        g.consulta[0] = [] { ++consultaServico; };
        g.pergunta_exclusao = [](db::ClientDataSet& l) {
            return QStringLiteral("Desejas Realmente Excluir o Serviço ") + l.fieldByName("DESCRICAO_SERVICO").asString() +
                   QStringLiteral(" da Nota Fiscal ?");
        };
        g.totais = {{"TOTAL", "TOTAL_SERVICO", 2}};
        d.grades = {g};
        d.item = QStringLiteral("Nota de Serviços");
        d.pergunta_inclusao = QStringLiteral("O Sistema Detectou que a Nota não foi Salva.\r\rDesejas Realmente Sair?");
        d.pergunta_alteracao = QStringLiteral("O Sistema Detectou que a Nota foi Alterada.\r\rDesejas Realmente Sair?");
        return d;
    }
};

std::vector<MembroMovimento> membros() {
    return {{QStringLiteral("nota de serviços (teste)"), [] { return std::make_unique<NotaServicoTeste>(); },
             "MOV_NOTA_FISCAL_VENDA", "MOV_IT_NOTA_VENDA_SERVICO", QStringLiteral("edtcliente"), QStringLiteral("7"),
             QStringLiteral("12"), 3, 3, 0, "TOTAL", "TOTAL_SERVICO", &registroServico, &consultaServico}};
}

class JanelaMovimentoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        numero_documento = 0;
        registroServico = consultaServico = 0;
    }
    void TearDown() override {
        numero_documento = 0;
        filhoRegistro = {};
        JanelaTest::TearDown();
    }
    void guarda(const MembroMovimento& m, int numero) {
        executa("INSERT INTO " + m.tabela +
                " (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE) VALUES (1, 1, " +
                std::to_string(numero) + ", 'NF', '1', 3)");
    }
    int conta(const std::string& tabela) {
        return linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromStdString(tabela)).value(0).toInt();
    }
    QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbservico")); }
    // Into the grid: the header is checked and posted, a line starts at the entry column.
    void entraGrade(Driver& d, forms::JanelaMovimento& j) {
        QApplication::setActiveWindow(&j);
        j.tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        (void)d;
    }
    void digitaCelula(forms::JanelaMovimento& j, const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        (void)j;
    }
    int colunaAtual(forms::JanelaMovimento& j) { return j.tabela(0)->currentIndex().column(); }
};

TEST_F(JanelaMovimentoTest, LimparShowsTheNextNumberAndClosingAnUntouchedRecordAsksNothing) {
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        guarda(m, 4);
        auto j = m.cria();
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(d.focado(), j->declaracao().cabecalho.front().nome);
        j->reject();
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(mensagens(), QStringList());
        executa("DELETE FROM " + m.tabela);
    }
}

TEST_F(JanelaMovimentoTest, EnteringTheGridChecksAndPostsTheHeaderButStoresOnlyWithGravarFocused) {
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        auto j = m.cria();
        Driver d(j.get());
        // An invalid header keeps the lines out.
        entraGrade(d, *j);
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(j->registro().detalhe(0).recordCount(), 0);

        d.digita(m.campoCabecalho, m.valorCabecalho);
        entraGrade(d, *j);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(j->cabecalho().state(), db::ClientDataSet::State::Browse);  // posted into memory
        ASSERT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(colunaAtual(*j), 0);
        digitaCelula(*j, m.textoLinha);
        EXPECT_EQ(colunaAtual(*j), m.colunaAposEntrada);  // skipped columns passed over
        digitaCelula(*j, QStringLiteral("1.5"));           // "." is the decimal comma here
        EXPECT_DOUBLE_EQ(j->registro().detalhe(0).fieldByName("QUANTIDADE").asFloat(), 1.5);
        digitaCelula(*j, QStringLiteral("4"));  // past the last column: posted, a new line starts
        EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);
        EXPECT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(conta(m.tabela), 0);

        // "Gravar" clicked without the focus only checks and posts again.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(conta(m.tabela), 0);
        guarda(m, 1);  // another workstation takes the number shown
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE FROM %1 ORDER BY NUMERO")
                             .arg(QString::fromStdString(m.tabela))),
                  (QStringList{QStringLiteral("1|3"), QStringLiteral("2|7")}));
        // The untouched line after it is not stored.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, QUANTIDADE, VALOR FROM %1")
                             .arg(QString::fromStdString(m.tabelaLinhas))),
                  QStringList{QStringLiteral("2|1|1.5|4")});
        EXPECT_EQ(numero_documento, 2);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));  // cleared for the next one
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
        executa("DELETE FROM " + m.tabelaLinhas);
        executa("DELETE FROM " + m.tabela);
    }
}

TEST_F(JanelaMovimentoTest, GridKeysDeleteAsksThenAppendsAndF3F4GoByColumn) {
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        auto j = m.cria();
        Driver d(j.get());
        d.digita(m.campoCabecalho, m.valorCabecalho);
        entraGrade(d, *j);
        auto& linhas = j->registro().detalhe(0);
        digitaCelula(*j, m.textoLinha);
        digitaCelula(*j, QStringLiteral("2"));
        linhas.post();
        j->grade(0).novaLinha();
        j->tabela(0)->setFocus();
        digitaCelula(*j, m.textoLinha);
        linhas.post();
        ASSERT_EQ(linhas.recordCount(), 2);
        EXPECT_EQ(j->grade(0).proximaSequencia(), 3);

        // Delete answered "no": the line stays and a new one is appended.
        // The header's sum follows every post and deletion.
        const auto soma = [&] { return j->cabecalho().fieldByName(m.cabecalhoTotal).asFloat(); };
        linhas.first();
        linhas.edit();
        linhas.fieldByName("QUANTIDADE").setValue(1.25);
        linhas.fieldByName("VALOR").setValue(3.337);
        linhas.post();
        linhas.last();
        linhas.edit();
        linhas.fieldByName("QUANTIDADE").setValue(1.0);
        linhas.fieldByName("VALOR").setValue(2.0);
        linhas.post();
        EXPECT_DOUBLE_EQ(soma(), 6.17);  // 4.17125 + 2, rounded
        linhas.first();
        QTest::keyClick(j->tabela(0), Qt::Key_Delete);
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_EQ(linhas.state(), db::ClientDataSet::State::Insert);
        linhas.cancel();
        EXPECT_EQ(linhas.recordCount(), 2);
        // Answered "yes" on the first: it goes; numbering goes on from the highest.
        linhas.first();
        messages().answers.push_back(true);
        QTest::keyClick(j->tabela(0), Qt::Key_Delete);
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_EQ(linhas.fieldByName("SEQ").asInteger(), 3);
        linhas.cancel();
        EXPECT_EQ(linhas.recordCount(), 1);
        EXPECT_DOUBLE_EQ(soma(), 2.0);
        // Ctrl+Delete never deletes.
        QTest::keyClick(j->tabela(0), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(linhas.recordCount(), 1);
        EXPECT_EQ(mensagens(), QStringList());
        // The last line gone, the sum is 0.
        linhas.first();
        messages().answers.push_back(true);
        QTest::keyClick(j->tabela(0), Qt::Key_Delete);
        EXPECT_EQ(mensagens().size(), 1);
        linhas.cancel();
        EXPECT_EQ(linhas.recordCount(), 0);
        EXPECT_DOUBLE_EQ(soma(), 0.0);
        j->grade(0).novaLinha();

        // F3 and F4 act on their column: F4 only while the record is being typed.
        j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, m.colunaRegistro));
        QTest::keyClick(j->tabela(0), Qt::Key_F3);
        QTest::keyClick(j->tabela(0), Qt::Key_F4);
        EXPECT_EQ(*m.aberturasRegistro, 1);
        EXPECT_EQ(*m.aberturasConsulta, 1);
        j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, m.colunaDecimal));
        QTest::keyClick(j->tabela(0), Qt::Key_F3);
        EXPECT_EQ(*m.aberturasRegistro, 1);

        messages().answers.push_back(false);
        j->reject();  // changes pending: asked, "Não" keeps the window
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(j->isVisible());
        messages().answers.push_back(true);
        j->reject();
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(conta(m.tabela), 0);
    }
}

TEST_F(JanelaMovimentoTest, StoredRecordsAreReadOnlyUntilAlterarLocksThemAndNumbersNavigate) {
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        guarda(m, 2);
        guarda(m, 5);
        numero_documento = 5;
        auto j = m.cria();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_TRUE(d.controle<QLineEdit>(m.campoCabecalho)->isReadOnly());
        EXPECT_FALSE(j->emEdicao());
        // No line starts in a record not opened for change.
        entraGrade(d, *j);
        EXPECT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Browse);

        d.clica(QStringLiteral("btnAnterior"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
        d.clica(QStringLiteral("btnAnterior"));  // the first stays
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
        d.clica(QStringLiteral("btnProximo"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));

        // A free number below the next keeps it; a stored one opens it.
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
        d.foca(m.campoCabecalho);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoDigitado);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
        EXPECT_TRUE(j->emEdicao());
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("9"));
        d.foca(m.campoCabecalho);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoNumerado);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
        d.foca(m.campoCabecalho);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::Gravado);

        // Another attachment holds the record: "Alterar" stops with the database's error.
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        {
            db::Transaction t(outra);
            t.start();
            outra.executeImmediate("UPDATE " + m.tabela + " SET VALOR_FRETE = 1 WHERE NUMERO = 2", &t);
            EXPECT_THROW(j->btnalterarClick(), db::Error);
            EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
            EXPECT_TRUE(d.controle<QLineEdit>(m.campoCabecalho)->isReadOnly());
            t.rollback();
        }
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_TRUE(j->registro().bloqueado());
        EXPECT_TRUE(j->emEdicao());
        EXPECT_FALSE(d.controle<QLineEdit>(m.campoCabecalho)->isReadOnly());
        EXPECT_EQ(d.focado(), m.campoCabecalho);
        d.digita(m.campoCabecalho, QStringLiteral("8"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(j->registro().bloqueado());
        EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE FROM %1 WHERE NUMERO = 2").arg(QString::fromStdString(m.tabela))),
                  QStringList{QStringLiteral("8")});
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
        executa("DELETE FROM " + m.tabela);
    }
}

// A window opened from a grid column (not through the screen registry) reads its own title and
// rights; back in the member, the member's are in force again.
TEST_F(JanelaMovimentoTest, AChildOpenedFromTheGridLeavesTheWindowsOwnTitleAndRights) {
    filhoRegistro = [] { criaTela(QStringLiteral("frmcad_servico"), QApplication::activeWindow())->exec(); };
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        auto j = m.cria();
        direitos(j->objectName(), true, true, false);
        Driver d(j.get());
        d.digita(m.campoCabecalho, m.valorCabecalho);
        entraGrade(d, *j);
        j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, m.colunaRegistro));
        confereTelaAposFilho(*j, j->objectName(), Qt::Key_F3, QStringLiteral("frmcad_servico"));
        EXPECT_EQ(*m.aberturasRegistro, 1);
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

TEST_F(JanelaMovimentoTest, ARefusedSaveKeepsTheRecordAsTypedAndWithoutTheRightToSaveNothingIsTyped) {
    for (const auto& m : membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        auto j = m.cria();
        Driver d(j.get());
        d.digita(m.campoCabecalho, m.valorCabecalho);
        entraGrade(d, *j);
        auto& l = j->registro().detalhe(0);
        l.fieldByName("DESCRICAO_SERVICO").setValue(QString(200, QLatin1Char('X')));  // beyond its column
        l.post();
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_EQ(conta(m.tabela), 0);
        EXPECT_TRUE(j->emEdicao());
        EXPECT_EQ(l.recordCount(), 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        // Corrected, it goes.
        l.first();
        l.edit();
        l.fieldByName("DESCRICAO_SERVICO").setValue("CERTO");
        l.post();
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(conta(m.tabelaLinhas), 1);
        j->reject();
        executa("DELETE FROM " + m.tabelaLinhas);
        executa("DELETE FROM " + m.tabela);

        direitos(j->declaracao().registro.tela, true, false, false);
        auto k = m.cria();
        Driver dk(k.get());
        EXPECT_FALSE(dk.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(dk.controle<QLineEdit>(m.campoCabecalho)->isReadOnly());
        entraGrade(dk, *k);
        EXPECT_EQ(k->registro().detalhe(0).state(), db::ClientDataSet::State::Browse);
        k->reject();
        EXPECT_EQ(mensagens(), QStringList());
        direitos(j->declaracao().registro.tela, true, true, true);
    }
}

}  // namespace janela_movimento
}  // namespace zx::test
