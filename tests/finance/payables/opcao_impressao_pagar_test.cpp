// The payables' print options worked through the dialog on the template database: the receipt
// of the supplier's payments of a day, opened in the real receipt window, and the supplier's
// open titles and pending company cheques on the report engine and in text mode.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zx::test {
namespace {

const QString kTelaOpcao = QStringLiteral("frmmov_contas_pagar_opcao_impressao");
// The shipped template has two uses here: SetUp copies it to where the program looks for it, and
// linhasTexto reads its column positions. The path is joined to ZX_DOCS_DIR by literal
// concatenation, so that macro must expand to a string literal.
const QString kModeloFornecedor = QStringLiteral(ZX_DOCS_DIR "/titulo_em_aberto_fornecedor.txt");
// The spaced heading of the text-mode listing. The two-page test splits and counts on it, so it
// has to match the printed line space for space.
const QString kCabecalhoTitulos = QStringLiteral("T I T U L O S     E M     A B E R T O");

// Points the globals the dialog works from at a temporary folder: the server directory, where the
// template is looked up, and the LPT1 port, which becomes a plain file. Tests can then remove the
// template or read what was printed without touching a printer or the shipped documents.
class OpcaoImpressaoPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only leaves that function, so it has to be
        // tested for here before any statement relies on the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // These fields appear in the heading of the supplier's listing, and the open titles test
        // searches the printed text for several of them.
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DO PORTO', BAIRRO = 'CAIS', CEP = '88000-000', "
                "CNPJ_CPF = '11.222.333/0001-81', FONE_01 = '(48)3333-4444', EMAIL = 'vendas@um.com.br' "
                "WHERE CADASTRO = 30");
        empresa("NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95'");
        // QFile::copy does not create folders, so "docs" must exist before the template is copied
        // into it.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
        ASSERT_TRUE(QFile::copy(kModeloFornecedor, dir_.filePath(QStringLiteral("docs/titulo_em_aberto_fornecedor.txt"))));
        // The old values are kept before the globals are overwritten, because TearDown puts them
        // back for whatever test runs next.
        servidor_ = diretorio_servidor;
        porta_ = porta_lpt1;
        diretorio_servidor = dir_.path();
        porta_lpt1 = dir_.filePath(QStringLiteral("titulos.txt"));
        // The dialog takes its supplier and payment day from globals. numero_recibo starts at -1,
        // a value no test expects, so the 0 found after a refused receipt shows that it was
        // written during the run.
        fornecedor_selecionado = kFornecedor;
        data_pagamento = kHoje;
        numero_recibo = -1;
    }
    void TearDown() override {
        diretorio_servidor = servidor_;
        porta_lpt1 = porta_;
        ContasPagarTest::TearDown();
    }

    // Returns the dialog already shown and with its pending events handled, so focus and caption
    // can be checked at once. The null check is an EXPECT because gtest's ASSERT macros only
    // compile in functions returning void.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTelaOpcao);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Ticks the option and presses "Selecionar"; the windows it opened, each worked by its script.
    QStringList seleciona(const char* opcao, std::vector<std::function<void(Driver&)>> roteiros = {}) {
        // A new dialog is built for each call and lives until the call returns, so no choice is
        // carried over from an earlier one. The press goes in as a lambda so that it runs inside
        // comJanelas, which gets the scripts along with it; the names returned tell which windows
        // opened, and in what order.
        auto j = janela();
        Driver d(j.get());
        d.clica(QString::fromLatin1(opcao));
        return comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }, std::move(roteiros));
    }

    // A payment row on a date of its own (a company cheque's rows carry its due date).
    void pagamentoEm(const TituloPagarTeste& t, int seq, const QDate& data, double valor, int cheque_emitido = 0) {
        // Adds the quotes but escapes nothing, so the document and series passed in must not hold
        // an apostrophe.
        const auto q = [](const QString& s) { return "'" + s.toStdString() + "'"; };
        // A cheque number above 0 switches three columns together: account kBanco, form
        // kChequeEmitido and the cheque's number. With 0 the row is a cash payment from kCaixa
        // with a NULL cheque. The statement touches the payment row alone, so a test that needs a
        // matching balance sets saldo on the title itself.
        executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_EMITIDO) "
                "VALUES (1, " + q(t.documento) + ", " + std::to_string(t.fornecedor) + ", " + std::to_string(t.numero) +
                ", " + q(t.serie) + ", " + std::to_string(t.parcela) + ", " + std::to_string(seq) + ", DATE '" +
                data.toString(Qt::ISODate).toStdString() + "', " + std::to_string(valor) + ", 0, 0, " +
                std::to_string(cheque_emitido > 0 ? kBanco : kCaixa) + ", " +
                std::to_string(cheque_emitido > 0 ? kChequeEmitido : kDinheiro) + ", " +
                (cheque_emitido > 0 ? std::to_string(cheque_emitido) : std::string("NULL")) + ")");
    }

    // The reference is built from the number, "NF 5" for title 5, which lets a test recognise a
    // row in the printed text. Fields not set here keep the defaults of TituloPagarTeste.
    static TituloPagarTeste titulo(int numero, double valor = 100, int fornecedor = kFornecedor) {
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        t.fornecedor = fornecedor;
        t.referencia = QStringLiteral("NF %1").arg(numero);
        return t;
    }

    // Finds the title by number and supplier alone, so call it after tituloPagar has stored the
    // row; an update that matches nothing changes nothing and raises no error.
    void venceEm(const TituloPagarTeste& t, const QDate& vencimento) {
        executa("UPDATE MOV_CONTAS_PAGAR SET VENCIMENTO = DATE '" + vencimento.toString(Qt::ISODate).toStdString() +
                "' WHERE NUMERO = " + std::to_string(t.numero) + " AND FORNECEDOR = " + std::to_string(t.fornecedor));
    }

    // Runs "Títulos em Aberto" with the destination dialog answered (text mode or the screen);
    // the text viewer's contents, or the preview saved as PDF and read back.
    QString imprime(bool texto, QStringList* abertas = nullptr) {
        // Filled by the second script while the viewer is open. It stays empty when the run stops
        // before that window, which makes the caller's comparisons fail with an empty text.
        QString lido;
        const QString pdf = dir_.filePath(QStringLiteral("titulos.pdf"));
        // A PDF left by an earlier call in the same test could otherwise be read back as the
        // result of this one.
        QFile::remove(pdf);
        const QStringList a = seleciona("rbtitulos_aberto",
                                        {[texto](Driver& d) {
                                             if (texto) {
                                                 // Ticking this box selects text mode; left alone,
                                                 // the listing goes to the report preview on the
                                                 // screen.
                                                 d.clica(QStringLiteral("cbdos"));
                                             }
                                             d.clica(QStringLiteral("btnok"));
                                         },
                                         [&](Driver& v) {
                                             if (texto) {
                                                 lido = v.controle<QPlainTextEdit>(QStringLiteral("mmtexto"))->toPlainText();
                                             } else {
                                                 // The cast is unchecked and holds because, without
                                                 // text mode, the second window to open is the report
                                                 // preview.
                                                 static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf);
                                                 lido = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
                                             }
                                         }});
        // Callers interested only in the text leave the pointer null.
        if (abertas) {
            *abertas = a;
        }
        return lido;
    }

    // The rows of a text-mode listing, cut at the fields of the shipped template's row line.
    static std::vector<QStringList> linhasTexto(const QString& texto) {
        // The columns come from the template rather than from fixed offsets. Each run of
        // underscores in the row line is a field: "  __ ____" gives (2,2) and (5,4), and a printed
        // line "  NF 0001" is then cut into "NF" and "0001". Moving a field in the template needs
        // no change here, but adding or reordering fields shifts the indexes the tests use.
        QFile f(kModeloFornecedor);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList modelo = QString::fromUtf8(f.readAll()).split(u'\n');
        // indexOf compares whole lines, so "<repete>" has to stand alone on its line; the line
        // right after it is the one repeated for each row.
        const QString linha = modelo.value(modelo.indexOf(QStringLiteral("<repete>")) + 1);
        std::vector<std::pair<int, int>> campos;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("_+")).globalMatch(linha);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            campos.emplace_back(m.capturedStart(), m.capturedLength());
        }
        std::vector<QStringList> linhas;
        for (const QString& l : texto.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            // The first field tells rows from the rest of the page: only "NF" (a title) and "CH"
            // (a cheque) are kept, so headings, rules and totals drop out.
            const QString doc = l.mid(campos[0].first, campos[0].second).trimmed();
            if (doc != QLatin1String("NF") && doc != QLatin1String("CH")) {
                continue;
            }
            QStringList valores;
            for (const auto& [inicio, tamanho] : campos) {
                // mid() past the end of a short line gives an empty string, so a row whose last
                // columns are blank still has one value per field.
                valores << l.mid(inicio, tamanho).trimmed();
            }
            linhas.push_back(valores);
        }
        return linhas;
    }

    // Takes the first "Total ==>" line and returns its three figures in printed order: value, paid
    // and balance. mid(1) drops the whole match and keeps the groups. Without such a line the list
    // is empty, which differs from three zero totals.
    static QStringList totaisTexto(const QString& pagina) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Total ==>\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)")).match(pagina);
        return m.hasMatch() ? m.capturedTexts().mid(1) : QStringList();
    }

    // gtest builds a new fixture for each test, so each one gets its own folder, removed with the
    // fixture.
    QTemporaryDir dir_;
    QString servidor_, porta_;
};

