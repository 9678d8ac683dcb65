// The correction-letter lookup and the CT-e lookup: what each lists (never a cancelled CT-e's
// letters, the caller's status, one company or all), what each hands back, their searches,
// refusals and the pages before the first row.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"
#include "transport/ucons_conhecimento_transporte.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include "platform/ui/modelo_grade.h"

namespace zx {
namespace {

using test::Driver;

// Runs two lookup windows against CT-e rows written straight into the database and checks the
// grid, the answer left in the globals and the messages raised. The fixture resets the shared
// globals; a test then inserts rows, sets what the caller would leave, creates the window by name
// and drives it with keys. That order matters, because rows and globals have to be in place before
// the window is created. The static helpers turn the grid into "series/number" texts, so lists can
// be compared whole and in order.
const QString kTelaConsCartaCce = QStringLiteral("frmcons_carta_correcao_cte");
const QString kTelaConsCte = QStringLiteral("frmcons_conhecimento_transporte");

class ConsultasCteTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_transporte();
        texto_retorno.clear();
        filtro_relatorio.clear();
        codigo_retorno = 0;
        empresa_retorno = 0;
        serie_documento.clear();
        // The caller's status filters the CT-e lookup, so one left by an earlier test would change
        // the rows listed.
        transporte::status_consulta_conhecimento.clear();
        // MATCHING makes this an update when company 2 is already there, so the set-up can run
        // again without a duplicate.
        executa(
            "UPDATE OR INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) "
            "VALUES (2, 'FILIAL', 'FILIAL', '1') MATCHING (CADASTRO)");
    }
    void TearDown() override {
        transporte::status_consulta_conhecimento.clear();
        texto_retorno.clear();
        test::JanelaTest::TearDown();
    }
    // CT-e `numero` of `serie`, recipient "DEST nn", issued 2024-01-nn (then February).
    void cte(int empresa, int serie, int numero, const char* status = "CTE Autorizada") {
        // Number 1 falls on 1 January, 15 on the 15th and 32 on 1 February, so numbers and dates
        // sort in the same order.
        const QDate data = QDate(2024, 1, 1).addDays(numero - 1);
        // The number in the name is padded to two digits: 2 gives "DEST 02", which sorts before
        // "DEST 20", so a search from "DEST 2" starts at 20 and not at 2.
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, "
                "NOME_DESTINATARIO, FONE_DESTINATARIO, TOTAL, STATUS) VALUES (%1, %2, %3, '%4', "
                "'DEST %5', '1133334444', 10.5, '%6')")
                .arg(empresa)
                .arg(serie)
                .arg(numero)
                .arg(data.toString(Qt::ISODate))
                .arg(numero, 2, 10, QLatin1Char('0'))
                .arg(QLatin1String(status))
                .toStdString());
    }
    // No CT-e is looked for here, so a letter can be written for a number that has none; several
    // letters of one CT-e are told apart by `seq`.
    void carta(int empresa, int serie, int numero, int seq = 1) {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, EMISSAO, STATUS) "
                "VALUES (%1, %2, %3, %4, '2024-03-01', 'CCE Pendente')")
                .arg(empresa)
                .arg(serie)
                .arg(numero)
                .arg(seq)
                .toStdString());
    }
    // Each row as "series/number" in grid order.
    static QStringList linhasGrade(QDialog* j) {
        // The cast holds only while the grid's model is a ModeloGrade. It is needed for
        // colunaDoCampo, which finds a column by field name whatever its place in the grid.
        auto* m = static_cast<ui::ModeloGrade*>(
            j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model());
        const int s = m->colunaDoCampo("SERIE"), n = m->colunaDoCampo("CADASTRO");
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            l << m->index(r, s).data().toString().trimmed() + QLatin1Char('/') +
                     m->index(r, n).data().toString().trimmed();
        }
        return l;
    }
    // Gives an empty string when no row is current: the row is then -1, and value() returns a
    // default for a position outside the list.
    static QString atual(QDialog* j) {
        auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        const QStringList l = linhasGrade(j);
        return l.value(g->currentIndex().row());
    }
    // Both ends are included: faixa(1, 4, 22) gives 19 texts, "1/4" to "1/22". The list is empty
    // when `de` is above `ate`.
    static QStringList faixa(int serie, int de, int ate) {
        QStringList l;
        for (int n = de; n <= ate; ++n) {
            l << QStringLiteral("%1/%2").arg(serie).arg(n);
        }
        return l;
    }
    // The first key goes to the grid and the rest into the search box, so '1' with "0" searches
    // for 10. The handler is passed together with the key press because that box belongs to the
    // window the press opens. Without `confirma` the window is left by Esc.
    static void digita(QDialog* j, char primeira, const QString& resto, bool confirma = true) {
        test::comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira);
            },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(confirma ? Qt::Key_Return : Qt::Key_Escape);
            }});
    }
};

