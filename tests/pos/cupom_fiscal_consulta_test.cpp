// The view of the till's issued documents and its lookup, through their windows on the
// template database: where the view opens, stepping through a till's year, what each kind of
// document shows and refuses, a sale's copy saved as PDF and read back by pdftotext, the
// payment grid's columns, and the lookup's searches by number, customer and date.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/modelo_grade.h"
#include "pos/telas_cappta.h"
#include "pos/telas_consulta_cupom.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace zx::test {
namespace consulta_cupom {

// The same names are used to write the screens into the catalogue and to create the windows, so
// the two cannot drift apart.
const QString kCupomView = QStringLiteral("frmmov_cupom_fiscal_consulta");
const QString kCupomLookup = QStringLiteral("frmcons_cupom_fiscal");

// One document of a till: till, year, number, COO, kind, customer, name, status, issue date
// (days before today), TEF control number.
struct Documento {
    const char* caixa;
    int ano;  // 0: this year
    int numero;
    // Kept different from NUMERO, so a test can tell which of the two a field shows.
    int coo;
    const char* tipo;
    int cliente;
    const char* nome;
    const char* status;
    // Sets the issue date independently of the year above: the 2024 row is always 400 days old,
    // whatever today's date is.
    int dias;
    const char* controle;
};

// Till 001 holds one document of each kind, two more sales of which one is cancelled, and one of
// 2024 to check that stepping and "last" stay within the year. Till 002 has the most recent dates,
// which the lookup relies on, and 007 is the station's own till. Changing a row changes the
// expected lists of the lookup tests as well.
const Documento kCupomDocumentos[] = {
    {"001", 0, 1, 11, "RV", 21, "ANA COMPRADORA", "Faturado", 9, ""},
    {"001", 0, 2, 12, "CC", 21, "ANA COMPRADORA", "Faturado", 8, "123456"},
    {"001", 0, 3, 13, "RG", 0, "", "", 7, ""},
    {"001", 0, 4, 14, "RV", 22, "BRUNO CLIENTE", "Faturado", 6, ""},
    {"001", 0, 5, 15, "RV", 21, "ANA COMPRADORA", "Cancelado", 5, ""},
    {"001", 0, 6, 16, "CN", 21, "ANA COMPRADORA", "Faturado", 4, ""},
    {"001", 2024, 7, 17, "RV", 21, "ANA COMPRADORA", "Faturado", 400, ""},
    {"002", 0, 1, 21, "RV", 23, "CARLOS OUTRO", "Faturado", 3, ""},
    {"002", 0, 2, 22, "RV", 21, "ANA COMPRADORA", "Faturado", 2, ""},
    {"007", 0, 1, 71, "RV", 23, "CARLOS OUTRO", "Faturado", 20, ""},
    {"007", 0, 2, 72, "RV", 23, "CARLOS OUTRO", "Faturado", 20, ""},
};

// The server database with these documents, beside a till database with no till row yet.
class CupomFiscalConsultaTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // Makes the two windows available to criaTela(); their rows in the catalogue are written
        // separately below.
        registra_telas_consulta_cupom();
        // The screens as the installation writes them for the program that registers them.
        instalacao::registra_telas(
            banco(), {{kCupomView, QStringLiteral("Consulta dos Cupons Fiscais Emitidos"), {}},
                      {kCupomLookup, QStringLiteral("Consulta dos Cupons Fiscais"), {}}});
        // Comes after the catalogue rows are written, so that the screens just added are there
        // when the rights are granted.
        instalacao::concede_direitos_administrador(banco(), 1);
        // The tests start without a fiscal printer, which decides the till the view opens on;
        // those that need one set this themselves.
        usa_impressora_fiscal.clear();
        // Matches the documents of till "007" and the row 7 that some tests add to the till
        // database.
        numero_caixa = QStringLiteral("007");
        filtro_relatorio.clear();
        cliente_selecionado = 0;
        numero_documento = 0;
        forms::impressora_relatorios = {};
        // Sends printed reports to a PDF in the temporary directory, so a test can check whether a
        // file was made and read it back.
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("cupom.pdf"));
        // Removes the documents that may come with the template database; "last document" and the
        // lookup's lists are compared exactly.
        executa("DELETE FROM MOV_CUPOM_FISCAL");
        for (const Documento& d : kCupomDocumentos) {
            documento(d);
        }
        // These values are the heading that the PDF test looks for in the printed copy.
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'MERCADO ZENTORIX LTDA', CNPJ_CPF = "
            "'11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '244.555.666.777', ENDERECO = 'AV BRASIL', NUMERO = 500, "
            "BAIRRO = 'CENTRO', CEP = '13000-000', NOME_CIDADE = 'CAMPINAS', ESTADO = 'SP', "
            "FONE_01 = '(19)3333-4444' WHERE CADASTRO = 1");
    }
    void TearDown() override {
        messages().answers.clear();
        // The printer settings are global and point into this test's directory, which disappears
        // with the fixture, so they are reset here.
        forms::impressora_relatorios = {};
        filtro_relatorio.clear();
        numero_documento = 0;
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }

    // Turns the 0 of the table into the current year, so the rows do not age as the calendar moves
    // on.
    static int ano(int a) { return a ? a : QDate::currentDate().year(); }

    // Writes one row on the server for company 1. Total 10, interest 1.50, discount 0.50 and the
    // address are the same for each document, because only the printed copy looks at them.
    void documento(const Documento& d) {
        db::Statement st(
            banco(),
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
            "NUMERO_CONTADOR_CUPOM_FISCAL, TIPO_DOCUMENTO, CLIENTE, NOME_CLIENTE, STATUS, EMISSAO, "
            "CAPPTA_COMPROVANTE_NUM_CTRL, TOTAL_CUPOM_FISCAL, VALOR_JUROS, VALOR_DESCONTO, "
            "ENDERECO_CLIENTE, BAIRRO_CLIENTE, CIDADE_CLIENTE, ESTADO_CLIENTE, CEP_CLIENTE, "
            "NOME_VENDEDOR, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, :CAIXA, :ANO, :NUMERO, :COO, :CCF, :TIPO, "
            ":CLIENTE, :NOME, "
            ":STATUS, :EMISSAO, :CONTROLE, 10, 1.5, 0.5, 'RUA DAS FLORES', 'JARDIM', 'VALINHOS', "
            "'SP', "
            "'13270-000', 'VENDEDOR UM', 'X', 'X', 'X')");
        st.param("CAIXA") = QString::fromLatin1(d.caixa);
        st.param("ANO") = ano(d.ano);
        st.param("NUMERO") = d.numero;
        st.param("COO") = d.coo;
        // Shifted by 1000 from the COO, as in 11 and 1011, so a field showing the wrong counter is
        // noticed.
        st.param("CCF") = d.coo + 1000;
        st.param("TIPO") = QString::fromLatin1(d.tipo);
        st.param("CLIENTE") = d.cliente;
        st.param("NOME") = QString::fromLatin1(d.nome);
        st.param("STATUS") = QString::fromLatin1(d.status);
        st.param("EMISSAO") = QDate::currentDate().addDays(-d.dias);
        st.param("CONTROLE") = QString::fromLatin1(d.controle);
        st.execute();
    }

    // The view as a caller opens it for one document (number 0: the caller names none).
    std::unique_ptr<QDialog> abreView(const QString& caixa, int ano_doc, int numero) {
        // The view takes no arguments: it reads till, year and number from these globals, so they
        // must be set before the window is created.
        documento_referencia = caixa;
        ano_atual = ano_doc;
        numero_documento = numero;
        auto j = criaTela(kCupomView);
        // EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
        // value.
        EXPECT_TRUE(j);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The key of the document on screen in one string, such as "001/2024/7", so a failure shows
    // till, year and number together. atual() builds the expected side in the same form.
    static QString chave(Driver& d) {
        return d.texto(QStringLiteral("edtcaixa")) + QLatin1Char('/') +
               d.texto(QStringLiteral("edtano")) + QLatin1Char('/') +
               d.texto(QStringLiteral("edtnumero"));
    }
    // A year of 0 again means the current one, as in the table, so most tests name just the
    // number.
    static QString atual(int numero, const char* caixa = "001", int a = 0) {
        return QString::fromLatin1(caixa) + QLatin1Char('/') + QString::number(ano(a)) +
               QLatin1Char('/') + QString::number(numero);
    }
    static QStringList coluna(QWidget* j, const char* grade, const char* campo) {
        auto* g = j->findChild<QTableView*>(QString::fromLatin1(grade));
        // The column is found by its field name and not by position, so reordering the grid does
        // not break the callers. The cast requires the grid's model to be a ModeloGrade.
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        return textosColuna(g, m->colunaDoCampo(campo));
    }

    // Holds the PDF of the test and is removed, with its content, when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(CupomFiscalConsultaTest, OpensOnTheGivenDocumentOrOnTheLastOfTheStationsTill) {
    {
        auto j = abreView(QStringLiteral("002"), ano(0), 1);
        Driver d(j.get());
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(chave(d), atual(1, "002"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CARLOS OUTRO"));
        // The focus starts in the number field, where F7 and F8 work.
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    }
    {
        // No printer here: till "001", this year, its last document (the 2024 one is another year).
        auto j = abreView(QStringLiteral("002"), 2024, 0);
        Driver d(j.get());
        // With number 0 the till and year passed in are not used: the caller gave 002 and 2024,
        // and the view still opens on 001 and the current year. Number 6 is the last there, since
        // 7 belongs to 2024.
        EXPECT_EQ(chave(d), atual(6));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cupom_fiscal")), QStringLiteral("16"));
    }
    {
        // A printer but no till row of this station: still "001".
        usa_impressora_fiscal = QStringLiteral("Sim");
        auto j = abreView(QStringLiteral("002"), 2024, 0);
        Driver d(j.get());
        EXPECT_EQ(chave(d), atual(6));
    }
    {
        // A printer and this station's till row: its till.
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        carrega_dados_sessao_frente_caixa();
        auto j = abreView(QStringLiteral("002"), 2024, 0);
        Driver d(j.get());
        EXPECT_EQ(chave(d), atual(2, "007"));
        // Without a printer the till row plays no part.
        usa_impressora_fiscal.clear();
        // The row is still in the till database and the first window is still open; only the
        // printer setting has changed, and the view goes back to till 001.
        auto k = abreView(QStringLiteral("002"), 2024, 0);
        Driver dk(k.get());
        EXPECT_EQ(chave(dk), atual(6));
    }
    EXPECT_EQ(mensagens(), QStringList{});
}

struct Passo {
    const char* nome;
    int inicio;
    // Qt key code of the step, pressed with the focus in the number field.
    int tecla;  // in the number field; 0: the button
    const char* botao;
    int esperado;
};

// The first two steps move within the year; the other four start at either end and must stay
// there, by button and by key. Document 6 is the end although 2024 has a number 7.
const Passo kCupomPassos[] = {
    {"F7 back", 4, Qt::Key_F7, "", 3},
    {"F8 on", 4, Qt::Key_F8, "", 5},
    {"prior on the first stays", 1, 0, "btnAnterior", 1},
    {"next on the last stays", 6, 0, "btnProximo", 6},
    {"F7 on the first stays", 1, Qt::Key_F7, "", 1},
    {"F8 on the last stays", 6, Qt::Key_F8, "", 6},
};

TEST_F(CupomFiscalConsultaTest, StepsThroughTheTillsYearWithoutLeavingIt) {
    for (const Passo& p : kCupomPassos) {
        SCOPED_TRACE(p.nome);
        // A new window is opened for each step, so one case does not start where another one
        // stopped.
        auto j = abreView(QStringLiteral("001"), ano(0), p.inicio);
        Driver d(j.get());
        if (p.tecla) {
            d.foca(QStringLiteral("edtnumero"));
            d.tecla(p.tecla);
        } else {
            d.clica(QString::fromLatin1(p.botao));
        }
        EXPECT_EQ(chave(d), atual(p.esperado));
    }
    // A number typed and left; "Limpar" goes back to the last.
    auto j = abreView(QStringLiteral("001"), ano(0), 1);
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    // Leaving the number field is what loads the document; typing 4 alone would not be enough to
    // check.
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("BRUNO CLIENTE"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(chave(d), atual(6));
    // Another year typed: its documents.
    d.digita(QStringLiteral("edtano"), QStringLiteral("2024"));
    // The year is typed first and the number after it, so both parts of the key are in place when
    // Tab leaves the field.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(chave(d), atual(7, "001", 2024));
}

struct Tipo {
    const char* nome;
    int numero;
    bool status;           // the status label, else the kind label
    const char* rotulo;    // what the shown label says
    bool comprovante;      // the voucher panel, else the products panel
    bool cancelar;         // "Cancelar Transação" offered
    const char* imprimir;  // the message "Imprimir" gives (empty: the copy's question)
    const char* vencimento;
};

// Only the sale has its status on the label and may be copied; the other three show their kind and
// refuse both printing and instalments. The card voucher is also the only one with its own panel
// and the cancel button, as it is the only one with a control number.
const Tipo kCupomTipos[] = {
    {"sale", 1, true, "Faturado", false, false, "", ""},
    {"card voucher", 2, false, "Comprovante de Credito ou Debito", true, true,
     "Impossível imprimir um Comprovante de Credito ou Debito",
     "O Comprovante de Credito ou Debito Não Possui Vencimentos. Verifique..."},
    {"management report", 3, false, "Relatorio Gerencial", false, false,
     "Impossível imprimir um Relatorio Gerencial",
     "O Relatorio Gerencial Não Possui Vencimentos. Verifique..."},
    {"non-fiscal voucher", 6, false, "Comprovante Nao Fiscal", false, false,
     "Impossível imprimir um Comprovante Nao Fiscal",
     "O Comprovante Nao Fiscal Não Possui Vencimentos. Verifique..."},
};

TEST_F(CupomFiscalConsultaTest, EachKindShowsItsPanelLabelAndRefusals) {
    for (const Tipo& t : kCupomTipos) {
        SCOPED_TRACE(t.nome);
        auto j = abreView(QStringLiteral("001"), ano(0), t.numero);
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("lblstatus")), t.status);
        // The two labels exclude each other, so showing both or neither is a failure too.
        EXPECT_EQ(d.visivel(QStringLiteral("lbltipo_documento")), !t.status);
        EXPECT_EQ(d.controle<QLabel>(t.status ? QStringLiteral("lblstatus")
                                              : QStringLiteral("lbltipo_documento"))
                      ->text(),
                  QString::fromUtf8(t.rotulo));
        EXPECT_EQ(d.visivel(QStringLiteral("pnlcomprovante")), t.comprovante);
        // Visibility and enabling are checked apart: a hidden panel that stayed enabled would go
        // unnoticed on screen.
        EXPECT_EQ(d.habilitado(QStringLiteral("pnlcomprovante")), t.comprovante);
        EXPECT_EQ(d.visivel(QStringLiteral("pnlprodutos")), !t.comprovante);
        EXPECT_EQ(d.visivel(QStringLiteral("btncancelar_transacao")), t.cancelar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btncancelar_transacao")), t.cancelar);
        if (t.comprovante) {
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero_controle")), QStringLiteral("123456"));
        }
        // Drops anything said while opening, so the list read next holds only what "Imprimir"
        // produced.
        mensagens();
        d.clica(QStringLiteral("btnimprimir"));
        const QStringList m = mensagens();
        // An empty text marks the sale, which asks a question instead of refusing. The test looks
        // at the first character, so the field must not be null.
        if (*t.imprimir) {
            ASSERT_EQ(m.size(), 1);
            // Only the end of the message is compared, which leaves out whatever prefix the
            // message box adds.
            EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(t.imprimir))) << m[0].toStdString();
            d.clica(QStringLiteral("btnvencimento"));
            const QStringList v = mensagens();
            ASSERT_EQ(v.size(), 1);
            EXPECT_TRUE(v[0].endsWith(QString::fromUtf8(t.vencimento))) << v[0].toStdString();
        } else {
            // The question, answered "Não": nothing printed, the view stays.
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].endsWith(QStringLiteral("Deseja imprimir a cópia do Cupom Fiscal?")));
            EXPECT_TRUE(j->isVisible());
        }
        // None of the buttons may move the view to another document.
        EXPECT_EQ(chave(d), atual(t.numero));
    }
}

