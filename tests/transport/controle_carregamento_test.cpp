// The loading control: NF-e keys refused or taken, labels refused when read, the closing check
// with its message after the commit, the stored status left alone by a refused save, the write
// every fifth label, the deletion of labels, rows and header together, and the loading list read
// back by pdftotext.

#include "app/registro_telas.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <string>

namespace zx::test {
namespace {

// Drives the loading-control window through its whole life: a header for a carrier, invoices added
// by access key, labels read one by one, the save with or without closing, the printed list and
// the deletion. The fixture writes people, invoices and a stored control 12 by SQL, and its
// helpers type as a scanner would and queue the answers to the questions. A test usually goes
// through `novo` or `abre`, then `leChave`, `leEtiqueta` and `grava`, and compares the messages
// with the rows in the database. Labels have to come after the key of their invoice, or they are
// refused.
const QString kTela = QStringLiteral("frmmov_controle_carregamento");

// A 44-digit access key ending in `n`.
QString chave(int n) {
    // 25 fixed digits and `n` padded to 19 make the 44. No check digit is worked out, so two keys
    // differ only in their last digits.
    return QStringLiteral("3526120000000000019155001") +
           QString::number(n).rightJustified(19, QLatin1Char('0'));
}

// The 45-digit label: nine zeros, the product, the order in ten digits, series, number, volume.
QString etiqueta(int serie, int numero, int volume,
                 const QString& produto = QStringLiteral("7891000100013")) {
    // The parts add up to 9 + 13 + 10 + 3 + 7 + 3 = 45 digits. etiqueta(1, 4567, 1) ends in 001,
    // 0004567 and 001. Padding does not cut, so a number with too many digits would lengthen the
    // label and shift the parts after it.
    return QStringLiteral("000000000") + produto + QStringLiteral("0000012345") +
           QString::number(serie).rightJustified(3, QLatin1Char('0')) +
           QString::number(numero).rightJustified(7, QLatin1Char('0')) +
           QString::number(volume).rightJustified(3, QLatin1Char('0'));
}

// Window and driver are members because `abre` may be called several times in one test, and the
// helpers always act on the latest window.
class ControleCarregamentoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        numero_documento = 0;
        forms::impressora_relatorios = {};
        // Printing goes to a PDF in the test's own temporary directory, where `impresso` reads it
        // back.
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("carregamento.pdf"));
        executa("UPDATE CAD_EMPRESA SET NOME = 'TRANSPORTES ZENTORIX LTDA' WHERE CADASTRO = 1");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (700, 'RAPIDO "
            "SUL', '2')");
        // The type '1' marks this person as no carrier, against the '2' of person 700; the carrier
        // box has to refuse the code.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (703, 'NAO "
            "TRANSPORTA', '1')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (701, 'MOVEIS SAO "
            "JOSE', '2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (702, 'LOJA DE "
            "CAMPINAS', '2')");
        // Invoice 4567 of series "001" (3 volumes), 4568/1 (2), a pending one, one on control 12.
        nota(1, 4567, "001", "Lançada", 3, 1000.5, 120.25);
        // The first argument is the internal number and the second the number printed on the
        // invoice. Keys are made from the first, labels from the second.
        nota(2, 4568, "1", "Lançada", 2, 200, 30);
        nota(3, 4569, "1", "Pendente", 1, 50, 5);
        nota(4, 4570, "1", "Lançada", 1, 70, 7);
        executa(
            "INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO, "
            "STATUS) "
            "VALUES (1, 12, 700, '2026-12-01', 'Pré-Carregamento')");
        // NUMERO_NOTA_COMPRA holds the internal number here: 4 is invoice 4570. Being on control
        // 12 already, it cannot be taken by another one.
        executa(
            "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, NUMERO_NOTA_COMPRA, "
            "STATUS) "
            "VALUES (1, 12, 1, 4, 'Pré-Carregamento')");
        // Drops what the set-up may have raised, so a test sees only its own messages.
        mensagens();
    }
    // The driver points into the window, so it goes first. The password hook is cleared because
    // tests set it to lambdas that hold references to their local variables, which no longer exist
    // here.
    void TearDown() override {
        d_.reset();
        j_.reset();
        numero_documento = 0;
        forms::impressora_relatorios = {};
        mostra_senha_prevencao = nullptr;
        JanelaTest::TearDown();
    }
    // The access key is what the database takes from the XML's name.
    void nota(int numero, int nf, const char* serie, const char* status, int volumes, double total,
              double peso) {
        // QUANTIDADE is the number of volumes that the labels are later checked against. The key
        // is built from `numero`, so leChave with the same number finds this invoice.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, "
            "FORNECEDOR, DESTINATARIO, STATUS, TOTAL_NOTA, QUANTIDADE, PESO_LIQUIDO, "
            "IDENTIFICACAO_ARQUIVO_XML) "
            "VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(nf) + ", '" + serie + "', 701, 702, '" +
            status + "', " + std::to_string(total) + ", " + std::to_string(volumes) + ", " +
            std::to_string(peso) + ", '" + chave(numero).toStdString() + "')");
    }

    // The old driver is dropped before its window is replaced. The old window itself lives until
    // the new one has been created, because the assignment deletes it last.
    void abre() {
        d_.reset();
        j_ = criaTela(kTela);
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_NE(j_, nullptr);
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        d_ = std::make_unique<Driver>(j_.get());
    }
    Driver& d() { return *d_; }
    // A new control of carrier 700 with the header posted.
    void novo() {
        abre();
        d().digita(QStringLiteral("edttransportadora"), QStringLiteral("700"));
        // Leaving the carrier box is what makes the window look the carrier up, so the focus has
        // to move on before a key is read.
        d().foca(QStringLiteral("edtnome_motorista"));
    }
    QTableView* grade(const char* nome) {
        auto* t = d().controle<QTableView>(QString::fromLatin1(nome));
        // The focus is set as if by Tab and the events are run, so the grid has dealt with being
        // entered before anything is typed.
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return t;
    }
    // Text scanned into the grid's entry cell, ended by Enter.
    void le(const char* nome, const QString& texto) {
        grade(nome);
        // The focused widget is asked for again at each character, since the first key may open a
        // cell editor that takes the focus from the grid.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // `n` is the internal number at the end of the key: leChave(1) reads invoice 4567, leChave(2)
    // invoice 4568.
    void leChave(int n) { le("dbit_controle_carregamento", chave(n)); }
    void leEtiqueta(const QString& codigo) { le("dbit_controle_carregamento_produto", codigo); }
    QStringList coluna(const char* nome, int c) {
        return textosColuna(d().controle<QTableView>(QString::fromLatin1(nome)), c);
    }
    // "Gravar" pressed with its answers: close it? print it? (the printer answers the destination).
    QStringList grava(bool fecha, bool imprime = false) {
        // The closing's message takes its turn among the answers.
        messages().answers =
            fecha ? std::deque<bool>{true, true, imprime} : std::deque<bool>{false, imprime};
        // The queue follows the order of the messages. Closing gives three: the question, the
        // notice that it was stored, which uses up an answer, and the print question. Without
        // closing there is no such notice, so a third answer would be one too many.
        d().foca(QStringLiteral("btngravar"));
        // The handler serves the destination window, which opens only if printing goes ahead. The
        // names returned tell which windows opened, so an empty list means that nothing was sent
        // to print.
        return comJanelas([&] { d().tecla(Qt::Key_F10); }, {[](Driver& destino) {
                              destino.clica(QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          }});
    }
    // Gives an empty text when no file was written, so a missing print shows up as a failed text
    // check.
    QString impresso() {
        const QString arquivo = forms::impressora_relatorios.outputFile;
        return QFile::exists(arquivo) ? report::testing::pdfText(arquivo) : QString();
    }

    QTemporaryDir dir_;
    std::unique_ptr<QDialog> j_;
    // Declared after the window, so it is also destroyed before it if the tear-down has not
    // already done so.
    std::unique_ptr<Driver> d_;
};

TEST_F(ControleCarregamentoTest, KeysAreTakenOnlyForFinishedInvoicesOfNoOtherControl) {
    struct Caso {
        int nota;  // 99: no purchase invoice has the key
        const char* mensagem;
    };
    // Invoice 3 is pending, 99 has no row at all and 4 sits on control 12: one case for each
    // reason to refuse a key.
    const Caso casos[] = {
        {3, "Atenção: NFE ainda não lançada. Verifique!"},
        {99, "Atenção: NFE não encontrada. Verifique!"},
        {4, "Atenção: A NFe informada já se encontra lançada no controle de carregamento: 12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        // A fresh control for each case keeps a refused key from affecting the next.
        novo();
        leChave(c.nota);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        // Joining the column and removing the commas gives an empty text for any number of blank
        // rows, so the row waiting for entry does not matter.
        EXPECT_EQ(
            coluna("dbit_controle_carregamento", 1).join(QLatin1Char(',')).remove(QLatin1Char(',')),
            QString());
    }
    novo();
    leChave(1);
    leChave(2);
    EXPECT_EQ(mensagens(), QStringList());
    // Only the first two rows are compared, which leaves out a blank row waiting for the next key.
    EXPECT_EQ(coluna("dbit_controle_carregamento", 1).mid(0, 2), (QStringList{"4567", "4568"}));
    EXPECT_EQ(coluna("dbit_controle_carregamento", 4).mid(0, 2), (QStringList{"3", "2"}));
    // The total follows the keys as they are read: 3 volumes of invoice 4567 and 2 of 4568.
    EXPECT_EQ(d().texto(QStringLiteral("edttotal_volumes")), QStringLiteral("5"));
    // The same key twice in one control.
    leChave(1);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: A NFe já se encontra lançada no Controle de Carregamento. Verifique...")});
}

TEST_F(ControleCarregamentoTest, LabelsAreRefusedWhenRead) {
    novo();
    leChave(1);
    leChave(2);
    mensagens();
    // The invoice's series is stored "001": the label's 1 is the same series.
    leEtiqueta(etiqueta(1, 4567, 1));
    EXPECT_EQ(mensagens(), QStringList());
    struct Caso {
        QString codigo;
        QString mensagem;
    };
    // The same arguments give the same 45 digits, so reading this code again is a true duplicate
    // of the label just taken.
    const QString lido = etiqueta(1, 4567, 1);
    // The cases are a repeated label, an invoice not on this control, volume 3 of an invoice with
    // 2, and a code of 13 digits instead of 45.
    const Caso casos[] = {
        {lido, QStringLiteral("Atenção: O Código de barras \"") + lido +
                   QStringLiteral("\" já encontra-se lançado neste carregamento. Verifique!!!")},
        {etiqueta(1, 9999, 1), QStringLiteral("Atenção: A nota fiscal \"9999/1\" ainda não foi "
                                              "lançada neste carregamento. Verifique!!!")},
        {etiqueta(1, 4568, 3),
         QStringLiteral("Atenção: O volume lido é maior que o número de volumes da nota fiscal:\r"
                        "volume lido: 3\rvolumes da nota fiscal: 2\r\rVerifique...")},
        {QStringLiteral("7891000100013"),
         QStringLiteral("Atenção: Código de barras inválido: 7891000100013")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        leEtiqueta(c.codigo);
        // Taking the messages empties them, so each case must raise exactly one of its own.
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1);
        // For the 13-digit code only its presence in the message is checked, not the whole wording
        // given in the table.
        if (c.codigo.size() == 13) {
            EXPECT_TRUE(m.first().contains(QStringLiteral("7891000100013")));
        } else {
            EXPECT_EQ(m.first(), c.mensagem);
        }
        // Nothing of the refused code was taken: the first label alone.
        EXPECT_EQ(
            coluna("dbit_controle_carregamento_produto", 1).filter(QStringLiteral("000000000")),
            QStringList{lido});
    }
    // Enter on the new row left empty ends the reading: the row goes, "Gravar" takes the focus.
    auto* g = grade("dbit_controle_carregamento_produto");
    // The last row is the blank one waiting for a label. It is made current so that Enter falls on
    // an empty cell and not on the label already read.
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 1));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(d().focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(coluna("dbit_controle_carregamento_produto", 1), QStringList{lido});
}

TEST_F(ControleCarregamentoTest, ClosingCountsVolumesAndSaysSoAfterTheCommit) {
    novo();
    leChave(2);
    // Three different labels of an invoice of two volumes.
    leEtiqueta(etiqueta(1, 4568, 1));
    leEtiqueta(etiqueta(1, 4568, 2));
    // The same volume with another product makes a different code, so it is no duplicate, and
    // volume 1 is within the invoice's 2. Reading accepts it; only the count at closing finds 3
    // labels for 2 volumes.
    leEtiqueta(etiqueta(1, 4568, 1, QStringLiteral("7891000100020")));
    mensagens();
    // The closing stops at the difference, so answers queued for the later messages stay unused.
    grava(true);
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja fechar o carregamento?"),
                  QStringLiteral(
                      "Atenção: As seguintes notas fiscais estão com diferença nas quantidades de "
                      "volumes: \n4568/1 - Volumes Nota: 2; Volumes Etiquetas: 3;\n\nTotal de "
                      "volumes das notas fiscais: 2\nTotal de volumes das bipados: 3")}));
    // Three labels are below the fifth that forces a write, so a refused closing must leave no new
    // control in the database.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12")),
        QStringList{QStringLiteral("0")});

    // The extra label goes; the check passes and the control is stored closed, rows and all.
    auto* g = grade("dbit_controle_carregamento_produto");
    // The first move drops the new row left empty; the second reaches the label.
    g->setCurrentIndex(g->model()->index(2, 1));
    // Row 2 counts from zero: it is the third label, the one with the other product.
    g->setCurrentIndex(g->model()->index(2, 1));
    EXPECT_EQ(g->model()->rowCount(), 3);
    mensagens();
    // Assigning replaces the whole queue, including what the refused closing left in it.
    messages().answers = {true};
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas realmente excluir este código de barras?")});
    // The print question is answered no, so no destination window is expected.
    EXPECT_EQ(grava(true, false), QStringList());
    const QStringList m = mensagens();
    // The positions read below exist only with three messages or more, so the test stops here if
    // there are fewer.
    ASSERT_GE(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Deseja fechar o carregamento?"));
    // The control's number comes from the database, so only the text around it is compared.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Carregamento "))) << m[1].toStdString();
    EXPECT_TRUE(m[1].endsWith(QStringLiteral(" gravado com sucesso.")));
    EXPECT_EQ(m[2], QStringLiteral("Confirmação: Deseja imprimir o controle de carregamento?"));
    // The item row stores the invoice's internal number, 2, and both statuses have changed
    // together.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.STATUS, I.STATUS, I.NUMERO_NOTA_COMPRA, I.SERIE_NOTA_FISCAL FROM "
                  "MOV_CONTROLE_CARREGAMENTO C JOIN MOV_IT_CONTROLE_CARREGAMENTO I ON I.EMPRESA = "
                  "C.EMPRESA AND I.NUMERO = C.NUMERO WHERE C.NUMERO <> 12")),
              QStringList{QStringLiteral("Carregamento|Carregamento|2|<null>")});
    // Label rows, unlike item rows, keep the number read from the label: 4568 and not 2. The
    // series is stored as 1 although the label has 001.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CODIGO_BARRA, VOLUME, SERIE_NOTA_COMPRA, NUMERO_NOTA_COMPRA FROM "
                  "MOV_IT_CONTROLE_CARREG_PROD ORDER BY SEQ")),
              (QStringList{etiqueta(1, 4568, 1) + QStringLiteral("|1|1|4568"),
                           etiqueta(1, 4568, 2) + QStringLiteral("|2|1|4568")}));
}

