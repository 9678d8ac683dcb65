// The delivery receipt window on the receivables company: opened for an invoice or a coupon it
// brings the document's items once, a receipt stored is printed on one page read back by
// pdftotext, a save the database refuses prints nothing, and the lookup lists the latest ones.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_comprovante_entrega.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace zx::test {
namespace {

using receber::Tfrmmov_comprovante_entrega;

// Tests the delivery receipt window and its lookup from the opening to the printed page. The
// document to start from travels in the login globals, which documento() fills and the window
// reads when it opens, so they must be set before abre(). Saving opens the print destination
// window. The helpers answer it and send the page to a PDF in a temporary directory, whose text is
// then compared. The names of the windows opened, the messages and the table rows show together
// whether a save was stored, printed or refused.
const QString kItensNota = QStringLiteral(
    "31 - PARAFUSO SEXTAVADO (12 UN)\n32 - ARRUELA LISA (2,500 KG)\n33 - PORCA TRAVANTE (1 CX)\n");

// Prepares a company, customer and documents whose values can be told apart on paper, with rows of
// other series, years and tills that must not be brought in.
class ComprovanteEntregaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // These globals outlive a test, and a document left in them would fill the first receipt
        // of the next one.
        esqueceDocumento();
        forms::impressora_relatorios = {};
        // Sends what goes to the printer into a file that impresso() can read. The setting is
        // global, so TearDown puts the default back.
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("comprovante.pdf"));
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'LOJA ZENTORIX LTDA', ENDERECO = 'AV BRASIL', NUMERO = "
            "500, "
            "NOME_CIDADE = 'CAMPINAS', ESTADO = 'SP', CNPJ_CPF = '11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '244.555.666.777' WHERE CADASTRO = 1");
        // The customer's city differs from the company's CAMPINAS, so the printed text shows that
        // each address comes from its own record.
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'VALINHOS', 'SP', "
            "1058)");
        executa(
            "UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '10', BAIRRO = "
            "'CENTRO', "
            "CIDADE = 10, CNPJ_CPF = '111.444.777-35', IE_RG = '12.345.678-9', FONE_01 = "
            "'(19)3333-4444', "
            "CELULAR = '(19)99999-8888', CLI_PROXIMIDADE = 'AO LADO DA PADARIA' WHERE CADASTRO = "
            "12");
        // Person 14 is registered but is no customer, for the case in which the save must refuse
        // the code.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (14, 'FORNECEDOR SEM "
            "VENDA', '1')");
        // Invoice 1/55 with three products; coupon 55 of till 007 in two years (the latest counts).
        const char* const itens[] = {"31, 'PARAFUSO SEXTAVADO', 12, 'UN'",
                                     "32, 'ARRUELA LISA', 2.5, 'KG'",
                                     "33, 'PORCA TRAVANTE', 1, 'CX'"};
        // Numbers the items 1, 2 and 3. The memo is expected to list them in this order.
        int seq = 0;
        for (const char* item : itens) {
            ++seq;
            executa(
                "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                "DESCRICAO_PRODUTO, "
                "QUANTIDADE, UNIDADE_PRODUTO) VALUES (1, 1, 55, " +
                std::to_string(seq) + ", " + item + ")");
        }
        // Same number 55 in series 2. It would appear in the memo if the items were looked up
        // without the series.
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "QUANTIDADE, UNIDADE_PRODUTO) VALUES (1, 2, 55, 1, 40, 'OUTRA SERIE', 1, 'UN')");
        // Coupon numbers repeat from year to year. This 2023 row must lose to the 2024 one of the
        // same till.
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "QUANTIDADE, UNIDADE_PRODUTO) VALUES (1, '007', 2023, 55, 1, 50, 'CUPOM DO ANO "
            "PASSADO', 1, 'UN')");
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "QUANTIDADE, UNIDADE_PRODUTO) VALUES (1, '007', 2024, 55, 1, 51, 'CABO FLEXIVEL', 3, "
            "'M')");
        // Same year and number at till 008, so the lookup has to use the till as well.
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "QUANTIDADE, UNIDADE_PRODUTO) VALUES (1, '008', 2024, 55, 1, 52, 'OUTRO CAIXA', 1, "
            "'UN')");
    }
    void TearDown() override {
        esqueceDocumento();
        forms::impressora_relatorios = {};
        ContasReceberTest::TearDown();
    }

    // Loops call this before each case as well, since all cases of a test share one fixture and
    // the same globals.
    static void esqueceDocumento() {
        cliente_selecionado = 0;
        numero_documento = 0;
        tipo_documento.clear();
        documento_referencia.clear();
        serie_documento.clear();
        historico_titulo.clear();
        observacao_documento.clear();
    }
    // The login state as the print options leave it for a document of customer 12.
    static void documento(const QString& tipo, const QString& caixa, const QString& serie) {
        cliente_selecionado = kCliente;
        numero_documento = 55;
        tipo_documento = tipo;
        // This global has two uses: for a coupon it carries the till, such as 007, and for the
        // other kinds the tests repeat the document type in it.
        documento_referencia = caixa;
        serie_documento = serie;
        historico_titulo = QStringLiteral("VENDA 55");
    }

    std::unique_ptr<Tfrmmov_comprovante_entrega> abre() {
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_comprovante_entrega"));
        auto* j = dynamic_cast<Tfrmmov_comprovante_entrega*>(t.get());
        EXPECT_TRUE(j);
        // The typed pointer below takes over the window. Keeping the first owner as well would
        // delete it twice.
        t.release();
        return std::unique_ptr<Tfrmmov_comprovante_entrega>(j);
    }
    static QString memo(Driver& d) {
        return d.controle<QPlainTextEdit>(QStringLiteral("meobservacao"))->toPlainText();
    }
    // What the header shows: customer, name, description and items.
    static QString tela(Driver& d) {
        // Joins four boxes into one text, so a single comparison covers them and an empty receipt
        // reads "|||".
        return d.texto(QStringLiteral("edtcliente")) + QLatin1Char('|') +
               d.texto(QStringLiteral("edtnome_cliente")) + QLatin1Char('|') +
               d.texto(QStringLiteral("edtdescricao")) + QLatin1Char('|') + memo(d);
    }
    // F10 with "Gravar" focused; each window the save opens goes to the printer.
    QStringList grava(Driver& d) {
        // Removes an earlier print first, so a file found afterwards was made by this save.
        QFile::remove(forms::impressora_relatorios.outputFile);
        d.foca(QStringLiteral("btngravar"));
        // Returns the names of the windows that opened. An empty list therefore means that the
        // save never got as far as printing.
        return comJanelas([&] { d.tecla(Qt::Key_F10); }, {[](Driver& destino) {
                              destino.clica(QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          }});
    }
    // Gives an empty text when nothing was printed, so a search for any words in it fails instead
    // of reading a missing file.
    QString impresso() {
        return QFile::exists(forms::impressora_relatorios.outputFile)
                   ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                   : QString();
    }

    QTemporaryDir dir_;
};

