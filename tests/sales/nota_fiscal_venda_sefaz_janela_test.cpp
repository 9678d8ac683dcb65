// The invoice window asks the authority (the simulator on loopback) before it changes or
// deletes an invoice whose XML was generated: "Alterar" on one the authority already
// authorised records it authorised and refuses; "Excluir" goes on only when the authority
// does not know the document (217).
#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace sefaz_janela_nota {

// The base fixture brings the simulated authority and the helpers that fill it. This class adds
// only the opening of the invoice window and a look at the stored status.
class SefazJanelaNotaTest : public GerenciarNFeTest {
protected:
    // The company setting and the globals come before the constructor, which reads its invoice
    // from them. The series is always 1, so btnProximoClick steps through the invoices the test
    // stored.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(int numero) {
        empresa("UTILIZA_NFE = '2'");
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
    // The status is read from the table and not from the window, so it shows what was really
    // recorded. With no such row, value(0) gives an empty string and not an error.
    QString status(int numero) {
        return linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(numero)).value(0);
    }
};

TEST_F(SefazJanelaNotaTest, AlterarOnAGeneratedInvoiceTheAuthorityAuthorisedRecordsItAndRefuses) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    // The authority learns of invoice 5 while the local row still says "NFE Gerada". That
    // disagreement is what "Alterar" has to discover.
    autorizaFora(5);
    nota(5, QStringLiteral("NFE Gerada"));
    nota(6, QStringLiteral("NFE Gerada"));  // generated, never sent
    auto j = abre(5);
    Driver d(j.get());
    // Whatever opening the window reported is dropped, so the count below covers the click alone.
    mensagens();
    d.clica(QStringLiteral("btnalterar"));
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.front().endsWith(QStringLiteral("Nota Fiscal com Status \"NFE Autorizada\". Somente é Possível "
                                                  "Alterar Nota Fiscal com o Status \"NFE Pendente\" ou \"NFE Gerada\"")))
        << m.front().toStdString();
    EXPECT_EQ(status(5), QStringLiteral("NFE Autorizada"));
    // The refusal must also leave the window closed to changes: the save button stays off.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));

    // One the authority does not know stays as it was and opens for change.
    j->btnProximoClick();
    d.clica(QStringLiteral("btnalterar"));
    m = mensagens();
    EXPECT_EQ(m, QStringList());
    EXPECT_EQ(status(6), QStringLiteral("NFE Gerada"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    // The invoice is open for change, so the answer to the question on leaving is queued first.
    messages().answers = {true};
    j->reject();
}

TEST_F(SefazJanelaNotaTest, ExcluirGoesOnOnlyWhenTheAuthorityDoesNotKnowTheInvoice) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    autorizaFora(7);
    nota(7, QStringLiteral("NFE Pendente"));
    nota(8, QStringLiteral("NFE Pendente"));
    auto j = abre(7);
    Driver d(j.get());
    mensagens();
    d.clica(QStringLiteral("btnexcluir"));
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.front().endsWith(
        QStringLiteral("Um evento da nota já foi enviado ao SEFAZ. Não é mais permitido excluir a nota fiscal.")))
        << m.front().toStdString();
    // The refused deletion leaves the status alone, whereas "Alterar" in the test above records
    // the authorised one.
    EXPECT_EQ(status(7), QStringLiteral("NFE Pendente"));

    // 217: the deletion asks its question ("Não" here) and nothing else is refused.
    j->btnProximoClick();
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    messages().answers = {false};
    d.clica(QStringLiteral("btnexcluir"));
    m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.front().contains(QStringLiteral("Desejas Realmente Excluir a Nota Fiscal"))) << m.front().toStdString();
    // Both rows must still be there: 7 was refused and the question about 8 was answered with no.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")).value(0), QStringLiteral("2"));
    j->reject();
}

TEST_F(SefazJanelaNotaTest, AFailedStatusQueryIsReportedAndThePendingInvoiceStillOpensForChange) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    nota(9, QStringLiteral("NFE Gerada"));
    sim.reset();  // the authority does not answer
    auto j = abre(9);
    Driver d(j.get());
    mensagens();
    d.clica(QStringLiteral("btnalterar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.front().endsWith(
        QStringLiteral("O arquivo XML já foi gerado, porém houve um erro na consulta do status. Verifique...")))
        << m.front().toStdString();
    // Without an answer there is nothing to record, so the status stays. Unlike an answer that the
    // invoice is authorised, the failed query only warns, and the save button comes on.
    EXPECT_EQ(status(9), QStringLiteral("NFE Gerada"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    messages().answers = {true};
    j->reject();
}

// An invoice cancelled from the management window keeps its cancelled situation when "Alterar"
// asks the authority again, records the answer and refuses the change.
TEST_F(SefazJanelaNotaTest, AlterarOnAnInvoiceCancelledAtTheAuthorityKeepsItsCancelledSituation) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    autorizaFora(5);
    nota(5, QStringLiteral("NFE Gerada"));
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET MODELO_DOCUMENTO_FISCAL = '55' WHERE NUMERO = 5");
    {
        // The block destroys the management window before the invoice window opens on the same
        // row.
        auto g = janela();
        Driver dg(g.get());
        messages().answers = {true};
        dg.clica(QStringLiteral("btnconsultar_nfe"));
        mensagens();
        dg.tecla(Qt::Key_F9);
        messages().answers = {true};
        // The cancellation opens a window of its own that asks for the reason, so the steps that
        // fill it in and confirm are handed over before the click. The queued yes answers the
        // question that comes with it.
        comJanelas([&] { dg.clica(QStringLiteral("btncancelar")); },
                   {[](Driver& p) {
                       p.digita(QStringLiteral("edtprocura"), QStringLiteral("Desistência da compra"));
                       p.clica(QStringLiteral("btnok"));
                   }});
        mensagens();
    }
    const QString sql = QStringLiteral("SELECT STATUS, SITUACAO_DOCUMENTO_FISCAL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5");
    // The later check only means something if the row starts out cancelled, so the test stops here
    // otherwise. Each row comes back as its columns joined by a bar: status, then situation 2.
    ASSERT_EQ(linhas(sql), QStringList{QStringLiteral("NFE Cancelada|2")});
    auto j = abre(5);
    Driver d(j.get());
    mensagens();
    d.clica(QStringLiteral("btnalterar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.front().endsWith(QStringLiteral("Nota Fiscal com Status \"NFE Cancelada\". Somente é Possível "
                                                  "Alterar Nota Fiscal com o Status \"NFE Pendente\" ou \"NFE Gerada\"")))
        << m.front().toStdString();
    // The same query must give the same text after the refusal: asking the authority again may not
    // replace situation 2.
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("NFE Cancelada|2")});
    j->reject();
}

}  // namespace sefaz_janela_nota
}  // namespace zx::test