TEST_F(ControleCarregamentoTest, ARefusedSaveKeepsTheRowsAndTheStoredStatus) {
    // Stored control 12, opened for change, gets invoice 4568 and every label.
    numero_documento = 12;
    abre();
    d().clica(QStringLiteral("btnalterar"));
    leChave(2);
    // One label for invoice 4570 and two for 4568 match their volumes, so the closing check passes
    // and the failure can only come from the write. Three labels are too few to have been written
    // while reading.
    leEtiqueta(etiqueta(1, 4570, 1));
    leEtiqueta(etiqueta(1, 4568, 1));
    leEtiqueta(etiqueta(1, 4568, 2));
    mensagens();
    // The invoice goes meanwhile: its row can no longer be written.
    executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 2");
    // Printing is answered yes, so the empty list shows that a failed save never reaches the
    // destination window.
    EXPECT_EQ(grava(true, true), QStringList());
    const QStringList m = mensagens();
    EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Deseja fechar o carregamento?"));
    EXPECT_TRUE(m.filter(QStringLiteral("gravado com sucesso")).isEmpty())
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.filter(QStringLiteral("imprimir")).isEmpty());
    // A single row is expected: control 12 with the invoice it had. The row of 4568 was not
    // stored, and neither status was changed by the failed closing.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.STATUS, I.STATUS FROM MOV_CONTROLE_CARREGAMENTO C JOIN "
                  "MOV_IT_CONTROLE_CARREGAMENTO I ON I.EMPRESA = C.EMPRESA AND I.NUMERO = "
                  "C.NUMERO")),
              QStringList{QStringLiteral("Pré-Carregamento|Pré-Carregamento")});
    // Header, rows and labels are saved as one: the labels of 4570 are not kept either, although
    // that invoice still exists.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"0"});
    // What was typed stays, under the status it had, still open for change.
    EXPECT_EQ(coluna("dbit_controle_carregamento_produto", 2), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(coluna("dbit_controle_carregamento", 1), (QStringList{"4570", "4568"}));
    EXPECT_EQ(d().controle<QComboBox>(QStringLiteral("cbstatus"))->currentText(),
              QStringLiteral("Pré-Carregamento"));
    EXPECT_TRUE(d().habilitado(QStringLiteral("btngravar")));
}