TEST_F(CupomFiscalConsultaTest, ASaleWithACardVoucherOffersItsCancellation) {
    // Links voucher 2 to sale 4 through type, year and number, which together name the sale that
    // the card paid.
    executa(
        "UPDATE MOV_CUPOM_FISCAL SET DOCUMENTO = 'CF', SERIE_DOCUMENTO = EXTRACT(YEAR FROM "
        "CURRENT_DATE), "
        "NUMERO_DOCUMENTO = 4 WHERE CAIXA = '001' AND NUMERO = 2");
    auto j = abreView(QStringLiteral("001"), ano(0), 4);
    Driver d(j.get());
    // Document 4 is still shown as a sale with its products; the cancel button appears only
    // because of the linked voucher.
    EXPECT_TRUE(d.visivel(QStringLiteral("btncancelar_transacao")));
    EXPECT_TRUE(d.visivel(QStringLiteral("pnlprodutos")));
    // Steps from 4 through 3 to the voucher itself, and the next step reaches sale 1. No voucher
    // points to that one, so the button must disappear again: it is worked out for each document
    // shown.
    d.clica(QStringLiteral("btnAnterior"));
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(chave(d), atual(2));
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_FALSE(d.visivel(QStringLiteral("btncancelar_transacao")));
}

TEST_F(CupomFiscalConsultaTest, TheCopyOfASaleIsSavedAsPdf) {
    // The two items match the document's total of 10: 2 x 3.50 = 7 and 1 x 3.00 = 3. Their
    // quantities add up to 3.
    executa(
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
        "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, "
        "STATUS) VALUES "
        "(1, '001', EXTRACT(YEAR FROM CURRENT_DATE), 1, 1, 31, '7891000100103', 'ARROZ TIPO 1', "
        "'UN', 2, 3.5, 0, "
        "7, 'Faturado')");
    executa(
        "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
        "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, "
        "STATUS) VALUES "
        "(1, '001', EXTRACT(YEAR FROM CURRENT_DATE), 1, 2, 32, '7891000200200', 'FEIJAO PRETO', "
        "'KG', 1, 3, 0, 3, "
        "'Faturado')");
    // Updates the payment condition when the template already has it and inserts it otherwise, so
    // the insert below can refer to condition 1 either way.
    executa(
        "UPDATE OR INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
        "'DINHEIRO') "
        "MATCHING (EMPRESA, CADASTRO)");
    // The amount received, 20, differs from the value paid, 10, so its text in the PDF cannot come
    // from the total.
    executa(
        "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
        "CONDICAO_PAGAMENTO, VALOR, "
        "VALOR_RECEBIDO) VALUES (1, '001', EXTRACT(YEAR FROM CURRENT_DATE), 1, 1, 10, 20)");
    auto j = abreView(QStringLiteral("001"), ano(0), 1);
    Driver d(j.get());
    // Answers "Sim" to the question about the copy; without a scripted answer nothing would be
    // printed.
    messages().answers = {true};
    // The script runs in the destination window, where the printer is chosen. Since the printer
    // settings name an output file, this ends in the PDF.
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                       destino.clica(QStringLiteral("rbImpressora"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    // ASSERT stops here when no file was made, as there would be nothing to read the text from.
    ASSERT_TRUE(QFile::exists(forms::impressora_relatorios.outputFile));
    const QString texto = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    // Each text is looked for on its own, so the test fixes what the copy contains and how numbers
    // are written, with a decimal comma, but not the layout.
    for (const char* esperado : {"MERCADO ZENTORIX LTDA",
                                 "11.222.333/0001-81",
                                 "AV BRASIL N 500, CENTRO",
                                 "13000-000 - CAMPINAS, SP",
                                 "(19)3333-4444",
                                 "CUPOM FISCAL 1",
                                 "21 - ANA COMPRADORA",
                                 "RUA DAS FLORES, JARDIM",
                                 "VENDEDOR UM",
                                 "Descrição do Produto",
                                 "7891000100103",
                                 "ARROZ TIPO 1",
                                 "FEIJAO PRETO",
                                 "Totais Cupom =>",
                                 "10,00",
                                 "3,000",
                                 "Juros => 1,50",
                                 "Desconto => 0,50",
                                 "Condição de Pagamento",
                                 "DINHEIRO",
                                 "20,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    }
    // A printed copy closes the view.
    EXPECT_FALSE(j->isVisible());
}

TEST_F(CupomFiscalConsultaTest, ThePaymentGridShowsTheOriginalValueOnlyWhenThereIsOne) {
    executa(
        "UPDATE OR INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
        "'DINHEIRO') "
        "MATCHING (EMPRESA, CADASTRO)");
    // Document 1 has an original value of 12 beside the 10 charged, while document 4 below has 0,
    // which counts as having none.
    executa(
        "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
        "CONDICAO_PAGAMENTO, VALOR, "
        "VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '001', EXTRACT(YEAR FROM CURRENT_DATE), 1, 1, "
        "10, 10, 12)");
    executa(
        "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
        "CONDICAO_PAGAMENTO, VALOR, "
        "VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '001', EXTRACT(YEAR FROM CURRENT_DATE), 4, 1, "
        "10, 10, 0)");
    auto j = abreView(QStringLiteral("001"), ano(0), 1);
    Driver d(j.get());
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbgrid_condicao_pagamento"));
    EXPECT_EQ(coluna(j.get(), "dbgrid_condicao_pagamento", "VALOR_ORIGINAL"),
              QStringList{QStringLiteral("12,00")});
    // Column 2 is the original value. When it is hidden, column 1 grows from 149 to 210 to use the
    // room.
    EXPECT_FALSE(grade->isColumnHidden(2));
    EXPECT_EQ(grade->columnWidth(1), 149);
    d.foca(QStringLiteral("edtnumero"));
    // Three steps go from 1 to 4 in the same window, so the columns have to change as the document
    // changes and not just at opening.
    d.tecla(Qt::Key_F8);
    d.tecla(Qt::Key_F8);
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(chave(d), atual(4));
    EXPECT_TRUE(grade->isColumnHidden(2));
    EXPECT_EQ(grade->columnWidth(1), 210);
}

// What the instalments window was opened with: the document the view hands over.
struct AberturaVencimentos {
    // Copies of the globals taken when the window is created; reading them after it closed could
    // show values changed since.
    QString caixa, tipo, serie, titulo;
    int cliente = 0;
    int numero = 0;
    // Counts creations, so a window opened twice by one click is noticed.
    int vezes = 0;
};

TEST_F(CupomFiscalConsultaTest, ASalesInstalmentsOpenOnItsDocument) {
    AberturaVencimentos a;
    const QString tela = QStringLiteral("frmmov_contas_receber_vencimentos");
    // A plain dialog takes the place of the instalments window under its real name. The lambda
    // holds a by reference, so the screen must be unregistered before a goes out of scope; the
    // name is copied.
    registerScreen(tela, [&a, tela](QWidget* pai) {
        a.caixa = documento_referencia;
        a.tipo = tipo_documento;
        a.serie = serie_documento;
        a.cliente = cliente_selecionado;
        a.numero = numero_documento;
        ++a.vezes;
        auto j = std::make_unique<QDialog>(pai);
        j->setObjectName(tela);
        j->setWindowTitle(QStringLiteral("Consulta dos Vencimentos"));
        return j;
    });
    auto j = abreView(QStringLiteral("002"), ano(0), 2);
    Driver d(j.get());
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnvencimento")); }), QStringList{tela});
    unregisterScreen(tela);
    EXPECT_EQ(a.vezes, 1);
    EXPECT_EQ(a.caixa, QStringLiteral("002"));
    // A sale is handed over as type "CF" with the document's year as its series, the same key that
    // links a card voucher to its sale.
    EXPECT_EQ(a.tipo, QStringLiteral("CF"));
    EXPECT_EQ(a.serie, QString::number(ano(0)));
    EXPECT_EQ(a.cliente, 21);
    EXPECT_EQ(a.numero, 2);
    // The title of the current screen must be the view's again once the instalments window has
    // closed.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(mensagens(), QStringList{});
    // Without that window the view says so.
    d.clica(QStringLiteral("btnvencimento"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("ainda não está disponível"))) << m[0].toStdString();
}

// Text mode presses "Cupom Fiscal" on the text-printing form (its printing is tested with the
// form); where that form is not installed the view says so and stays.
TEST_F(CupomFiscalConsultaTest, TheTextModeCopyWithoutTheTextPrintingFormIsToldAndTheViewStays) {
    auto j = abreView(QStringLiteral("001"), ano(0), 1);
    Driver d(j.get());
    messages().answers = {true};
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                       // Picks text mode in the destination window, so the copy goes the way of
                       // the text-printing form and not to the report printer.
                       destino.clica(QStringLiteral("cbdos"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    const QStringList m = mensagens();
    // The first message is the question about the copy and the second the notice that the form is
    // missing.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Impressão em Modo Texto"))) << m[1].toStdString();
    // Falling back to the PDF would be wrong here, so the absence of the file is checked too.
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    EXPECT_TRUE(j->isVisible());
}

// The view's rights and audit rows are those of the till's coupon screen, which the program
// registers in the screen catalogue though no window opens by its name.
TEST_F(CupomFiscalConsultaTest, TheViewWorksUnderTheTillsCouponScreenAsTheCatalogueNumbersIt) {
    // The code is read from the catalogue and not written in the test, because the number is given
    // out when the screen is registered.
    const QStringList codigo = linhas(
        QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_cupom_fiscal'"));
    ASSERT_EQ(codigo.size(), 1) << "the till's coupon screen is in the catalogue";
    ASSERT_GT(codigo[0].toInt(), 0);
    // Saving is granted and deleting is not, so the two flags read later must differ; rights taken
    // from another screen, or left over, would not give this pair.
    direitos(QStringLiteral("frmmov_cupom_fiscal"), true, true, false);
    // Cleared so that the comparison holds only if the view sets the code itself.
    tela_sistema_atual = 0;
    auto j = abreView(QStringLiteral("002"), ano(0), 2);
    EXPECT_EQ(tela_sistema_atual, codigo[0].toInt());
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_FALSE(permite_excluir_tela);
}

TEST_F(CupomFiscalConsultaTest, CtrlHListsTheHistoryOfTheReceiptShown) {
    QString filtro;
    const QString tela = QStringLiteral("frmcons_historico_sistema");
    registerScreen(tela, [&filtro, tela](QWidget* pai) {
        // The filter is copied at the moment the history window is created, which is when that
        // window would read it.
        filtro = filtro_relatorio;
        auto j = std::make_unique<QDialog>(pai);
        j->setObjectName(tela);
        return j;
    });
    auto j = abreView(QStringLiteral("002"), ano(0), 2);
    Driver d(j.get());
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); }), QStringList{tela});
    unregisterScreen(tela);
    // Each part of the key is checked on its own, so neither the order of the fields nor the text
    // between them is fixed.
    for (const QString& chave :
         {QStringLiteral("[EMPRESA] = [1]"), QStringLiteral("[CAIXA] = [002]"),
          QStringLiteral("[ANO] = [") + QString::number(ano(0)) + QLatin1Char(']'),
          QStringLiteral("[NUMERO] = [2]")}) {
        EXPECT_TRUE(filtro.contains(chave)) << filtro.toStdString();
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// ---- the card vouchers of a till with the Cappta client

// What the administrative window showed when it opened.
struct AberturaCappta {
    // Control number found in the window's field; it must be that of the voucher.
    QString controle;
    bool cancelamento = false;
    bool vias = false;
};

// Extends the consultation fixture with a till that uses Cappta and a sale paid by card. It does
// not register the administrative window, so each test decides whether that window exists.
class CupomFiscalCapptaTest : public CupomFiscalConsultaTest {
protected:
    void SetUp() override {
        CupomFiscalConsultaTest::SetUp();
        // The printer is needed for the till row to take part at all, as the opening test of the
        // base fixture shows.
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa(
            "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, UTILIZA_TEF, UTILIZA_TEF_CIELO, "
            "UTILIZA_TEF_CONVCARD, UTILIZA_TEF_CAPPTA) VALUES (1, 7, '2', 1, 1, 2)");
        // Must come after the insert, so that the session carries the row and its TEF settings.
        carrega_dados_sessao_frente_caixa();
        // Sale 001/4 paid by the card voucher 001/2.
        executa(
            "UPDATE MOV_CUPOM_FISCAL SET DOCUMENTO = 'CF', SERIE_DOCUMENTO = EXTRACT(YEAR FROM "
            "CURRENT_DATE), "
            "NUMERO_DOCUMENTO = 4 WHERE CAIXA = '001' AND NUMERO = 2");
    }
    void TearDown() override {
        // Done after each test, registered or not: one test depends on the window being absent and
        // must not find it left over from another.
        unregisterScreen(kCupomTelaCappta);
        CupomFiscalConsultaTest::TearDown();
    }
    // The program's administrative window; the script reads what it shows and leaves by "Sair".
    static std::function<void(Driver&)> leCappta(AberturaCappta& a) {
        return [&a](Driver& s) {
            a.controle = s.controle<QLineEdit>(QStringLiteral("edtnumero_controle"))->text();
            a.cancelamento = s.controle<QRadioButton>(QStringLiteral("rbcancelamento"))->isChecked();
            a.vias = s.achaControle(QStringLiteral("gbvias_reimprimir"))->isVisible();
            s.clica(QStringLiteral("btnSair"));
        };
    }
    static inline const QString kCupomTelaCappta =
        QStringLiteral("frmfuncoes_administrativas_cappta");
};

struct AcaoCappta {
    const char* nome;
    int numero;
    const char* botao;
    bool cancelamento;
};

// The last case starts from sale 4, which has no control number of its own; the number has to come
// from voucher 2 that points to it.
const AcaoCappta kCupomAcoesCappta[] = {
    {"reprint of the voucher", 2, "btnimprimir", false},
    {"cancellation from the voucher", 2, "btncancelar_transacao", true},
    {"cancellation from the sale it paid", 4, "btncancelar_transacao", true},
};

TEST_F(CupomFiscalCapptaTest, TheVoucherGoesToTheAdministrativeWindowByItsControlNumber) {
    registra_telas_cappta();
    for (const AcaoCappta& c : kCupomAcoesCappta) {
        SCOPED_TRACE(c.nome);
        AberturaCappta a;
        // Each action gets a new view, so the mode of one opening cannot carry over to the next.
        auto j = abreView(QStringLiteral("001"), ano(0), c.numero);
        Driver d(j.get());
        const QStringList abertas =
            comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); }, {leCappta(a)});
        EXPECT_EQ(abertas, QStringList{kCupomTelaCappta});
        // The same number is expected from the voucher and from the sale, since both lead to the
        // same card transaction.
        EXPECT_EQ(a.controle, QStringLiteral("123456"));
        EXPECT_EQ(a.cancelamento, c.cancelamento);
        // The copies to reprint belong to a reprint only.
        EXPECT_EQ(a.vias, !c.cancelamento);
        EXPECT_EQ(mensagens(), QStringList{});
        // Unlike the printed copy of a sale, handing the voucher over leaves the view open.
        EXPECT_TRUE(j->isVisible());
    }
}

TEST_F(CupomFiscalCapptaTest, UntilTheAdministrativeWindowIsThereTheViewSaysSo) {
    auto j = abreView(QStringLiteral("001"), ano(0), 2);
    Driver d(j.get());
    // Both actions need the missing window, so each must give exactly one notice; mensagens()
    // empties the list between the two.
    for (const char* botao : {"btnimprimir", "btncancelar_transacao"}) {
        SCOPED_TRACE(botao);
        d.clica(QString::fromLatin1(botao));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QStringLiteral("ainda não está disponível")))
            << m[0].toStdString();
    }
}