struct CasoDocumento {
    const char* nome;
    const char* tipo;
    const char* caixa;
    const char* serie;
    const char* tela;  // customer|name|description|items as the first receipt shows them
};

// The invoice row ends before its items, which the test adds from kItensNota. The "RT" row ends
// there for good, because that kind of document brings a description but no items.
const CasoDocumento kDocumentos[] = {
    {"invoice", "NF", "NF", "1", "12|MARIA DAS DORES|VENDA 55|"},
    {"coupon of the latest year", "CF", "007", "",
     "12|MARIA DAS DORES|VENDA 55|51 - CABO FLEXIVEL (3 M)\n"},
    {"another document kind", "RT", "RT", "1", "12|MARIA DAS DORES|VENDA 55|"},
    // The menu's word clears the customer; the rest of an earlier document stays behind.
    {"menu", "NF", "NF", "1", "|||"},
};

TEST_F(ComprovanteEntregaTest, TheDocumentsItemsFillTheFirstReceiptOnlyOnce) {
    for (const CasoDocumento& c : kDocumentos) {
        SCOPED_TRACE(c.nome);
        esqueceDocumento();
        const bool menu = QLatin1String(c.nome) == QLatin1String("menu");
        documento(QString::fromLatin1(c.tipo), QString::fromLatin1(c.caixa),
                  QString::fromLatin1(c.serie));
        // Type, series and description stay as documento() set them. The window must still open
        // empty when customer and number are 0.
        if (menu) {
            cliente_selecionado = 0;
            numero_documento = 0;
        }
        auto j = abre();
        Driver d(j.get());
        QString esperado = QString::fromUtf8(c.tela);
        if (QLatin1String(c.nome) == QLatin1String("invoice")) {
            // The quantities show the number format expected: 12 stays "12" and 2.5 becomes
            // "2,500".
            esperado += kItensNota;
        }
        EXPECT_EQ(tela(d), esperado);
        // Not typed: the window proposes the current day of the tests.
        EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("20/06/2024"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")),
                  QStringLiteral("1"));  // the invoice's 55 opens nothing
        EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
        // "Limpar": the next receipt starts empty.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(tela(d), QStringLiteral("|||"));
        // The window has to be destroyed before the next check, because the caller's number is
        // restored when it goes away.
        j.reset();
        EXPECT_EQ(numero_documento, menu ? 0 : 55);  // the caller's document is given back
        // Opened again for the same document: the items are not brought again.
        auto outra = abre();
        Driver d2(outra.get());
        // documento() is not called again, so this shows that the first opening used up the
        // description and items even though the number 55 was given back.
        EXPECT_TRUE(memo(d2).isEmpty());
        EXPECT_TRUE(d2.texto(QStringLiteral("edtdescricao")).isEmpty());
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(ComprovanteEntregaTest, AStoredReceiptIsPrintedOnOnePageUnderTheNumberTheSaveTook) {
    documento(QStringLiteral("NF"), QStringLiteral("NF"), QStringLiteral("1"));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    // Another workstation stores receipt 1 meanwhile: this one is stored and printed as 2.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_COMPROVANTE_ENTREGA"));
    // The generator was moved as well, so the save finds 2 free although the window still shows 1.
    // The other customer and description make a mix-up visible.
    executa(
        "INSERT INTO MOV_COMPROVANTE_ENTREGA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO) "
        "VALUES (1, 1, 13, DATE '2024-06-20', 'OUTRA ESTACAO')");
    // Exactly one window opens, the choice of the print destination.
    EXPECT_EQ(grava(d), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, CLIENTE, EMISSAO, DESCRICAO FROM MOV_COMPROVANTE_ENTREGA "
                  "WHERE NUMERO = 2")),
              QStringList{QStringLiteral("2|12|2024-06-20|VENDA 55")});
    const QString texto = impresso();
    // The number is printed with six digits, so receipt 2 reads 000002. The rest covers the
    // company's data, the document, its items and the customer's data.
    for (const char* trecho : {"COMPROVANTE DE ENTREGA Nº 000002",
                               "Recebi(emos) da:",
                               "LOJA ZENTORIX LTDA",
                               "AV BRASIL, 500",
                               "CAMPINAS - SP",
                               "11.222.333/0001-81",
                               "244.555.666.777",
                               "Referente a....:",
                               "VENDA 55",
                               "31 - PARAFUSO SEXTAVADO (12 UN)",
                               "32 - ARRUELA LISA (2,500 KG)",
                               "33 - PORCA TRAVANTE (1 CX)",
                               "MARIA DAS DORES",
                               "RUA DAS FLORES, 10",
                               "CENTRO",
                               "VALINHOS - SP",
                               "111.444.777-35",
                               "12.345.678-9",
                               "(19)3333-4444",
                               "(19)99999-8888",
                               "AO LADO DA PADARIA",
                               "Para maior clareza firmo o presente",
                               "LOJA ZENTORIX LTDA, 20 de Junho de 2024",
                               "MARIA DAS DORES (12)"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    }
    // Receipt 1 has the number first shown on screen. Its text on the page would mean that the
    // print used that number and not the one saved.
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA ESTACAO")));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 1);  // one page
    // The window goes on with a new, empty receipt.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    EXPECT_EQ(tela(d), QStringLiteral("|||"));
    // Only the receipt saved in the window appears here, so the single row is its inclusion.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_COMPROVANTE_ENTREGA|Inclusão")});

    // Typed back by its number and deleted after the question.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    // Leaving the number box loads receipt 2. The deletion below acts on the receipt shown.
    d.foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("VENDA 55"));
    // Replaces the whole list of answers, so nothing left from an earlier step can answer the
    // question.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Exclusão: Desejas Realmente Excluir o Comprovante de Entrega de|MARIA DAS DORES ?")});
    // Receipt 1 of the other workstation stays, so the deletion went by number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_COMPROVANTE_ENTREGA")),
              QStringList{QStringLiteral("1")});
    // Sorted by the text of the status and not by time, which is why the deletion comes first.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA ORDER BY 1")),
              (QStringList{QStringLiteral("Exclusão"), QStringLiteral("Inclusão")}));
}