// The prevention password refused after a passed closing check: nothing is closed, in the
// database or on screen, and the next save without closing stores the control still open.
TEST_F(ControleCarregamentoTest, APasswordRefusedAfterTheCheckClosesNothing) {
    direitos(kTela, true, true, true, true);
    bool aceita = false;
    // The hook stands in for the password window. It holds `aceita` by reference, so changing the
    // variable later changes the answer without setting the hook again.
    mostra_senha_prevencao = [&aceita] { senha_prevencao_confirmada = aceita; };
    numero_documento = 12;
    abre();
    d().clica(QStringLiteral("btnalterar"));
    // Control 12 holds one invoice of one volume, so this one label is enough to pass the closing
    // check and reach the password.
    leEtiqueta(etiqueta(1, 4570, 1));
    mensagens();
    EXPECT_EQ(grava(true, false), QStringList());
    // Nothing follows the question: no notice of success and no print question, so the refusal
    // ends the save.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja fechar o carregamento?")});
    EXPECT_EQ(d().controle<QComboBox>(QStringLiteral("cbstatus"))->currentText(),
              QStringLiteral("Pré-Carregamento"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"0"});

    aceita = true;
    // With the password now accepted and closing declined, the stored status shows whether the
    // failed attempt left "Carregamento" behind in the window's data.
    grava(false, false);
    EXPECT_TRUE(mensagens().filter(QStringLiteral("gravado com sucesso")).isEmpty());
    // The join also proves that the label typed before the refusal was kept on screen and went in
    // with this save.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.STATUS, COUNT(P.SEQ) FROM MOV_CONTROLE_CARREGAMENTO C JOIN "
                  "MOV_IT_CONTROLE_CARREG_PROD P ON P.EMPRESA = C.EMPRESA AND P.NUMERO = "
                  "C.NUMERO GROUP BY C.STATUS")),
              QStringList{QStringLiteral("Pré-Carregamento|1")});
}

