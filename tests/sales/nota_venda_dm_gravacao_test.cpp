// The data module's sales invoice: header sums, defaults and the save in one transaction.
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"

namespace zx::test {
namespace nota_dm_gravacao {

// Exercises the invoice datasets of the data module: an append fills in defaults and numbers,
// posting or deleting a line brings the header sums up to date, and grava_nota_fiscal_venda writes
// header, lines and audit row in one transaction. novaNota must run before item, because lines
// belong to the current header. The save answers with a boolean and puts its refusals in the
// message queue; the datasets keep their changes after a failure and have none pending after a
// success. Rows inserted with executa play the part of another workstation.
class NotaDmGravacaoTest : public NotaVendaTest {
protected:
    db::ClientDataSet& nota() { return dm->cdsnota_fiscal_venda; }
    db::ClientDataSet& itens() { return dm->cdsit_nota_venda_produto; }
    double n(const char* c) { return nota().fieldByName(c).asFloat(); }
    // Sets only the customer's columns; series, number, status and the rest are expected from the
    // append.
    void novaNota() {
        dm->abre_nota_fiscal_venda(0, 0);
        nota().append();
        for (auto [c, v] : std::initializer_list<std::pair<const char*, db::Value>>{
                 {"CLIENTE", 1}, {"NOME_CLIENTE", "CLIENTE SP"}, {"ESTADO_CLIENTE", "SP"},
                 {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
            nota().fieldByName(c).setValue(v);
        }
        nota().post();
    }
    // The discount is written even when it is 0, which overrides one offered by the append. No
    // ICMS rate is given, so the data module has to supply it.
    void item(int produto, const char* natureza, double quantidade, double valor, double desconto = 0) {
        itens().append();
        itens().fieldByName("PRODUTO").setValue(produto);
        itens().fieldByName("NATUREZA_OPERACAO").setValue(natureza);
        itens().fieldByName("QUANTIDADE").setValue(quantidade);
        itens().fieldByName("VALOR").setValue(valor);
        itens().fieldByName("PERCENTUAL_DESCONTO").setValue(desconto);
        itens().post();
    }
};

TEST_F(NotaDmGravacaoTest, ANewInvoiceTakesItsDefaultsAndNextNumbers) {
    // The highest values so far: number 41 leads to 42 below, and NSU 9 to 10.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "NSU_NOTA_FISCAL) VALUES (1, 1, 41, 'NF', '1', 9)");
    novaNota();
    EXPECT_EQ(serie_documento, QStringLiteral("1"));
    EXPECT_EQ(documento_referencia, QStringLiteral("NF"));
    EXPECT_EQ(nota().fieldByName("SERIE").asInteger(), 1);
    EXPECT_EQ(nota().fieldByName("NUMERO").asInteger(), 42);
    EXPECT_EQ(nota().fieldByName("NSU_NOTA_FISCAL").asInteger(), 10);
    EXPECT_EQ(nota().fieldByName("STATUS").asString(), QStringLiteral("NFE Pendente"));
    EXPECT_EQ(nota().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(nota().fieldByName("HORA_SAIDA").asString().size(), 5);
    EXPECT_EQ(nota().fieldByName("FINALIDADE_EMISSAO_NFE").asString(), QStringLiteral("Normal"));
    EXPECT_EQ(nota().fieldByName("MODELO_DOCUMENTO_FISCAL").asString(), QStringLiteral("55"));
    EXPECT_EQ(nota().fieldByName("TIPO_NOTA").asString(), QStringLiteral("NF"));
    EXPECT_EQ(nota().fieldByName("NOTA_FISCAL_ENTRADA").asString(), QStringLiteral("1"));
    EXPECT_EQ(nota().fieldByName("FRETE_PAGO_PELO_DESTINATARIO").asString(), QStringLiteral("2"));
    EXPECT_EQ(nota().fieldByName("ESPECIE").asString(), QStringLiteral("VOLUMES"));
    EXPECT_EQ(nota().fieldByName("MODALIDADE_FRETE").asInteger(), 9);
    EXPECT_EQ(nota().fieldByName("REGIME_TRIBUTARIO").asInteger(), 3);
    EXPECT_TRUE(nota().fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").isNull());

    // Lines are numbered from the highest SEQ; the customer's discount is offered when allowed.
    empresa("USA_DESCONTO_CLIENTE_VENDA = '2'");
    nota().edit();
    nota().fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(2.5);
    nota().post();
    item(1, "5102", 1, 10);
    // Appended by hand because item() would overwrite the offered 2.5 with its own 0.
    itens().append();
    EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), 2);
    EXPECT_DOUBLE_EQ(itens().fieldByName("PERCENTUAL_DESCONTO").asFloat(), 2.5);
    itens().cancel();
}

TEST_F(NotaDmGravacaoTest, ACompanyWithoutSeriesGetsTheSystemsMessage) {
    empresa("SERIE_NOTA_FISCAL_VENDA = NULL");
    dm->abre_nota_fiscal_venda(0, 0);
    mensagens();
    // The append itself is refused, before any field can be typed: numbers run per series, so
    // without one there is no number to give.
    EXPECT_THROW(nota().append(), Abort);
    const QStringList m = mensagens();
    // Stops the test here on an empty list, where reading the first message would be out of range.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Série da Nota Fiscal de Venda"))) << m[0].toStdString();
}

TEST_F(NotaDmGravacaoTest, HeaderSumsFollowPostsAndDeletions) {
    novaNota();
    nota().edit();
    // Together these four add 5 + 2 + 1 - 3 = 5 to the products in each TOTAL_NOTA below.
    nota().fieldByName("VALOR_FRETE").setValue(5.0);
    nota().fieldByName("VALOR_SEGURO").setValue(2.0);
    nota().fieldByName("VALOR_DESPESA").setValue(1.0);
    nota().fieldByName("VALOR_DESCONTO").setValue(3.0);
    nota().post();
    // 3 x 9.99 = 29.97, and 10 percent of it is 2.997, rounded to 3.00.
    item(1, "5102", 3, 9.99, 10);  // 26.97, ICMS 4.85
    item(1, "5102", 1, 100);       // 100.00, ICMS 18.00
    EXPECT_DOUBLE_EQ(n("TOTAL_PRODUTO"), 126.97);
    EXPECT_DOUBLE_EQ(n("BASE_ICMS"), 126.97);
    // The lines' rounded amounts added up: 4.85 + 18.00.
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS"), 22.85);
    EXPECT_DOUBLE_EQ(n("VALOR_PIS"), 2.10);
    EXPECT_DOUBLE_EQ(n("VALOR_COFINS"), 9.65);
    EXPECT_DOUBLE_EQ(n("PESO_BRUTO"), 1.0);
    EXPECT_DOUBLE_EQ(n("VOLUME"), 0.00493);  // 0.0037 + 0.00123, five places
    EXPECT_DOUBLE_EQ(n("QUANTIDADE"), 4);
    // This sum keeps a third decimal, unlike the tax amounts above.
    EXPECT_DOUBLE_EQ(n("VALOR_IMPOSTO_NACIONAL"), 17.077);
    // The header discount is taken once; line discounts are already inside the products.
    EXPECT_DOUBLE_EQ(n("TOTAL_NOTA"), 131.97);

    itens().first();
    itens().deleteRecord();
    EXPECT_DOUBLE_EQ(n("TOTAL_PRODUTO"), 100);
    EXPECT_DOUBLE_EQ(n("VALOR_ICMS"), 18);
    EXPECT_DOUBLE_EQ(n("QUANTIDADE"), 1);
    EXPECT_DOUBLE_EQ(n("TOTAL_NOTA"), 105);

    // The cursor already stands on the remaining line, so no first() is needed.
    itens().deleteRecord();
    for (const char* c : {"TOTAL_PRODUTO", "BASE_ICMS", "VALOR_ICMS", "VALOR_PIS", "PESO_BRUTO", "VOLUME",
                          "QUANTIDADE", "VALOR_IMPOSTO_NACIONAL"}) {
        // With no lines left there is nothing to add up, yet the header must hold a real 0; the
        // null check tells the two apart.
        EXPECT_FALSE(nota().fieldByName(c).isNull()) << c;
        EXPECT_EQ(n(c), 0) << c;
    }
    EXPECT_DOUBLE_EQ(n("TOTAL_NOTA"), 5);
}

TEST_F(NotaDmGravacaoTest, TheSaveStoresAllInOneTransactionOrNothingAndKeepsEveryChangePending) {
    novaNota();
    item(1, "5102", 1, 10);
    item(1, "5102", 2, 10);
    // Another workstation already holds the second line's key: the save is refused as a whole.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, 1, 2)");
    mensagens();
    EXPECT_FALSE(dm->grava_nota_fiscal_venda());
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], QStringLiteral("Atenção: Já Existe um Registro de Produto da Nota Fiscal de Venda com SERIE = 1, "
                                   "NUMERO = 1, SEQ = 2. Verifique..."));
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO")));
    // The header's own key is free and only a line fails, but no header may stay behind without
    // its lines.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(nota().changeCount(), 1);
    EXPECT_EQ(itens().changeCount(), 2);
    EXPECT_EQ(itens().recordCount(), 2);
    // The header's audit row, queued before the refusal, is never stored.
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
    // A transaction left open here could carry the failed work into the next save.
    EXPECT_FALSE(banco().inTransaction());

    executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
    EXPECT_TRUE(dm->grava_nota_fiscal_venda());
    // 1 x 10 + 2 x 10 = 30.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TOTAL_PRODUTO, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("1|30|NFE Pendente")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, TOTAL FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|10"), QStringLiteral("2|20")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_NOTA_FISCAL_VENDA|Inclusão")});
    EXPECT_EQ(nota().changeCount() + itens().changeCount(), 0);
    // Lines write no audit rows of their own.
    itens().first();
    itens().edit();
    itens().fieldByName("QUANTIDADE").setValue(5.0);
    itens().post();
    EXPECT_TRUE(dm->grava_nota_fiscal_venda());
    // The sort is by the word itself, so Alteração comes first although it was written last. That
    // row belongs to the header, whose totals moved with the line.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA ORDER BY 1")),
              (QStringList{QStringLiteral("Alteração"), QStringLiteral("Inclusão")}));
    // 5 x 10 + 2 x 10 = 70.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL_PRODUTO FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("70")});
}

// The invoice is shown as number 2 with NSU 10 and stored as 4 with 11: the other workstation
// raises the highest number to 3 and the highest usable NSU to 10, because A-77 does not count.
TEST_F(NotaDmGravacaoTest, NumberAndNsuTakenByAnotherWorkstationMeanwhileAreTakenAgainInTheSave) {
    // NSU is stored as text: "10" must count above "9", and a value that is no number is passed over.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "NSU_NOTA_FISCAL) VALUES (1, 1, 1, 'NF', '1', '9')");
    novaNota();
    EXPECT_EQ(nota().fieldByName("NUMERO").asInteger(), 2);
    EXPECT_EQ(nota().fieldByName("NSU_NOTA_FISCAL").asInteger(), 10);
    item(1, "5102", 1, 10);
    item(1, "5102", 2, 10);
    // Another workstation stores the number and NSU this one was shown, and one more.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "NSU_NOTA_FISCAL) VALUES (1, 1, 2, 'NF', '1', '10')");
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "NSU_NOTA_FISCAL) VALUES (1, 1, 3, 'NF', '1', 'A-77')");
    mensagens();
    EXPECT_TRUE(dm->grava_nota_fiscal_venda());
    // Taking new numbers is silent; the user is not asked or told in a message.
    EXPECT_TRUE(mensagens().isEmpty());
    // The rows inserted by SQL have no customer, so this condition selects the test's own invoice.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NSU_NOTA_FISCAL, TOTAL_PRODUTO FROM MOV_NOTA_FISCAL_VENDA "
                                    "WHERE CLIENTE = 1")),
              QStringList{QStringLiteral("4|11|30")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("4|1"), QStringLiteral("4|2")}));
    // The dataset must hold the stored number as well, or the next line would be saved under the
    // old 2.
    EXPECT_EQ(nota().fieldByName("NUMERO").asInteger(), 4);

    // A line added to the stored invoice keeps its number.
    item(1, "5102", 3, 10);
    EXPECT_TRUE(dm->grava_nota_fiscal_venda());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("4|1"), QStringLiteral("4|2"), QStringLiteral("4|3")}));
    // Numbers 1 to 4: the second save updated invoice 4 and did not add a fifth.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("4")});
}

}  // namespace nota_dm_gravacao
}  // namespace zx::test