// ---- the dialog itself

TEST_F(OpcaoImpressaoPagarTest, NothingIsChosenOnOpeningAndSelectingWithoutAChoiceSaysSo) {
    tituloPagar(titulo(1));
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Opção de Impressão"));
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Opção de Impressão"));
    for (const char* opcao : {"rbrecibo", "rbtitulos_aberto"}) {
        EXPECT_FALSE(d.controle<QRadioButton>(QString::fromLatin1(opcao))->isChecked()) << opcao;
    }
    EXPECT_EQ(d.focado(), QStringLiteral("rbrecibo"));
    // Arrows and Enter must move the focus without ticking anything; the loop after these keys
    // checks that both options are still clear.
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("rbtitulos_aberto"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("rbrecibo"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("rbtitulos_aberto")) << "Enter goes to the next control";
    d.tecla(Qt::Key_Up);
    for (const char* opcao : {"rbrecibo", "rbtitulos_aberto"}) {
        EXPECT_FALSE(d.controle<QRadioButton>(QString::fromLatin1(opcao))->isChecked()) << opcao << " ticked by an arrow";
    }
    // One choice at a time.
    d.clica(QStringLiteral("rbtitulos_aberto"));
    d.clica(QStringLiteral("rbrecibo"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbrecibo"))->isChecked());
    EXPECT_FALSE(d.controle<QRadioButton>(QStringLiteral("rbtitulos_aberto"))->isChecked());
    // Returns to having no choice for the next step. Qt ignores unticking the checked button of an
    // exclusive group, so this step depends on the two options not forming one.
    d.controle<QRadioButton>(QStringLiteral("rbrecibo"))->setChecked(false);
    // The focus starts away from the options, so finding it on "rbrecibo" afterwards shows that
    // the refusal moved it there.
    d.foca(QStringLiteral("btnsair"));
    // Messages gathered so far are read and dropped, so the count below covers this press alone.
    // The same call opens the measured part of the other tests.
    mensagens();
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); }).isEmpty());
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("Nenhum opção de impressão foi selecionada. Verifique..."))) << m[0].toStdString();
    EXPECT_EQ(d.focado(), QStringLiteral("rbrecibo")) << "the choice box has the focus again";
    EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_RECIBO")).isEmpty());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// ---- the day's receipt