TEST_F(ControleCarregamentoTest, EveryFifthLabelIsWrittenAndDeletionTakesEverything) {
    novo();
    leChave(1);
    leChave(2);
    for (int v = 1; v <= 3; ++v) {
        leEtiqueta(etiqueta(1, 4567, v));
    }
    leEtiqueta(etiqueta(1, 4568, 1));
    // Four labels have been read and none is in the database yet; the next one triggers the write.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"0"});
    leEtiqueta(etiqueta(1, 4568, 2));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"5"});
    // The two invoice rows are written along with the labels, so the labels in the database have a
    // control to belong to.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12")),
              QStringList{"2"});
    // Control 12 is excluded, which leaves the one just written; its number is taken from the
    // database and not assumed.
    const QString numero =
        linhas(QStringLiteral("SELECT NUMERO FROM MOV_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12"))
            .value(0);
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(d().texto(QStringLiteral("edtnumero")), numero);

    // Saved without closing, then deleted from the window: labels, rows and header together.
    grava(false, false);
    mensagens();
    // The save has cleared the window, so the number is typed and its box left to load the control
    // again before deleting it.
    d().digita(QStringLiteral("edtnumero"), numero);
    d().foca(QStringLiteral("edtemissao"));
    messages().answers = {true};
    d().clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente excluir o documento?")});
    // One check for each table, since a deletion that missed the labels or the rows would leave
    // them without a header.
    for (const char* t : {"MOV_IT_CONTROLE_CARREG_PROD", "MOV_IT_CONTROLE_CARREGAMENTO",
                          "MOV_CONTROLE_CARREGAMENTO"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = %2")
                             .arg(QLatin1String(t), numero)),
                  QStringList{"0"});
    }
    // Control 12 is untouched.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO = 12")),
              QStringList{"1"});
}

