// The data module's receivable, cheque and receipt datasets: the names they read with the
// rows, the cheque rows written under the cheque tables and audited under the cheque windows'
// screens, the tables refused rows are logged under, the mirror rows.
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "support/janela_teste.h"

#include <QFile>

namespace zx::test {
namespace movimentos_dm_titulos {

// Checks the title, payment, cheque and receipt datasets against a real database: rows come in
// through plain SQL or through the datasets, salva_alteracoes writes the pending changes, and SQL
// reads back the tables and the history. The fixture seeds two people, 50 and 51, whose names the
// title queries are expected to bring along. A provider's parameters must be filled before its
// dataset opens, since they choose the document whose rows are read. The global screen numbers
// decide which screen an audit row names, so the tests set them before saving and expect the
// current one unchanged afterwards.
class TitulosDmTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (50, 'FULANO DE TAL')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (51, 'CONVENIO XYZ')");
    }
    // The screen numbers are globals that outlive the fixture, so they go back to zero here;
    // otherwise a later test would audit under the values left by this one.
    void TearDown() override {
        tela_sistema_atual = 0;
        tela_cheque_recebido = tela_cheque_emitido = 0;
        JanelaTest::TearDown();
    }
    // Fills the document key that several providers share. The instalment is left to the caller,
    // because the payments take a single PARCELA and the received cheques a range.
    void documentoReceber(db::Provider& p) {
        p.param("EMPRESA") = 1;
        p.param("CAIXA") = "NF";
        p.param("DOCUMENTO") = "NF";
        p.param("CLIENTE") = 50;
        p.param("NUMERO") = 9;
        p.param("SERIE") = "1";
    }
    // Inserts the title directly, bypassing the dataset, so this setup leaves no pending change
    // there. The key matches documentoReceber, with person 50 as both customer and seller.
    void titulo(int parcela) {
        executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, VALOR, "
                "SALDO, VENDEDOR, CONVENIO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 50, 9, 1, " +
                std::to_string(parcela) + ", 10, 10, 50, 51, 9)");
    }
    // A cheque number of 0 means the payment was made without a cheque, so it adds nothing to the
    // cheque list.
    void pagamento(int parcela, int seq, int cheque) {
        executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
                "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 50, 9, 1, " +
                std::to_string(parcela) + ", " + std::to_string(seq) + ", " + std::to_string(cheque) + ", 1)");
    }
    // The table name is joined into the SQL as it stands, so it must be a literal table name;
    // received and issued cheques share the columns used here.
    void cheque(const char* tabela, int numero) {
        executa(std::string("INSERT INTO ") + tabela + " (EMPRESA, NUMERO, STATUS, VALOR) VALUES (1, " +
                std::to_string(numero) + ", 'Pendente', 1)");
    }
    // A log that cannot be opened reads as empty text, which makes a check for some content fail
    // instead of passing unnoticed.
    QString log() {
        QFile f(caminho_log_erro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(TitulosDmTest, TitlesComeByInstalmentWithTheirNamesAndBlankTextsOfNewOnesAreNull) {
    auto& t = dm->cdscontas_receber;
    documentoReceber(dm->MOV_CONTAS_RECEBER);
    t.open();
    // Instalment 2 goes in before 1, so the ascending order seen after reopening cannot come from
    // the order of insertion.
    for (int parcela : {2, 1}) {
        t.append();
        for (const char* c : {"EMPRESA", "CLIENTE", "NUMERO"}) {
            // Taking these key values from the provider's parameters keeps the new rows within the
            // document that the reopened query asks for.
            t.fieldByName(c).setValue(dm->MOV_CONTAS_RECEBER.param(c));
        }
        t.fieldByName("SERIE").setValue("1");
        t.fieldByName("CAIXA").setValue("NF");
        t.fieldByName("DOCUMENTO").setValue("NF");
        t.fieldByName("PARCELA").setValue(parcela);
        t.fieldByName("VENDEDOR").setValue(50);  // the customer sells to himself
        t.fieldByName("CONVENIO").setValue(51);
        t.fieldByName("OBSERVACAO").setValue("  ");
        t.fieldByName("REFERENCIA").setValue("REF");
        t.fieldByName("NUMERO_DOCUMENTO").setValue(9);
        t.post();
    }
    ASSERT_TRUE(salva_alteracoes(banco(), t)) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, COALESCE(OBSERVACAO, 'NULO'), REFERENCIA FROM MOV_CONTAS_RECEBER "
                                    "ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|NULO|REF"), QStringLiteral("2|NULO|REF")}));
    // The names were not set on the appended rows, so the dataset is closed and opened again to
    // have the query read them from the people's table.
    t.close();
    t.open();
    QStringList vistos;
    for (t.first(); !t.eof(); t.next()) {
        vistos << QStringLiteral("%1|%2|%3|%4").arg(t.fieldByName("PARCELA").asString(),
                                                     t.fieldByName("NOME_CLIENTE").asString(),
                                                     t.fieldByName("NOME_VENDEDOR").asString(),
                                                     t.fieldByName("NOME_CONVENIO").asString());
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1|FULANO DE TAL|FULANO DE TAL|CONVENIO XYZ"),
                                   QStringLiteral("2|FULANO DE TAL|FULANO DE TAL|CONVENIO XYZ")}));
    // A change to empty stores the empty text.
    t.first();
    t.edit();
    t.fieldByName("REFERENCIA").setValue("");
    ASSERT_TRUE(salva_alteracoes(banco(), t));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(REFERENCIA, 'NULO') FROM MOV_CONTAS_RECEBER WHERE PARCELA = 1")),
              QStringList{QString()});

    auto& p = dm->cdsit_contas_receber;
    documentoReceber(dm->MOV_IT_CONTAS_RECEBER);
    // The instalment narrows the payments: of the three inserted below, two belong to instalment
    // 1, and SEQ 1 must come first although SEQ 2 was inserted before it.
    dm->MOV_IT_CONTAS_RECEBER.param("PARCELA") = 1;
    pagamento(1, 2, 0);
    pagamento(1, 1, 0);
    pagamento(2, 1, 0);
    p.open();
    EXPECT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.fieldByName("SEQ").asInteger(), 1);
    // Only the presence of the description columns is checked, as the inserted payments name no
    // payment form or account.
    EXPECT_NE(p.findField("DESCRICAO_FORMA_PAGAMENTO"), nullptr);
    EXPECT_NE(p.findField("DESCRICAO_CONTA"), nullptr);
    p.close();
    t.close();
}