// ---- the lookup

class CupomFiscalLookupTest : public CupomFiscalConsultaTest {
protected:
    void SetUp() override {
        CupomFiscalConsultaTest::SetUp();
        // Till "003" of 2023: COO 101 to 140.
        for (int n = 1; n <= 40; ++n) {
            // The dates run against the numbers: n = 1 gives COO 101 issued 701 days ago and n =
            // 40 gives COO 140 issued 740 days ago. This makes ordering by date and ordering by
            // number give different lists.
            documento({"003", 2023, n, 100 + n, "RV", 24, "DANIEL", "Faturado", 700 + n, ""});
        }
    }
    std::unique_ptr<QDialog> abreLookup() {
        // The lookup returns its choice in this global, so it is cleared to keep an earlier choice
        // from passing as a new one.
        codigo_retorno = 0;
        auto j = criaTela(kCupomLookup);
        EXPECT_TRUE(j);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // A key typed in the grid opens the prompt with it; `apaga` keys taken back, then the rest.
    static void pesquisa(QWidget* j, char primeira, const QString& resto, int apaga = 0) {
        // The first key goes to the grid and the prompt opens with it already typed. The script
        // then takes back as many characters as asked, types the rest and confirms with Return.
        // For '5', "120" and one deletion, the search is for 120.
        comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira);
            },
            {[&](Driver& p) {
                for (int i = 0; i < apaga; ++i) {
                    QTest::keyClick(p.achaControle(QStringLiteral("edtprocura")),
                                    Qt::Key_Backspace);
                }
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
    // The grid's CADASTRO field carries the COO and not the document's own number.
    static QStringList coos(QWidget* j) { return coluna(j, "dbconsulta", "CADASTRO"); }
    static QStringList faixa(int de, int ate) {  // COOs de..ate
        QStringList l;
        for (int n = de; n <= ate; ++n) {
            l << QString::number(n);
        }
        return l;
    }
};

TEST_F(CupomFiscalLookupTest, OpensOnTheNineteenLatestStandingOnTheNewest) {
    auto j = abreLookup();
    // The 11 of the fixture's tills and the 8 newest of till 003, oldest first.
    const QStringList l = coos(j.get());
    // Nineteen rows are the 11 of the table and 8 of the 40 added here. ASSERT stops early,
    // because with another size the list below says little.
    ASSERT_EQ(l.size(), 19);
    // Ordered by date, oldest first: 108 is 708 days old and 101 is 701, then 17 with 400, the two
    // of till 007 with 20, and so on down to 22 with 2 days.
    EXPECT_EQ(l, (QStringList{"108", "107", "106", "105", "104", "103", "102", "101", "17", "71",
                              "72", "11", "12", "13", "14", "15", "16", "21", "22"}));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    // Row 18 is the last of the 19, hence the newest document.
    EXPECT_EQ(g->currentIndex().row(), 18);
}

TEST_F(CupomFiscalLookupTest, SearchesByNumberCustomerAndDate) {
    auto j = abreLookup();
    // Types '5', deletes it and enters 120, which also shows that the key that opened the prompt
    // can be corrected.
    pesquisa(j.get(), '5', QStringLiteral("120"), 1);
    QStringList l = coos(j.get());
    ASSERT_FALSE(l.isEmpty());
    // The search starts at the number given and goes upwards. The other tills end at COO 72, so
    // only till 003 is left, from 120 to 140.
    EXPECT_EQ(l, faixa(120, 140));

    // A letter searches customers' names from that one, oldest of each first.
    pesquisa(j.get(), 'b', QString());
    EXPECT_EQ(coluna(j.get(), "dbconsulta", "NOME_CLIENTE").value(0),
              QStringLiteral("BRUNO CLIENTE"));
    // Read as a property, so the test does not depend on the class of the control.
    EXPECT_TRUE(j->findChild<QWidget*>(QStringLiteral("cbcliente"))->property("checked").toBool());

    // F3: dates from the one typed.
    Driver d(j.get());
    // Switches the next search to dates; without it the digits typed below would be taken as a
    // number.
    d.tecla(Qt::Key_F3);
    const QDate desde = QDate::currentDate().addDays(-3);
    // The date is split because its first digit opens the prompt: for a day 05 in March, '0' goes
    // to the grid and "503" followed by the year is typed in the prompt.
    pesquisa(j.get(), desde.toString(QStringLiteral("dd")).at(0).toLatin1(),
             desde.toString(QStringLiteral("ddMMyyyy")).mid(1));
    // Three days back includes the day itself: 21 was issued 3 days ago and 22 two days ago, while
    // 16 with its 4 days is left out.
    EXPECT_EQ(coos(j.get()), (QStringList{"21", "22"}));
}

TEST_F(CupomFiscalLookupTest, TheCustomerFilterListsOnlyHisBilledSales) {
    // The filter and the customer are globals read by the lookup, so both are set before it opens.
    filtro_relatorio = QStringLiteral("CLIENTE");
    cliente_selecionado = 21;
    auto j = abreLookup();
    // Ana's billed sales: 001/1, 001/2024/7, 002/2 (her voucher, report, cancelled sale are left
    // out).
    EXPECT_EQ(coos(j.get()), (QStringList{"17", "11", "22"}));
    // The prompt gets just the '1', so the search begins at number 1 and covers all her sales. The
    // filter still holds, but the order is now by COO, which moves 11 before 17.
    pesquisa(j.get(), '1', QStringLiteral(""));
    EXPECT_EQ(coos(j.get()), (QStringList{"11", "17", "22"}));
    // The choice hands back till, year and number.
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    Driver d(j.get());
    g->setFocus();
    // One row down from the first, COO 11, is COO 17: till 001, year 2024, number 7. The return
    // code is the document's number, not the COO shown in the grid.
    d.tecla(Qt::Key_Down);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(documento_referencia, QStringLiteral("001"));
    EXPECT_EQ(ano_atual, 2024);
    EXPECT_EQ(codigo_retorno, 7);
}

TEST_F(CupomFiscalLookupTest, TheViewsSearchButtonShowsTheDocumentChosen) {
    auto j = abreView(QStringLiteral("001"), ano(0), 1);
    Driver d(j.get());
    // The view starts on till 001 and the choice belongs to till 002, so the whole key must be
    // taken over and not only the number.
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("sbconsulta")); }, {[](Driver& c) {
                       c.tecla(Qt::Key_Return);  // the newest: till 002, number 2
                   }});
    EXPECT_EQ(abertas, QStringList{kCupomLookup});
    EXPECT_EQ(chave(d), atual(2, "002"));
    // The lookup had its own title while open; after the choice the current title must be the
    // view's again.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

}  // namespace consulta_cupom
}  // namespace zx::test