// A new control written by its fifth label is still new: "Gravar" asks no prevention password,
// and a label typed and not finished is dropped, not stored.
TEST_F(ControleCarregamentoTest, ANewControlWrittenByItsLabelsSavesWithoutThePassword) {
    direitos(kTela, true, true, true, true);
    int pedidas = 0;
    // The hook refuses, so a save that did ask for the password would fail; the counter tells
    // whether it was asked at all.
    mostra_senha_prevencao = [&pedidas] {
        ++pedidas;
        senha_prevencao_confirmada = false;
    };
    // A third invoice is added so that the unfinished label below belongs to a key already on the
    // control and would be valid if it were ended.
    nota(5, 4571, "1", "Lançada", 1, 10, 1);
    novo();
    leChave(1);
    leChave(2);
    leChave(5);
    for (int v = 1; v <= 3; ++v) {
        leEtiqueta(etiqueta(1, 4567, v));
    }
    leEtiqueta(etiqueta(1, 4568, 1));
    leEtiqueta(etiqueta(1, 4568, 2));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"5"});
    // The next label read into its cell, its row not finished.
    grade("dbit_controle_carregamento_produto");
    // The label is typed without the final Enter that `le` would send, so its row is never
    // finished.
    for (const QChar c : etiqueta(1, 4571, 1)) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    mensagens();
    grava(false, false);
    EXPECT_EQ(pedidas, 0);
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Confirmação: Deseja fechar o carregamento?"));
    // All three invoice rows are saved, including the one read after the first two and without a
    // finished label.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12")),
              QStringList{"3"});
    // Still five and not six: the save did not store the label left in the cell.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
              QStringList{"5"});
    // Saved and cleared for the next control.
    EXPECT_EQ(coluna("dbit_controle_carregamento_produto", 1), QStringList());
}