TEST_F(ConsultasCteTest, TheLetterLookupSkipsCancelledCteAndHandsBackTheCteOfTheLetter) {
    cte(1, 1, 10);
    cte(1, 2, 10);
    cte(1, 1, 11, "CTE Cancelada");
    cte(2, 1, 12);
    carta(1, 1, 10, 1);
    carta(1, 2, 10, 1);
    carta(1, 2, 10, 2);
    carta(1, 1, 11);  // cancelled CT-e
    carta(1, 1, 13);  // no CT-e row at all
    carta(2, 1, 12);  // another company
    texto_retorno = QStringLiteral("1");
    auto j = criaTela(kTelaConsCartaCce);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta das Notas Fiscais de Venda"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Six letters are stored and three remain. There is one row for each letter, not for each
    // CT-e, so series 2 appears twice.
    EXPECT_EQ(linhasGrade(j.get()), (QStringList{QStringLiteral("1/10"), QStringLiteral("2/10"),
                                                 QStringLiteral("2/10")}));
    auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Série"), QStringLiteral("Número"),
                                    QStringLiteral("Emissão"), QStringLiteral("Destinatário"),
                                    QStringLiteral("Razão Social / Nome do Destinatário"),
                                    QStringLiteral("CC-e"), QStringLiteral("Emissão CC-e"),
                                    QStringLiteral("Status")}));
    EXPECT_EQ(ordem_consulta, QStringLiteral("Crescente"));
    // The letter of series 2 is chosen: its series comes back with the number.
    d.foca(QStringLiteral("dbconsulta"));
    // No row is picked by hand, so the answer also tells where the lookup left the current row: on
    // one of the two rows of series 2, not on the first.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 10);
    EXPECT_EQ(serie_documento, QStringLiteral("2"));
    EXPECT_FALSE(j->isVisible());

    // Esc: nothing chosen.
    codigo_retorno = 0;
    auto k = criaTela(kTelaConsCartaCce);
    Driver dk(k.get());
    // The code was zeroed beforehand, otherwise the 10 answered by the first window would still be
    // there and Esc could not be judged.
    dk.tecla(Qt::Key_Escape);
    EXPECT_EQ(codigo_retorno, 0);
}