TEST_F(ComprovanteEntregaTest, ASaveTheDatabaseRefusesPrintsNothingAndKeepsWhatWasTyped) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("entrega do pedido"));
    // Receipt 1 stored without taking the generator: the save takes 1 and is refused.
    executa(
        "INSERT INTO MOV_COMPROVANTE_ENTREGA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO) "
        "VALUES (1, 1, 13, DATE '2024-06-20', 'OUTRA ESTACAO')");
    // The print destination never opened, so the refusal came before any printing.
    EXPECT_EQ(grava(d), QStringList());
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    // The database's own text is not compared. It is enough that the refusal is not reported as a
    // missing receipt.
    EXPECT_FALSE(m.first().contains(QStringLiteral("Comprovante de Entrega não Informado")));
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_COMPROVANTE_ENTREGA")),
              QStringList{QStringLiteral("1")});
    // The typed text is still there, in capitals, so the user can save again without retyping.
    EXPECT_EQ(tela(d), QStringLiteral("12|MARIA DAS DORES|ENTREGA DO PEDIDO|"));
    // The refused save leaves no audit row either.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
}

struct CasoGravar {
    const char* nome;
    const char* cliente;
    const char* emissao;
    const char* descricao;
    const char* mensagem;
};

// Each row breaks one rule and keeps the other fields valid, so the message can be traced to that
// field.
const CasoGravar kChecagens[] = {
    {"no customer", "", "20062024", "ENTREGA",
     "Cliente não informado. Preencha o campo para poder salvar o registro..."},
    {"a person who is no customer", "14", "20062024", "ENTREGA",
     "FORNECEDOR SEM VENDA não está configurado como Cliente. Verifique..."},
    {"no date", "12", "", "ENTREGA", "Data da Emissão não Informado ou Inválido. Verifique..."},
    {"no description", "12", "20062024", "",
     "Descrição não informado. Preencha o campo para poder salvar o registro..."},
};