// Closing with changes: a new control, even one its fifth label wrote, asks about the inclusion;
// a stored control opened for change asks about the changes. "Não" keeps the window open.
TEST_F(ControleCarregamentoTest, ClosingWithChangesAsksAsTheControlIsNewOrStored) {
    // The two questions differ in their wording, so comparing the whole text also tells which
    // state the window believes it is in.
    const QString inclusao = QStringLiteral(
        "Confirmação: O Sistema Detectou que o Controle de Carregamento não foi Salvo.\r\rDeseja "
        "Realmente Sair da Tela e Desfazer a Inclusão ?");
    const QString alteracao = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados do Controle de Carregamento foram "
        "Alterados.\r\rDeseja Realmente Sair da Tela e Desfazer as Alterações ?");
    // The first pass has its control in the database already, through the fifth label, yet must
    // still be treated as new. The second differs only in being opened from a stored number.
    for (const bool novoControle : {true, false}) {
        SCOPED_TRACE(novoControle);
        if (novoControle) {
            novo();
            leChave(1);
            leChave(2);
            for (int v = 1; v <= 3; ++v) {
                leEtiqueta(etiqueta(1, 4567, v));
            }
            leEtiqueta(etiqueta(1, 4568, 1));
            leEtiqueta(etiqueta(1, 4568, 2));
            // If the fifth label had not been written, the case would prove nothing about a
            // control both new and stored, so the test stops here.
            ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTROLE_CARREG_PROD")),
                      QStringList{"5"});
        } else {
            numero_documento = 12;
            abre();
            d().clica(QStringLiteral("btnalterar"));
        }
        d().digita(QStringLiteral("edtnome_motorista"), QStringLiteral("JOAO"));
        // Leaving the box passes the typed name on to the data before Esc is pressed.
        d().foca(QStringLiteral("edttransportadora"));
        mensagens();
        // One answer, no: the user chooses to stay.
        messages().answers = {false};
        d().tecla(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{novoControle ? inclusao : alteracao});
        EXPECT_TRUE(j_->isVisible());
    }
}

// "Alterar" on a control another station deleted meanwhile says so in its words and clears.
TEST_F(ControleCarregamentoTest, AlterarOnAControlGoneMeanwhileSaysSo) {
    numero_documento = 12;
    abre();
    // The rows go before the header they belong to. The window has already loaded control 12, so
    // it learns of the loss only when "Alterar" is pressed.
    executa("DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO = 12");
    executa("DELETE FROM MOV_CONTROLE_CARREGAMENTO WHERE NUMERO = 12");
    mensagens();
    d().clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Nº do Controle de Carregamento não informado ou "
                                         "inexistente. Verifique...")});
    // The buttons are as for a new control: saving is possible, and there is nothing stored to
    // change.
    EXPECT_TRUE(d().habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d().habilitado(QStringLiteral("btnalterar")));
}