TEST_F(ConsultasCteTest, TheLetterLookupSearchesByNumberAndNameAndPagesBackFromTheKeyItLeft) {
    for (int n = 1; n <= 25; ++n) {
        cte(1, 1, n);
        carta(1, 1, n);
    }
    auto j = criaTela(kTelaConsCartaCce);
    Driver d(j.get());
    EXPECT_EQ(linhasGrade(j.get()), faixa(1, 1, 25));
    // The lookup opens on its last row, so Enter right after opening answers with the highest
    // number.
    EXPECT_EQ(atual(j.get()), QStringLiteral("1/25"));
    digita(j.get(), '1', QStringLiteral("0"));
    EXPECT_EQ(linhasGrade(j.get()), faixa(1, 10, 25));
    // Nine before 10, fewer than 19: the list again from 10, not from the first letter.
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(linhasGrade(j.get()), faixa(1, 10, 25));
    // The global now tells of a backward move; after a plain opening it reads "Crescente".
    EXPECT_EQ(ordem_consulta, QStringLiteral("Decrescente"));
    // A letter as first key turns the search to the name without a function key, and ticks its
    // box. 'd' with "EST 2" finds "DEST 20", so the case of that first key does not matter.
    digita(j.get(), 'd', QStringLiteral("EST 2"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(linhasGrade(j.get()).first(), QStringLiteral("1/20"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(ConsultasCteTest,
       TheCteLookupListsTheCallersStatusForOneCompanyOrAllAndHandsBackTheCompany) {
    for (int n = 1; n <= 22; ++n) {
        cte(1, 1, n);
    }
    cte(1, 2, 23, "CTE Pendente");
    cte(2, 3, 30);
    transporte::status_consulta_conhecimento = QStringLiteral("CTE Autorizada");
    auto j = criaTela(kTelaConsCte);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Consulta dos Conhecimentos de Transporte Eletrônicos"));
    // The 19 highest of the company with the status asked.
    EXPECT_EQ(linhasGrade(j.get()), faixa(1, 4, 22));
    EXPECT_EQ(atual(j.get()), QStringLiteral("1/22"));
    auto* todas = d.controle<QCheckBox>(QStringLiteral("cbtodas_empresas"));
    EXPECT_EQ(todas->text(), QStringLiteral("Listar CTEs de Todas as Empresas ( F4 )"));
    EXPECT_FALSE(todas->isChecked());
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(empresa_retorno, 1);
    EXPECT_EQ(codigo_retorno, 22);
    EXPECT_EQ(serie_documento, QStringLiteral("1"));
    // Closed, the caller's status is gone.
    j.reset();
    EXPECT_EQ(transporte::status_consulta_conhecimento, QString());

    // The status went with the first window, so it has to be set again before the second one is
    // created.
    transporte::status_consulta_conhecimento = QStringLiteral("CTE Autorizada");
    auto k = criaTela(kTelaConsCte);
    Driver dk(k.get());
    dk.foca(QStringLiteral("dbconsulta"));
    dk.tecla(Qt::Key_F4);
    EXPECT_TRUE(dk.controle<QCheckBox>(QStringLiteral("cbtodas_empresas"))->isChecked());
    digita(k.get(), '3', QStringLiteral("0"));
    // Company 1 has no number as high as 30, so this single row can only come from the wider
    // listing that F4 turned on.
    EXPECT_EQ(linhasGrade(k.get()), QStringList{QStringLiteral("3/30")});
    dk.clica(QStringLiteral("btnselecionar"));
    // The company is part of the answer because the list may now mix companies, and series and
    // number alone would not tell which one was meant.
    EXPECT_EQ(empresa_retorno, 2);
    EXPECT_EQ(codigo_retorno, 30);
    EXPECT_EQ(serie_documento, QStringLiteral("3"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(ConsultasCteTest,
       TheCteLookupRefusesBadDatesAndLettersInANumberSearchAndPagesBackToTheFirstDate) {
    for (int n = 1; n <= 25; ++n) {
        cte(1, 1, n);
    }
    auto j = criaTela(kTelaConsCte);
    Driver d(j.get());
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbemissao"))->isChecked());
    // Only digits are typed, without separators: 15012024 is 15 January 2024, the issue date of
    // number 15.
    digita(j.get(), '1', QStringLiteral("5012024"));
    EXPECT_EQ(linhasGrade(j.get()).first(), QStringLiteral("1/15"));
    const QStringList antes = linhasGrade(j.get());
    // "31" is not a whole date and the window is left by Esc. One warning is expected, and the
    // rows kept in `antes` must still be on screen.
    digita(j.get(), '3', QStringLiteral("1"), false);
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Data da Emissão do Conhecimento não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(linhasGrade(j.get()), antes);
    // Back from the 15th: fewer than 19 before it, so the list from "01/01/0001".
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Up);
    // All 25 return, whereas the letter lookup, paging back in the same way, reloads only from the
    // key that was searched.
    EXPECT_EQ(linhasGrade(j.get()), faixa(1, 1, 25));

    // A recipient searched (F2 clears the date box), then a number search of that text: refused,
    // the list and boxes kept.
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_F2);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbemissao"))->isChecked());
    digita(j.get(), 'd', QStringLiteral("EST 2"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdestinatario"))->isChecked());
    const QStringList nomes = linhasGrade(j.get());
    EXPECT_EQ(nomes.first(), QStringLiteral("1/20"));
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_F2);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdestinatario"))->isChecked());
    // F2 has put the search back on the number while the text "DEST 2" is still held. F4 runs the
    // search again with that text, which cannot be read as an integer.
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Erro: 'DEST 2' não é um valor inteiro válido.")});
    EXPECT_EQ(linhasGrade(j.get()), nomes);
    // The box stays unticked after the refusal, so it keeps agreeing with the one-company list
    // still shown.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbtodas_empresas"))->isChecked());
}

}  // namespace
}  // namespace zx