TEST_F(ComprovanteEntregaTest, GravarRefusesAnIncompleteReceiptWithItsMessage) {
    for (const CasoGravar& c : kChecagens) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.cliente));
        // The date box opens with the current day. Typing nothing would leave that date in place,
        // so the empty case has to select and delete it.
        if (*c.emissao) {
            d.digita(QStringLiteral("edtemissao"), QString::fromLatin1(c.emissao));
        } else {
            auto* e = d.controle<QLineEdit>(QStringLiteral("edtemissao"));
            d.foca(QStringLiteral("edtemissao"));
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
        }
        d.digita(QStringLiteral("edtdescricao"), QString::fromLatin1(c.descricao));
        EXPECT_EQ(grava(d), QStringList());
        const QStringList m = mensagens();
        // Other messages may come as well, for example when customer 14 is already refused on
        // leaving the box. The test looks for one that ends in the expected text, which also
        // leaves its title out of the comparison.
        EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&c](const QString& s) {
            return s.endsWith(QString::fromUtf8(c.mensagem));
        })) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_COMPROVANTE_ENTREGA")),
                  QStringList{QStringLiteral("0")});
        EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
        // Set right before reject(), because the closing question is the next one asked.
        messages().answers = {true};  // leave without saving
        j->reject();
        mensagens();
    }
}