TEST_F(ControleCarregamentoTest, LoadedByHandNeedsTheDriver) {
    novo();
    leChave(2);
    mensagens();
    auto* status = d().controle<QComboBox>(QStringLiteral("cbstatus"));
    // Picked in the list, as the user does.
    const int carregamento = status->findText(QStringLiteral("Carregamento"));
    status->setCurrentIndex(carregamento);
    // Qt sends `activated` only for a choice made by the user, not for setCurrentIndex, so the
    // signal is raised by hand to run what hangs on it.
    Q_EMIT status->activated(carregamento);
    QCoreApplication::processEvents();
    grava(false);
    const QStringList m = mensagens();
    // The missing driver is the only message: the save is refused before the closing question is
    // put.
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.first().contains(QStringLiteral("Nome do Motorista")))
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d().focado(), QStringLiteral("edtnome_motorista"));
    // Only control 12 is in the table, so nothing was written for the refused one.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTROLE_CARREGAMENTO")),
              QStringList{"1"});
}

TEST_F(ControleCarregamentoTest, TheLoadingListShowsTotalsAndTheDriverOnlyWhenClosed) {
    struct Caso {
        bool fecha;
        bool motorista;  // the driver's line
        bool pre;        // "Pré-Carregamento"
    };
    // The driver's name is typed in both cases. Only the closed control prints it, and only the
    // open one prints "Pré-Carregamento".
    for (const Caso c : {Caso{false, false, true}, Caso{true, true, false}}) {
        SCOPED_TRACE(c.fecha);
        // The second pass uses the same invoices, which would be refused as long as the first
        // pass's control held them. Labels go first, then rows, then the header.
        executa("DELETE FROM MOV_IT_CONTROLE_CARREG_PROD");
        executa("DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12");
        executa("DELETE FROM MOV_CONTROLE_CARREGAMENTO WHERE NUMERO <> 12");
        novo();
        d().digita(QStringLiteral("edtnome_motorista"), QStringLiteral("JOAO DA SILVA"));
        leChave(1);
        leChave(2);
        for (int v = 1; v <= 3; ++v) {
            leEtiqueta(etiqueta(1, 4567, v));
        }
        leEtiqueta(etiqueta(1, 4568, 1));
        leEtiqueta(etiqueta(1, 4568, 2));
        // Without removing the old PDF, the second pass could read the first one's text if nothing
        // were printed.
        QFile::remove(forms::impressora_relatorios.outputFile);
        mensagens();
        EXPECT_EQ(grava(c.fecha, true), QStringList{QStringLiteral("frmDestino")})
            << mensagens().join(QLatin1Char('\n')).toStdString();
        const QString texto = impresso();
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL CARREGADO ==>"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("2 Notas Fiscais")));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.200,50")));  // 1,000.50 + 200.00
        EXPECT_TRUE(texto.contains(QStringLiteral("5,00")));      // volumes
        EXPECT_TRUE(texto.contains(QStringLiteral("150,25")));    // weight
        EXPECT_TRUE(texto.contains(QStringLiteral("MOVEIS SAO JOSE")));
        EXPECT_TRUE(texto.contains(QStringLiteral("LOJA DE CAMPINAS")));
        EXPECT_TRUE(texto.contains(chave(1)));
        EXPECT_TRUE(texto.contains(QStringLiteral("700 - RAPIDO SUL")));
        // Comparing the result with the flag checks both ways: present when expected and absent
        // when not.
        EXPECT_EQ(texto.contains(QStringLiteral("JOAO DA SILVA")), c.motorista);
        EXPECT_EQ(texto.contains(QStringLiteral("Pré-Carregamento")), c.pre);
    }
}