TEST_F(OpcaoImpressaoPagarTest, TheReceiptCoversEveryPaymentOfTheSupplierOnTheDayAndOpensOnIt) {
    struct Caso {
        const char* nome;
        QDate data;          // data_pagamento handed over
        int vezes;           // "Recibo" pressed this many times
        double valor;        // each receipt's value; 0: none written
    };
    static const Caso kCasos[] = {
        // 30.00 and 45.50 on two titles today; yesterday's 100.00 and another supplier's stay out.
        {"two titles today", QDate(2024, 6, 20), 1, 75.5},
        {"twice the same day", QDate(2024, 6, 20), 2, 75.5},
        // Yesterday's payment, asked for today: the receipt is dated the day it is made.
        {"yesterday's payments", QDate(2024, 6, 19), 1, 100},
        {"no payment that day", QDate(2024, 6, 18), 1, 0},
        // Company cheques dated later: their rows carry the due date, today finds nothing.
        {"cheque rows dated later", QDate(2024, 7, 20), 0, 0},
    };
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'FORNECEDOR DOIS', '2')");
    const TituloPagarTeste primeiro = titulo(1), segundo = titulo(2), outro = titulo(3, 100, 40), cheque = titulo(4);
    for (const TituloPagarTeste& t : {primeiro, segundo, outro, cheque}) {
        tituloPagar(t);
    }
    // For supplier 30, the 20th adds up to 30.00 + 45.50 = 75.50 over two titles, and the 19th to
    // 100.00. The 10.00 paid to supplier 40 on the 20th would make it 85.50 if the supplier were
    // not filtered.
    pagamentoEm(primeiro, 1, QDate(2024, 6, 19), 100);
    pagamentoEm(primeiro, 2, kHoje, 30);
    pagamentoEm(segundo, 1, kHoje, 45.5);
    pagamentoEm(outro, 1, kHoje, 10);
    ChequeEmitidoTeste ch;
    ch.numero = 7;
    ch.valor = 60;
    chequeEmitido(ch);
    pagamentoEm(cheque, 1, ch.vencimento, 60, ch.numero);

    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied for each case, so the rows found later are exactly those the
        // presses of this case wrote.
        executa("DELETE FROM MOV_RECIBO");
        data_pagamento = c.vezes > 0 ? c.data : kHoje;
        if (c.vezes == 0) {
            // "after a company-cheque settlement": the rows of the cheque exist, dated later.
            data_pagamento = kHoje;
            // This removes the payments of the 20th for the rest of the test, so the case has to
            // stay last: one expecting 75.50 after it would find nothing. What is left is the
            // 100.00 of the 19th and the cheque's row on its due date.
            executa("DELETE FROM MOV_IT_CONTAS_PAGAR WHERE DATA_PAGAMENTO = DATE '2024-06-20'");
        }
        std::vector<QString> abertos;
        // The case with 0 presses still has to open the window once, hence the lower limit of 1.
        for (int vez = 0; vez < std::max(c.vezes, 1); ++vez) {
            mensagens();
            // The fields are read while the receipt window is open and joined with "|", the
            // separator linhas uses, so both sides can be cut with section().
            const QStringList abertas = seleciona("rbrecibo", {[&](Driver& r) {
                                                      abertos.push_back(r.texto(QStringLiteral("edtnumero")) + "|" +
                                                                        r.texto(QStringLiteral("edtpessoa")) + "|" +
                                                                        r.texto(QStringLiteral("edtvalor")));
                                                  }});
            // The window is expected even when no payment was found; it then opens on a blank
            // receipt.
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_recibo")});
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_EQ(titulo_tela_atual, QStringLiteral("Opção de Impressão")) << "its caption is in force again";
        }
        const QStringList rows = linhas(QStringLiteral(
            "SELECT NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA FROM MOV_RECIBO ORDER BY NUMERO"));
        if (c.valor == 0) {
            EXPECT_TRUE(rows.isEmpty()) << rows.join(u'\n').toStdString();
            ASSERT_EQ(abertos.size(), 1u);
            // Dropping the number leaves person and value, so two empty fields read as a single
            // "|". The number itself is not checked, as a new receipt may already show one.
            EXPECT_EQ(abertos[0].section(u'|', 1), QStringLiteral("|")) << "an empty new receipt";
            continue;
        }
        // Fatal on purpose, since the loop below indexes rows by press.
        ASSERT_EQ(rows.size(), c.vezes);
        for (int i = 0; i < c.vezes; ++i) {
            const QString numero = rows[i].section(u'|', 0, 0);
            // The date is the 20th in every case that stores a receipt, including the one for the
            // payments of the 19th. The first case gives "30|2024-06-20|75.5|PAGTO DOS
            // TITULOS|Despesa|1".
            EXPECT_EQ(rows[i].section(u'|', 1),
                      QStringLiteral("30|2024-06-20|%1|PAGTO DOS TITULOS|Despesa|1").arg(c.valor));
            // The closing bracket in the pattern keeps receipt 1 from also matching the history of
            // receipt 10. One entry is expected for each receipt.
            EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_RECIBO' "
                                                     "AND TEXTO LIKE '%[NUMERO] = [") +
                                      numero + QStringLiteral("]%'")),
                      QStringList{QStringLiteral("Inclusão")});
            // The window shows two decimals and a comma, so 75.5 becomes "75.50" and then "75,50"
            // before the comparison.
            EXPECT_EQ(abertos[static_cast<std::size_t>(i)],
                      numero + QStringLiteral("|30|") + QString::number(c.valor, 'f', 2).replace(u'.', u','))
                << "the receipt window shows the receipt just stored";
        }
    }
    confereContas();
}