TEST_F(TitulosDmTest, ChequesOfSettledInstalmentsAreWrittenToTheChequeTableAndAuditedUnderTheChequeScreen) {
    titulo(1);
    titulo(2);
    titulo(3);
    for (int n : {10, 11, 12}) {
        cheque("MOV_CHEQUE_RECEBIDO", n);
    }
    pagamento(1, 1, 11);
    pagamento(1, 2, 10);
    pagamento(2, 1, 10);  // the same cheque paid two instalments: listed once
    pagamento(2, 2, 0);
    pagamento(3, 1, 12);  // outside the range asked
    auto& a = dm->cdscheque_recebido_aux;
    documentoReceber(dm->MOV_CHEQUE_RECEBIDO_AUX);
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_INICIAL") = 1;
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_FINAL") = 2;
    a.open();
    QStringList numeros;
    for (a.first(); !a.eof(); a.next()) {
        numeros << a.fieldByName("NUMERO").asString();
    }
    // Instalments 1 and 2 refer to cheques 11, 10, 10 and 0, which leaves 10 and 11: sorted,
    // without the duplicate and without the zero.
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("10"), QStringLiteral("11")}));

    // Two different numbers are used so that the history shows which screen the audit took: 88 is
    // expected, not the current 77.
    tela_sistema_atual = 77;  // the settlement window
    tela_cheque_recebido = 88;
    a.first();
    a.edit();
    a.fieldByName("STATUS").setValue("Baixado");
    // The cursor moves from cheque 10, whose change stays pending, to cheque 11, which is deleted.
    // One save then carries both an update and a deletion.
    a.next();
    a.deleteRecord();
    ASSERT_TRUE(salva_alteracoes(banco(), a));
    // The cheque's screen applies only while the rows are saved; the window's own number must be
    // back afterwards, or its later audits would go under the wrong screen.
    EXPECT_EQ(tela_sistema_atual, 77);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("10|Baixado"), QStringLiteral("12|Pendente")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT TELA_SISTEMA, NOME_TABELA, STATUS FROM HISTORICO_SISTEMA "
                                             "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("88|MOV_CHEQUE_RECEBIDO|Alteração"),
                           QStringLiteral("88|MOV_CHEQUE_RECEBIDO|Exclusão")}));

    // A refused cheque row is shown and logged under the cheque table.
    a.first();
    a.edit();
    // The cursor is on cheque 10, the one row left in the dataset, and 81 characters are more than
    // the save accepts for this field.
    a.fieldByName("OBSERVACAO").setValue(QString(81, QLatin1Char('X')));
    // The result is dropped on purpose: the call takes out the messages gathered so far, so that
    // the count below covers just the refused save.
    mensagens();
    EXPECT_FALSE(salva_alteracoes(banco(), a));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("MOV_CHEQUE_RECEBIDO"))) << log().toStdString();
    // The current screen must be restored on the failing path as well.
    EXPECT_EQ(tela_sistema_atual, 77);
    // The refused change is still pending in the shared dataset, so it is discarded before
    // closing.
    a.cancelUpdates();
    a.close();
}