TEST_F(ComprovanteEntregaTest, TheLookupOpensOnTheLatestNineteenAndHandsTheChosenNumberBack) {
    // Receipt n is issued n days after 1 May 2024. Odd numbers go to customer 12 and even ones to
    // customer 13.
    for (int n = 1; n <= 25; ++n) {
        executa(
            "INSERT INTO MOV_COMPROVANTE_ENTREGA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO) "
            "VALUES (1, " +
            std::to_string(n) + ", " + (n % 2 ? "12" : "13") + ", DATEADD(" + std::to_string(n) +
            " DAY TO DATE '2024-05-01'), 'ENTREGA " + std::to_string(n) + "')");
        // Keeps the generator level with the rows, so the window opens on a free number.
        gera_proximo_codigo(banco(), QStringLiteral("MOV_COMPROVANTE_ENTREGA"));
    }
    auto j = abre();
    Driver d(j.get());
    // F4 in the number opens the lookup; Up and Enter choose receipt 24, shown stored.
    d.foca(QStringLiteral("edtnumero"));
    QStringList numeros;
    const QStringList abertas =
        comJanelas([&] { d.tecla(Qt::Key_F4); }, {[&](Driver& c) {
                       auto* g = c.controle<QTableView>(QStringLiteral("dbconsulta"));
                       for (int i = 0; i < g->model()->rowCount(); ++i) {
                           numeros << g->model()->index(i, 0).data().toString();
                       }
                       // Adds the number of the selected row after the listed ones, so the list
                       // ends with one entry more than the grid has rows.
                       numeros << g->model()->index(g->currentIndex().row(), 0).data().toString();
                       c.foca(QStringLiteral("dbconsulta"));
                       // The grid opens on 25, the last row, so one step up selects 24.
                       c.tecla(Qt::Key_Up);
                       c.tecla(Qt::Key_Return);
                   }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_comprovante_entrega")});
    // 19 rows and the selected one. The latest 19 of 25 run from 7 to 25, which the next lines
    // check.
    ASSERT_EQ(numeros.size(), 20);
    EXPECT_EQ(numeros.first(), QStringLiteral("7"));
    EXPECT_EQ(numeros.at(18), QStringLiteral("25"));
    EXPECT_EQ(numeros.last(), QStringLiteral("25"));  // the latest chosen on opening
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("24"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ENTREGA 24"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // "Imprimir" on it prints that receipt.
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                   destino.clica(QStringLiteral("rbImpressora"));
                   destino.clica(QStringLiteral("btnok"));
               }});
    // The chosen receipt is printed without a save, under the number that came back from the
    // lookup.
    EXPECT_TRUE(impresso().contains(QStringLiteral("COMPROVANTE DE ENTREGA Nº 000024")));
    EXPECT_EQ(mensagens(), QStringList());
    // Ctrl+H: the audit of receipt 24, and the window's own title again afterwards.
    TelaSubstituta auditoria(QStringLiteral("frmcons_historico_sistema"));
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(auditoria.aberturas, 1);
    // The filter writes names and values in brackets, so "[24]" cannot match part of a longer
    // number.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO]")))
        << filtro_relatorio.toStdString();
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[24]")))
        << filtro_relatorio.toStdString();
    // The audit window changes this global title while it is open. It has to name the receipt
    // window again afterwards.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Emissão do Comprovante de Entrega"));
}

TEST_F(ComprovanteEntregaTest, TheLookupSearchesByNumberCustomerAndIssueDate) {
    for (int n = 1; n <= 25; ++n) {
        executa(
            "INSERT INTO MOV_COMPROVANTE_ENTREGA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO) "
            "VALUES (1, " +
            std::to_string(n) + ", " + (n % 2 ? "12" : "13") + ", DATEADD(" + std::to_string(n) +
            " DAY TO DATE '2024-05-01'), 'ENTREGA " + std::to_string(n) + "')");
    }
    // The lookup is opened on its own here, so the generator is left alone: no new receipt needs a
    // number.
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmcons_comprovante_entrega"));
    Driver d(j.get());
    QCoreApplication::processEvents();
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    // Reads a column of the selected row: 0 is the number, 1 the issue date and 3 the customer's
    // name.
    const auto atual = [grade](int coluna) {
        return grade->model()->index(grade->currentIndex().row(), coluna).data().toString();
    };
    // The first character typed on the grid opens the search window, and the rest goes into its
    // box. For "3" there is no rest and Enter follows at once.
    const auto pesquisa = [grade](const QString& texto) {
        grade->setFocus();
        comJanelas([&] { QTest::keyClicks(grade, texto.left(1)); }, {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    };
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Comprovantes de Entrega"));
    // Receipt 3 is older than the 19 listed on opening, so the search must reach beyond those
    // rows.
    pesquisa(QStringLiteral("3"));
    EXPECT_EQ(atual(0), QStringLiteral("3"));
    pesquisa(QStringLiteral("JOSE"));  // a letter: by the customer's name
    EXPECT_EQ(atual(3), QStringLiteral("JOSE ISENTO"));
    // JOSE ISENTO is customer 13, who has the even numbers. The search stops at the first of them,
    // 2.
    EXPECT_EQ(atual(0), QStringLiteral("2"));
    d.tecla(Qt::Key_F3);  // by the issue date
    pesquisa(QStringLiteral("05052024"));
    EXPECT_EQ(atual(1), QStringLiteral("05/05/2024"));
    // 5 May is four days after 1 May, which is receipt 4.
    EXPECT_EQ(atual(0), QStringLiteral("4"));
    // Clears the messages so far, so the position read below counts from this search alone.
    mensagens();
    // While searching by date, a lone "3" is no date. The search is refused and the selection
    // stays on receipt 4.
    comJanelas([&] { QTest::keyClicks(grade, QStringLiteral("3")); },
               {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique..."));
    EXPECT_EQ(atual(0), QStringLiteral("4"));
}

}  // namespace
}  // namespace zx::test