TEST_F(OpcaoImpressaoPagarTest, AReceiptRefusedByTheDatabaseOpensNoReceiptWindow) {
    tituloPagar(titulo(1));
    pagamentoEm(titulo(1), 1, kHoje, 40);
    // The receipt names collection instruction 1, which this company lacks.
    executa("DELETE FROM CAD_INSTRUCAO_COBRANCA WHERE CADASTRO = 1");
    mensagens();
    // A script is supplied although no window is expected, so a receipt window opening by mistake
    // would show up in the returned names.
    const QStringList abertas = seleciona("rbrecibo", {[](Driver&) {}});
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u',').toStdString();
    EXPECT_EQ(mensagens().size(), 1) << "the refusal is told";
    EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_RECIBO")).isEmpty());
    // Together with the empty table and history, this shows that a refusal leaves no receipt
    // number behind for a later screen to pick up.
    EXPECT_EQ(numero_recibo, 0);
    EXPECT_TRUE(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_RECIBO'"))
                    .isEmpty());
}

// ---- the supplier's open titles

TEST_F(OpcaoImpressaoPagarTest, OpenTitlesAndPendingChequesListInDueDateOrderWithWhatWasPaid) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'FORNECEDOR DOIS', '2')");
    // The balance is set by hand to agree with the two payments stored below: 200 - 20 - 30 = 150.
    // The settled title, with balance 0, and the one of supplier 40 must both stay out of the
    // list.
    TituloPagarTeste parcial = titulo(5, 200);
    parcial.saldo = 150;
    TituloPagarTeste quitado = titulo(6, 80);
    quitado.saldo = 0;
    const TituloPagarTeste aberto = titulo(2, 100), alheio = titulo(9, 70, 40);
    for (const TituloPagarTeste& t : {parcial, quitado, aberto, alheio}) {
        tituloPagar(t);
    }
    // With the cheque due on 5 July, these dates place it between the two titles, so the list has
    // to merge titles and cheques instead of printing one group after the other.
    venceEm(parcial, QDate(2024, 7, 10));
    venceEm(aberto, QDate(2024, 6, 30));
    pagamentoEm(parcial, 1, QDate(2024, 6, 10), 20);
    pagamentoEm(parcial, 2, kHoje, 30);
    pagamentoEm(quitado, 1, kHoje, 80);
    ChequeEmitidoTeste pendente;
    pendente.numero = 3;
    pendente.numero_cheque = 901;
    pendente.valor = 55;
    pendente.vencimento = QDate(2024, 7, 5);
    // Each copy differs from the pending cheque in what should exclude it, status or supplier, so
    // one that shows up points at the filter that failed. They have to be copied after the
    // original is filled in.
    ChequeEmitidoTeste baixado = pendente;
    baixado.numero = 4;
    baixado.status = QStringLiteral("Baixado");
    ChequeEmitidoTeste deOutro = pendente;
    deOutro.numero = 5;
    deOutro.fornecedor = 40;
    deOutro.destinatario = QStringLiteral("FORNECEDOR DOIS");
    for (const ChequeEmitidoTeste& c : {pendente, baixado, deOutro}) {
        chequeEmitido(c);
    }

    // Doc, series, number, instalment, issue, due, value, reference, paid, balance.
    const std::vector<QStringList> esperadas = {
        {"NF", "1", "2", "1", "01/06/2024", "30/06/2024", "100,00", "NF 2", "0,00", "100,00"},
        // The printer gets WIN1252: the ordinal sign prints as typed.
        {"CH", "", "3", "", "20/06/2024", "05/07/2024", "55,00", "Nº CHEQUE 901", "", "55,00"},
        {"NF", "1", "5", "1", "01/06/2024", "10/07/2024", "200,00", "NF 5", "50,00", "150,00"},
    };
    QStringList abertas;
    const QString texto = imprime(true, &abertas);
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualiza_texto")}));
    EXPECT_EQ(linhasTexto(texto), esperadas) << texto.toStdString();
    // Value 100 + 55 + 200 = 355, paid 0 + 50 = 50 and balance 100 + 55 + 150 = 305. The cheque's
    // paid column is blank and adds nothing to the middle total.
    EXPECT_EQ(totaisTexto(texto), (QStringList{"355,00", "50,00", "305,00"})) << texto.toStdString();
    for (const char* e : {"30 - FORNECEDOR UM", "RUA DO PORTO", "88000-000", "11.222.333/0001-81", "COMERCIAL MODELO LTDA"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("FORNECEDOR DOIS")));

    // The same list on the report engine, read back from its PDF.
    const QString pdf = imprime(false, &abertas);
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    // simplified() reduces the wide gaps of the spaced heading to single blanks, so the check does
    // not depend on how the PDF text is spaced. This heading has an accent that the text-mode one
    // lacks.
    EXPECT_TRUE(pdf.simplified().contains(QStringLiteral("T Í T U L O S E M A B E R T O"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Fornecedor..: 30 - FORNECEDOR UM"))) << pdf.toStdString();
    QString total;
    QStringList ordem;
    for (const QString& l : pdf.split(u'\n')) {
        if (l.contains(QStringLiteral("Total ==>"))) {
            // Overwritten at each totals line, so the last one in the document is the one
            // compared.
            total = l.simplified();
        }
        // References are collected in the order their lines appear, so the comparison below fails
        // on a wrong order, a missing row or a repeated one.
        for (const char* ref : {"NF 2", "Nº CHEQUE 901", "NF 5"}) {
            if (l.contains(QString::fromUtf8(ref))) {
                ordem << QString::fromUtf8(ref);
            }
        }
    }
    EXPECT_EQ(total, QStringLiteral("Total ==> 355,00 50,00 305,00")) << pdf.toStdString();
    EXPECT_EQ(ordem, (QStringList{"NF 2", "Nº CHEQUE 901", "NF 5"})) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("NF 6"))) << "a paid title stays out";
    confereContas();
}