TEST_F(TitulosDmTest, IssuedChequesOfAPayableDocumentGoTheSameWayUnderTheirOwnNames) {
    // Only cheque 21 is tied to a payment below; cheque 20 shows that an unrelated cheque is
    // neither listed nor changed.
    for (int n : {20, 21}) {
        cheque("MOV_CHEQUE_EMITIDO", n);
    }
    executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
            "CHEQUE_EMITIDO, VALOR_PAGO) VALUES (1, 'NE', 50, 4, 1, 1, 1, 21, 1)");
    auto& a = dm->cdscheque_emitido_aux;
    auto& p = dm->MOV_CHEQUE_EMITIDO_AUX;
    p.param("EMPRESA") = 1;
    p.param("DOCUMENTO") = "NE";
    p.param("FORNECEDOR") = 50;
    p.param("NUMERO") = 4;
    p.param("SERIE") = 1;
    // The range from 0 to 99999999 takes in every instalment likely to occur, here the single
    // instalment 1.
    p.param("PARCELA_INICIAL") = 0;
    p.param("PARCELA_FINAL") = 99999999;
    a.open();
    // The edit below needs a current row, so the test stops here if the list does not hold exactly
    // cheque 21.
    ASSERT_EQ(a.recordCount(), 1);
    tela_sistema_atual = 5;
    tela_cheque_emitido = 6;
    a.edit();
    a.fieldByName("STATUS").setValue("Compensado");
    ASSERT_TRUE(salva_alteracoes(banco(), a));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_EMITIDO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("20|Pendente"), QStringLiteral("21|Compensado")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT TELA_SISTEMA, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("6|MOV_CHEQUE_EMITIDO")});
    EXPECT_EQ(tela_sistema_atual, 5);
    a.close();
}

