/*
 * Sets up two sales in the database, opens the CT-e window over them and leaves its header partly
 * filled, so a test can go straight to typing keys. Each sale stores its key as the start of an
 * XML file name, and a test rebuilds the same key with chave_nfe_teste and sends it through
 * digitaChave. The outcome is then read back from the window's own data sets: docs() for the
 * document rows, carga() for the header. Rows and company settings must be in place before the
 * window is built, and the window must be gone before the base fixture is torn down.
 */
#pragma once
// The CT-e window opened on a new CT-e of company 1 with two of the company's own sales (40:
// 5.5 items, 1,250.00; 43: one item, 80.00) whose keys the documents grid takes.

#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx::test {

// A 44-digit key with its check digit, for the company's own series 2 invoice `numero`.
inline QString chave_nfe_teste(int numero, bool digito_certo = true) {
    // The fixed parts give 25 + 9 + 9 = 43 digits, and the check digit makes the 44th. With
    // digito_certo false the digit is moved on by one modulo 10, so 9 becomes 0: the key keeps its
    // length and only the check digit is wrong.
    const std::string base = "3526120000000000019155002" +
                             QString::number(numero).rightJustified(9, '0').toStdString() +
                             "100000001";
    int dv = 0;
    fiscal::CalculaDigitoChaveAcesso(base, dv);
    return QString::fromStdString(base) + QString::number(digito_certo ? dv : (dv + 1) % 10);
}

class DocumentosCteTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before its database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(501, 'MÓVEIS SÃO JOSÉ LTDA', 'Simples Nacional')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(502, 'LOJA DE CAMPINAS LTDA', 'Lucro Real ou Presumido')");
        // A plain UPDATE: the row for 5.353.01 is the one GeraCteTest::SetUp put in.
        executa(
            "UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '2', TRIBUTO_ICMS = '000', "
            "DESCRICAO_NOTA_FISCAL = 'PREST. SERV. TRANSPORTE' WHERE EMPRESA = 1 AND CADASTRO = "
            "'5.353.01'");
        executa(
            "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS) "
            "VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)");
        // Series 2 here agrees with the series of both sales and with the 002 inside their keys.
        // Columns not named keep what the base fixture gave them.
        empresa(
            "ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'A Pagar', PRODUTO_PADRAO_CTE = "
            "'MÓVEIS', "
            "SERIE_NOTA_FISCAL_VENDA = 2, TOMADOR_CTE = NULL, REMETENTE_PADRAO_CTE = 501");
        // The company's own sale 40: 3 + 2.5 items, total 1,250.00.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "TOTAL_NOTA, IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 2, 40, 'NF', '1', 1250, '" +
            chave_nfe_teste(40).toStdString() + "-nfe.xml')");
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE) "
            "VALUES (1, 2, 40, 1, 3)");
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE) "
            "VALUES (1, 2, 40, 2, 2.5)");
        // Sale 43: one item, 80.00.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "TOTAL_NOTA, IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 2, 43, 'NF', '1', 80, '" +
            chave_nfe_teste(43).toStdString() + "-nfe.xml')");
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE) "
            "VALUES (1, 2, 43, 1, 1)");
        // These are globals, so values from an earlier test would still be there when the window
        // is built.
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
        j = std::make_unique<transporte::Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        d = std::make_unique<Driver>(j.get());
        d->digita(QStringLiteral("edtremetente"), QStringLiteral("501"));
        d->digita(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
        d->digita(QStringLiteral("edtprevisao_entrega"), QStringLiteral("20/12/2026"));
        d->digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
        // Moves the focus on, so that the operation field just typed is left before the header is
        // touched directly.
        d->foca(QStringLiteral("edtproduto_predominante"));
        // Written straight into the header data set, without going through the window's controls.
        j->cabecalho().fieldByName("UNIDADE_NOTA_FISCAL").setValue("KG");
        j->cabecalho().fieldByName("TIPO_TOMADOR").setValue("Remetente");
        mensagens();
    }
    void TearDown() override {
        // The driver was built on the window's pointer, so it goes first. Both resets do nothing
        // if SetUp stopped early.
        d.reset();
        j.reset();
        numero_documento = 0;
        serie_documento.clear();
        GeraCteTest::TearDown();
    }

    db::ClientDataSet& docs() { return j->registro().detalhe(0); }
    // A null column reads as 0.0, so a test cannot tell null from zero through this.
    double carga(const char* coluna) {
        const db::Field& f = j->cabecalho().fieldByName(coluna);
        return f.isNull() ? 0.0 : f.asFloat();
    }
    // Brings the documents page forward before asking for the focus, because a table on a hidden
    // page cannot take it.
    QTableView* grade() {
        j->abas()->setCurrentWidget(j->findChild<QWidget*>(QStringLiteral("tsdocumentos")));
        QTableView* t = j->tabela(0);
        if (!t->hasFocus()) {
            t->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        return t;
    }
    // A key typed in the grid's key cell and Enter.
    void digitaChave(const QString& chave) {
        grade();
        // The focus widget is asked for again at each key, since typing in a table may open an
        // editor that takes the focus.
        for (const QChar c : chave) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Walks the whole data set and counts the rows whose key is not blank, 0 when there are none.
    // The cursor is left past the last row, so a caller that needs a current row must move it
    // again.
    int chavesGravadas() {
        int n = 0;
        for (docs().first(); !docs().eof(); docs().next()) {
            n += docs().fieldByName("ARQUIVO_XML_NFE").asString().trimmed().isEmpty() ? 0 : 1;
        }
        return n;
    }

    std::unique_ptr<transporte::Tfrmmov_conhecimento_transporte> j;
    std::unique_ptr<Driver> d;
};

}  // namespace zx::test