TEST_F(OpcaoImpressaoPagarTest, ASupplierWithOnlyPendingChequesListsTheirRows) {
    // No title is stored here, so the list has to be printed from cheques alone. The values are 10
    // and 20, which gives the 30,00 expected in the totals.
    for (int n : {1, 2}) {
        ChequeEmitidoTeste c;
        c.numero = n;
        c.numero_cheque = 900 + n;
        c.valor = 10 * n;
        chequeEmitido(c);
    }
    const QString texto = imprime(true);
    const std::vector<QStringList> linhas_ = linhasTexto(texto);
    // Rows are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(linhas_.size(), 2u) << texto.toStdString();
    for (const QStringList& l : linhas_) {
        EXPECT_EQ(l[0], QStringLiteral("CH"));
        EXPECT_EQ(l[3], QString()) << "no instalment";
        // The column is blank on a cheque's row, yet the total of that column still prints "0,00".
        EXPECT_EQ(l[8], QString()) << "\"Valor Pago\" empty";
    }
    EXPECT_EQ(linhas_[0][7], QStringLiteral("Nº CHEQUE 901"));
    EXPECT_EQ(linhas_[1][7], QStringLiteral("Nº CHEQUE 902"));
    EXPECT_EQ(totaisTexto(texto), (QStringList{"30,00", "0,00", "30,00"}));
}