TEST_F(TitulosDmTest, AReceiptWithItsLinesAndPaymentsAndItsMirrorRows) {
    executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'A VISTA')");
    // This sets the key on a provider's parameters and poeChave sets the same key on a row's
    // fields. The two must agree, or the rows written would not be found when the dataset is
    // reopened.
    const auto chave = [](db::Provider& p) {
        p.param("EMPRESA") = 1;
        p.param("CAIXA") = "001";
        p.param("ANO") = 2026;
        p.param("NUMERO") = 5;
    };
    const auto poeChave = [](db::ClientDataSet& ds) {
        ds.fieldByName("EMPRESA").setValue(1);
        ds.fieldByName("CAIXA").setValue("001");
        ds.fieldByName("ANO").setValue(2026);
        ds.fieldByName("NUMERO").setValue(5);
    };
    chave(dm->MOV_CUPOM_FISCAL);
    chave(dm->MOV_IT_CUPOM_FISCAL);
    chave(dm->MOV_CUPOM_FISCAL_CONDICAO_PAGTO);
    auto& c = dm->cdscupom_fiscal;
    auto& i = dm->cdsit_cupom_fiscal;
    auto& p = dm->cdscupom_fiscal_condicao_pagto;
    c.open();
    c.append();
    poeChave(c);
    c.fieldByName("OBSERVACAO").setValue(" ");
    for (const char* cifrado : {"NUMERO_SERIE_CRIPTOGRAFADO", "EMISSAO_CRIPTOGRAFADO", "TIPO_DOCUMENTO_CRIPTOGRAFADO"}) {
        c.fieldByName(cifrado).setValue("X");
    }
    c.post();
    i.open();
    i.append();
    poeChave(i);
    i.fieldByName("SEQ").setValue(1);
    i.fieldByName("DESCRICAO_PRODUTO").setValue("");
    i.post();
    p.open();
    p.append();
    poeChave(p);
    p.fieldByName("CONDICAO_PAGAMENTO").setValue(3);
    p.fieldByName("VALOR").setValue(7.5);
    p.post();
    // The receipt, its line and its payment are all posted but still pending, and one call saves
    // them, with the receipt listed ahead of the rows that belong to it.
    ASSERT_TRUE(salva_alteracoes(banco(), std::vector<db::ClientDataSet*>{&c, &i, &p}))
        << mensagens().join(QLatin1Char('|')).toStdString();
    // The receipt's single space and the line's empty text both end up as NULL, so the rule covers
    // empty as well as blank texts on insertion.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(C.OBSERVACAO, 'NULO'), COALESCE(I.DESCRICAO_PRODUTO, 'NULO') "
                                    "FROM MOV_CUPOM_FISCAL C JOIN MOV_IT_CUPOM_FISCAL I ON I.NUMERO = C.NUMERO")),
              QStringList{QStringLiteral("NULO|NULO")});
    // The description was never set on the appended payment; reopening lets the query fetch it
    // from payment condition 3.
    p.close();
    p.open();
    EXPECT_EQ(p.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").asString(), QStringLiteral("A VISTA"));

    // The mirror of the payment, by its full key.
    auto& e = dm->cdscupom_fiscal_pagto_espelho;
    chave(dm->MOV_CUPOM_FISCAL_PAGTO_ESPELHO);
    dm->MOV_CUPOM_FISCAL_PAGTO_ESPELHO.param("CONDICAO_PAGAMENTO") = 3;
    e.open();
    // The mirror row may already be there once the payment is saved. Appending only when it is
    // missing avoids a duplicate key, and either way exactly one row is expected at the end.
    if (e.isEmpty()) {
        e.append();
        poeChave(e);
        e.fieldByName("CONDICAO_PAGAMENTO").setValue(3);
        e.post();
        ASSERT_TRUE(salva_alteracoes(banco(), e));
    }
    e.close();
    e.open();
    EXPECT_EQ(e.recordCount(), 1);
    e.close();
    for (db::ClientDataSet* ds : {&c, &i, &p}) {
        ds->close();
    }
}

}  // namespace movimentos_dm_titulos
}  // namespace zx::test