// More NF-e than one statement's list of keys may hold: the check reads them in several lists.
TEST_F(ControleCarregamentoTest, AControlOfMoreThan1500InvoicesCloses) {
    executa(
        "INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO, STATUS) "
        "VALUES (1, 20, 700, '2026-12-02', 'Pré-Carregamento')");
    // The loop runs in the server, as 1600 rows for each of three tables would otherwise be
    // thousands of statements. Internal numbers run from 1001 to 2600 and invoice numbers from
    // 5001 to 6600. The key is built as `chave` builds it, and one volume with one label each
    // makes the counts agree. The label codes need only be different, since they are stored and
    // not read through the grid.
    executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 1600) DO
  BEGIN
    INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, FORNECEDOR,
      DESTINATARIO, STATUS, TOTAL_NOTA, QUANTIDADE, PESO_LIQUIDO, IDENTIFICACAO_ARQUIVO_XML)
    VALUES (1, 1001 + :I, 5001 + :I, '1', 701, 702, 'Lançada', 10, 1, 1,
      '3526120000000000019155001' || LPAD(1001 + :I, 19, '0'));
    INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, NUMERO_NOTA_COMPRA, STATUS)
    VALUES (1, 20, :I + 1, 1001 + :I, 'Pré-Carregamento');
    INSERT INTO MOV_IT_CONTROLE_CARREG_PROD (EMPRESA, NUMERO, SEQ, CODIGO_BARRA, VOLUME, VOLUMES_PRODUTO,
      QUANTIDADE, SERIE_NOTA_COMPRA, NUMERO_NOTA_COMPRA)
    VALUES (1, 20, :I + 1, 'ETIQUETA ' || :I, 1, 1, 1, 1, 5001 + :I);
    I = I + 1;
  END
END)sql");
    numero_documento = 20;
    abre();
    d().clica(QStringLiteral("btnalterar"));
    mensagens();
    grava(true, false);
    const QStringList m = mensagens();
    ASSERT_GE(m.size(), 2);
    // The control was numbered 20 by hand, so here the whole text can be compared.
    EXPECT_EQ(m[1], QStringLiteral("Atenção: Carregamento 20 gravado com sucesso."))
        << m.join(QLatin1Char('\n')).toStdString();
    // One group of 1600 shows that the closing reached the rows of every list of keys, not just
    // the first.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, COUNT(*) FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE NUMERO = 20 "
                  "GROUP BY STATUS")),
              QStringList{QStringLiteral("Carregamento|1600")});
}

TEST_F(ControleCarregamentoTest, OnlyCarriersAreTakenAndTheSalesInvoiceEventOpensTheControl) {
    abre();
    d().digita(QStringLiteral("edttransportadora"), QStringLiteral("703"));
    d().foca(QStringLiteral("edtnome_motorista"));
    // Person 703 exists but is no carrier, so the name stays empty just as for an unknown code.
    EXPECT_EQ(d().texto(QStringLiteral("edtnome_transportadora")), QString());
    // No carrier has that code: it is said, on its box.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Transportadora não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(d().focado(), QStringLiteral("edttransportadora"));
    d().digita(QStringLiteral("edttransportadora"), QStringLiteral("700"));
    d().foca(QStringLiteral("edtnome_motorista"));
    EXPECT_EQ(d().texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("RAPIDO SUL"));
    EXPECT_EQ(mensagens(), QStringList());
    // Opened by name for a stored control, as the invoice's events do.
    d_.reset();
    j_.reset();
    numero_documento = 12;
    abre();
    EXPECT_EQ(d().texto(QStringLiteral("edtnumero")), QStringLiteral("12"));
    EXPECT_EQ(coluna("dbit_controle_carregamento", 1), QStringList{"4570"});
    // A stored control opens for reading: "Alterar" has to be pressed before "Gravar" can be.
    EXPECT_TRUE(d().habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d().habilitado(QStringLiteral("btngravar")));

    // F4 in the number: the control chosen in the lookup is opened.
    numero_documento = 0;
    // With the global at zero the window opens on a new control instead of a stored one.
    abre();
    // Numbered from the table's generator, which the rows written by hand here never drew.
    EXPECT_EQ(d().texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    d().foca(QStringLiteral("edtnumero"));
    // Control 12 is the only one stored, so Enter on the current row of the lookup can choose no
    // other.
    EXPECT_EQ(comJanelas([&] { d().tecla(Qt::Key_F4); }, {[](Driver& consulta) {
                             QTest::keyClick(
                                 consulta.controle<QTableView>(QStringLiteral("dbconsulta")),
                                 Qt::Key_Return);
                         }}),
              QStringList{QStringLiteral("frmcons_controle_carregamento")});
    EXPECT_EQ(d().texto(QStringLiteral("edtnumero")), QStringLiteral("12"));
    // The rows are loaded as well as the number, so the choice opens the control and does not
    // merely fill the box.
    EXPECT_EQ(coluna("dbit_controle_carregamento", 1), QStringList{"4570"});
}

}  // namespace
}  // namespace zx::test