TEST_F(OpcaoImpressaoPagarTest, FortyThreeRowsInTextModePrintTwoPagesWithTheTotalsOnTheLast) {
    // One row more than a page holds, 42, so that exactly one spills over. Due dates rise with the
    // number, which makes title 43 the last in order and the one on the second page.
    for (int n = 1; n <= 43; ++n) {
        tituloPagar(titulo(n, 10));
        // Only the number and supplier are read from this second titulo(n), so its default value
        // of 100 does not affect the 10 already stored.
        venceEm(titulo(n), kHoje.addDays(n));
    }
    QStringList abertas;
    const QString texto = imprime(true, &abertas);
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualiza_texto")}));
    const QStringList paginas = texto.split(kCabecalhoTitulos);
    // Splitting on a heading printed once per page gives one piece more than there are pages, the
    // first being whatever precedes the first heading. Index 1 is therefore page one and index 2
    // page two.
    ASSERT_EQ(paginas.size(), 3) << texto.toStdString();
    EXPECT_EQ(linhasTexto(paginas[1]).size(), 42u);
    ASSERT_EQ(linhasTexto(paginas[2]).size(), 1u);
    EXPECT_EQ(linhasTexto(paginas[2]).front().value(2), QStringLiteral("43"));
    // A page that is not the last prints "XXXXXX" in place of its totals; the real sums, 43 x 10 =
    // 430, come only at the end.
    EXPECT_EQ(totaisTexto(paginas[1]), QStringList(3, QStringLiteral("XXXXXX")));
    EXPECT_EQ(totaisTexto(paginas[2]), (QStringList{"430,00", "0,00", "430,00"}));
    // The file written keeps both pages.
    QFile f(porta_lpt1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The heading is plain ASCII, so counting it does not depend on the encoding the printer file
    // was written in.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(kCabecalhoTitulos), 2);
}

// The three cases stop at successive points: having no rows ends the run before the destination
// dialog opens, a lacking template is noticed after it is confirmed, and leaving the dialog ends
// without a message. In none of them may the printer file appear.
TEST_F(OpcaoImpressaoPagarTest, NothingIsPrintedWithoutRowsTemplateOrDestination) {
    struct Caso {
        const char* nome;
        bool titulo;         // the supplier owes something
        bool modelo;         // the template is in the docs folder
        bool texto;          // text mode chosen (else the screen)
        bool sai;            // the destination dialog is left with "Sair"
        QStringList abertas;
        QString mensagem;    // the start of the one message, "" for none
    };
    // The temporary copy under the redirected server directory. The refusal has to name this same
    // path, which is why it is joined to the expected message.
    const QString modelo = dir_.filePath(QStringLiteral("docs/titulo_em_aberto_fornecedor.txt"));
    const Caso casos[] = {
        {"nothing open", false, true, true, false, {},
         QStringLiteral("Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")},
        {"no template", true, false, true, false, {QStringLiteral("frmDestino")},
         QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento\nArquivo.: ") + modelo},
        {"destination left", true, true, false, true, {QStringLiteral("frmDestino")}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        if (c.titulo) {
            tituloPagar(titulo(1));
        }
        if (!c.modelo) {
            ASSERT_TRUE(QFile::remove(modelo));
        }
        // Removed first, so its absence after the run shows that this case printed nothing.
        QFile::remove(porta_lpt1);
        mensagens();
        // The script is passed in every case, but with nothing open no window comes up for it to
        // work and the list of names stays empty.
        const QStringList abertas = seleciona("rbtitulos_aberto", {[&c](Driver& d) {
                                                  if (c.texto) {
                                                      d.clica(QStringLiteral("cbdos"));
                                                  }
                                                  d.clica(c.sai ? QStringLiteral("btnsair") : QStringLiteral("btnok"));
                                              }});
        EXPECT_EQ(abertas, c.abertas);
        const QStringList m = mensagens();
        EXPECT_EQ(m.size(), c.mensagem.isEmpty() ? 0 : 1) << m.join(u'\n').toStdString();
        // The count above is not a fatal check, so the list may still be empty here; the guard
        // avoids reading its first item then.
        if (!c.mensagem.isEmpty() && !m.isEmpty()) {
            EXPECT_TRUE(m[0].contains(c.mensagem)) << m[0].toStdString();
        }
        EXPECT_FALSE(QFile::exists(porta_lpt1));
        if (!c.modelo) {
            // The next case needs the template back. QFile::copy does not overwrite an existing
            // file, which works here because this case removed it.
            ASSERT_TRUE(QFile::copy(kModeloFornecedor, modelo));
        }
    }
}

}  // namespace
}  // namespace zx::test
