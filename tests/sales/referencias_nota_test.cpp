// The invoice's referenced documents: each model's checks when a row is posted, the duplicate
// question, the complemented and returned invoices of the company, pasted keys, the row's own
// fields, and rows left empty taken away.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"
#include "support/scripted_messages.h"

#include <QTableView>

#include <memory>
#include <string>

namespace zx::test {
namespace referencias_nota_teste {

// Posts rows of referenced documents through an invoice record and its ReferenciasNota, without
// opening the invoice window, and compares the messages shown and the rows kept. SetUp stores two
// invoices of the company, 58 authorised and 59 merely generated, and leaves the header of invoice
// 500 open. A test picks a model with modelo, then lanca types and posts a row and returns what
// was said. Keys come from chave, so the key built for 58 is the one nota_propria stored. The
// global document model outlives a test and is cleared in TearDown.
const QString kCnpjEmpresa = QStringLiteral("11222333000181");

// An access key of 44 digits for the issuer, series and number.
QString chave(const QString& cnpj, int serie, int numero) {
    // The parts add up to 44 digits: 6 of fixed head, 14 of CNPJ, 2 of model, 3 of series, 9 of
    // number and 10 of fixed tail. Series 3 and number 77 become 003 and 000000077. rightJustified
    // pads but does not cut here, so a series above 999 would give a longer key and upset the
    // length checks.
    return QStringLiteral("352401") + cnpj + QStringLiteral("55") + QString::number(serie).rightJustified(3, QLatin1Char('0')) +
           QString::number(numero).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1000000010");
}

class ReferenciasNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        empresa("CNPJ_CPF = '11.222.333/0001-81'");
        for (const char* s : {"UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('57', 'CT-E', '1')",
                              "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('04', 'NOTA DE PRODUTOR', '1')",
                              "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2D', 'CUPOM FISCAL', '1')",
                              "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')"}) {
            executa(s);
        }
        nota_propria(58, "NFE Autorizada", "2017-03-10");
        nota_propria(59, "NFE Gerada", "2024-01-05");
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
        // The lambda reads editavel when it is called, so a test can turn editing off after the
        // fixture is built. refs is built on *nf, which has to exist first.
        refs = std::make_unique<ReferenciasNota>(nullptr, *nf, [this] { return editavel; });
        nf->abre(0, 0);
        db::ClientDataSet& n = nf->cdsnota_fiscal_venda;
        n.append();
        n.fieldByName("EMPRESA").setValue(1);
        n.fieldByName("SERIE").setValue(1);
        n.fieldByName("NUMERO").setValue(500);
        n.fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QStringLiteral("Normal"));
        messages().shown.clear();
    }
    void TearDown() override {
        // refs was built on *nf, so it is destroyed before the invoice it works on. Clearing the
        // global model keeps a test that set it to NFe from changing the next one.
        refs.reset();
        nf.reset();
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // The stored XML name is the key chave gives for series 1 and this number, followed by
    // -nfe.xml. A row typed with that key can be traced back to this invoice's status and emission
    // date.
    void nota_propria(int numero, const char* status, const char* emissao) {
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS, "
                "IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 1, " + std::to_string(numero) + ", 'NF', '1', '" + emissao + "', '" + status +
                "', '" + chave(kCnpjEmpresa, 1, numero).toStdString() + "-nfe.xml')");
    }
    void modelo(const char* m) { refs->aplicaModelo(db::Value(QString::fromLatin1(m))); }
    db::ClientDataSet& r() { return nf->cdsit_nota_venda_referenciada; }
    QString campo(const char* c) { return r().fieldByName(c).asString(); }
    // A row with the columns given as typed text, posted; the message shown if it was refused.
    QString lanca(const std::vector<std::pair<const char*, QString>>& colunas) {
        // A refused post leaves its row open, so the leftover of an earlier call is dropped before
        // a new row starts.
        if (r().state() != db::ClientDataSet::State::Browse) {
            r().cancel();
        }
        r().append();
        for (const auto& [c, v] : colunas) {
            // setText sends the value through the field's handling of typed text, such as the CNPJ
            // or CPF check that throws Abort. This runs outside the try below, so a field that
            // refuses its text ends lanca with the exception, not with a returned message.
            r().fieldByName(c).setText(v);
        }
        mensagens();
        try {
            r().post();
        } catch (const Abort&) {
            const QStringList m = mensagens();
            // A refusal without a message still returns some text, so it cannot be taken for an
            // accepted row that said nothing.
            return m.isEmpty() ? QStringLiteral("(recusada)") : m.join(QLatin1Char('\n'));
        }
        return mensagens().join(QLatin1Char('\n'));
    }
    std::unique_ptr<NotaFiscalVenda> nf;
    std::unique_ptr<ReferenciasNota> refs;
    bool editavel = true;
};

// The cases share one invoice and linhas is a running total, so their order matters: it climbs to
// 4 as rows of models 55, 55, 01 and 2D are accepted. A row whose key is blank, or whose series or
// coupon number is 0, posts silently and vanishes. Under Complementar the same blank key is
// refused instead.
TEST_F(ReferenciasNotaTest, EachModelChecksItsRowsWhenPostedAndRowsLeftEmptyGo) {
    const QString outra = chave(QStringLiteral("99888777000166"), 3, 77);
    const struct {
        const char *modelo, *finalidade;
        std::vector<std::pair<const char*, QString>> colunas;
        const char* mensagem;
        int linhas;  // rows kept after the post
    } casos[] = {
        {"55", "Normal", {{"IDENTIFICACAO_ARQUIVO_XML", outra.left(43)}}, "Atenção: A Chave da NFe é Composto por 44 Dígitos. Verifique...", 0},
        {"57", "Normal", {{"IDENTIFICACAO_ARQUIVO_XML", outra.left(40)}}, "Atenção: A Chave da CTe é Composto por 44 Dígitos. Verifique...", 0},
        {"55", "Normal", {{"IDENTIFICACAO_ARQUIVO_XML", QString()}}, "", 0},
        {"55", "Normal", {{"IDENTIFICACAO_ARQUIVO_XML", outra}}, "", 1},
        {"55", "Complementar", {{"IDENTIFICACAO_ARQUIVO_XML", QString()}},
         "Atenção: A Chave da NFe \rNão foi encontrada no Banco de Dados. Verifique se os Dígitos foram Digitados Corretamente...", 1},
        {"55", "Complementar", {{"IDENTIFICACAO_ARQUIVO_XML", chave(kCnpjEmpresa, 1, 59)}},
         "Atenção: A Nota Fiscal Nº 59 encontra-se com o Status \" NFE Gerada \". Verifique...", 1},
        {"55", "Complementar", {{"IDENTIFICACAO_ARQUIVO_XML", chave(kCnpjEmpresa, 1, 58)}}, "", 2},
        {"04", "Normal", {{"SERIE_NOTA_FISCAL", QStringLiteral("0")}}, "", 2},
        {"04", "Normal", {{"SERIE_NOTA_FISCAL", QStringLiteral("1")}, {"NUMERO_NOTA_FISCAL", QStringLiteral("10")}},
         "Atenção: Data da Emissão não Informado ou Inválido. Verifique...", 2},
        {"01", "Normal",
         {{"SERIE_NOTA_FISCAL", QStringLiteral("1")}, {"NUMERO_NOTA_FISCAL", QStringLiteral("10")},
          {"EMISSAO", QStringLiteral("10/03/2024")}, {"CNPJ_CPF", QStringLiteral("529.982.247-25")}},
         "Atenção: Estado não Informado. Verifique...", 2},
        {"01", "Normal",
         {{"SERIE_NOTA_FISCAL", QStringLiteral("1")}, {"NUMERO_NOTA_FISCAL", QStringLiteral("10")},
          {"EMISSAO", QStringLiteral("10/03/2024")}, {"CNPJ_CPF", QStringLiteral("52998224725")}, {"ESTADO", QStringLiteral("ba")}},
         "", 3},
        {"2D", "Normal", {{"NUMERO_CUPOM_FISCAL", QStringLiteral("1234")}, {"NUMERO_CONTADOR_CUPOM_FISCAL", QStringLiteral("0")}},
         "Atenção: Número do Contador do Cupom Fiscal não Informado. Verifique...", 3},
        {"2D", "Normal", {{"NUMERO_CUPOM_FISCAL", QStringLiteral("0")}}, "", 3},
        {"2D", "Normal", {{"NUMERO_CUPOM_FISCAL", QStringLiteral("1234")}, {"NUMERO_CONTADOR_CUPOM_FISCAL", QStringLiteral("88")}}, "", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.mensagem);
        modelo(c.modelo);
        nf->cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QString::fromUtf8(c.finalidade));
        const QString m = lanca(c.colunas);
        EXPECT_EQ(m, QString::fromUtf8(c.mensagem));
        if (!m.isEmpty()) {
            // An aborted posting leaves the row being typed.
            EXPECT_NE(r().state(), db::ClientDataSet::State::Browse);
            r().cancel();
        }
        EXPECT_EQ(r().recordCount(), c.linhas);
    }
    // The paper invoice's document was stored formatted, its state with its name and code.
    r().first();
    // Number 10 is typed in three cases but accepted in one, the second of model 01, so a single
    // row can match. A miss stops the test here, since the next check would read some other row.
    ASSERT_TRUE(r().locate("NUMERO_NOTA_FISCAL", {db::Value(10)}));
    EXPECT_EQ(campo("CNPJ_CPF") + QLatin1Char('|') + campo("ESTADO") + QLatin1Char('|') + campo("EMISSAO"),
              QStringLiteral("529.982.247-25|BA|2024-03-10"));
    // Rows are numbered on.
    r().last();
    // Refused and emptied rows use up no number: fourteen cases leave four rows, and the last has
    // SEQ 4.
    EXPECT_EQ(campo("SEQ"), QStringLiteral("4"));
}

TEST_F(ReferenciasNotaTest, AKeyAlreadyReferencedAsksAndTheCompanysOwnInvoicesLendSeriesNumberAndYear) {
    const QString repetida = chave(QStringLiteral("99888777000166"), 3, 77);
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) VALUES (1, 1, 120, 'NF', '1')");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, 120, 1, '" +
            repetida.toStdString() + "')");
    modelo("55");
    messages().answers = {false};
    EXPECT_EQ(lanca({{"IDENTIFICACAO_ARQUIVO_XML", repetida}}),
              QStringLiteral("Confirmação: Esta NF-e já foi referenciada na nota fiscal nº 120. Tem certeza que deseja referenciá-la "
                             "nesta NF-e e prosseguir com a importação?"));
    EXPECT_EQ(r().recordCount(), 0);
    messages().answers = {true};
    lanca({{"IDENTIFICACAO_ARQUIVO_XML", repetida}});
    EXPECT_EQ(r().recordCount(), 1);

    // A return of the company's own NF-e 58 of series 1, emitted in 2017.
    modelo_documento_fiscal = QStringLiteral("NFe");
    nf->cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QStringLiteral("Devolução"));
    EXPECT_EQ(lanca({{"IDENTIFICACAO_ARQUIVO_XML", chave(kCnpjEmpresa, 1, 58)}}), QString());
    EXPECT_EQ(campo("SERIE_NOTA_FISCAL") + QLatin1Char('|') + campo("NUMERO_NOTA_FISCAL"), QStringLiteral("1|58"));
    // The year is that of the emission date SetUp stored for invoice 58, 2017-03-10. The key
    // cannot supply it, as its fixed head is the same for 58 and 59.
    EXPECT_EQ(refs->ano_nota_referenciada, 2017);
    // A CT-e key of the company's own CNPJ lends its series and number as well.
    modelo("57");
    // SetUp stores no invoice 4321 of series 7, so both values are cut from the key itself, where
    // they stand as 007 and 000004321, and lose their leading zeros.
    EXPECT_EQ(lanca({{"IDENTIFICACAO_ARQUIVO_XML", chave(kCnpjEmpresa, 7, 4321)}}), QString());
    EXPECT_EQ(campo("SERIE_NOTA_FISCAL") + QLatin1Char('|') + campo("NUMERO_NOTA_FISCAL"), QStringLiteral("7|4321"));
}

TEST_F(ReferenciasNotaTest, PastedKeysDatesAndTheProducersFlagAreTakenAsTheWindowExpects) {
    modelo("55");
    // A key pasted with dots and dashes keeps its 44 digits in groups of four.
    const QString k = chave(QStringLiteral("99888777000166"), 3, 77);
    refs->colaChave(k.left(2) + QStringLiteral(".") + k.mid(2, 20) + QStringLiteral("-") + k.mid(22) + QStringLiteral(" "));
    r().post();
    QString grupos;
    for (int i = 0; i < 11; ++i) {
        grupos += (i ? QStringLiteral(" ") : QString()) + k.mid(i * 4, 4);
    }
    EXPECT_EQ(campo("IDENTIFICACAO_ARQUIVO_XML"), grupos);

    // The emission date: blank takes nothing silently; an impossible date says so with the text.
    r().append();
    r().fieldByName("EMISSAO").setText(QStringLiteral("  /  /    "));
    EXPECT_EQ(mensagens(), QStringList());
    // Unlike the bad CPF further down, an impossible date throws nothing: the message repeats the
    // text, the field stays null and the row stays open.
    r().fieldByName("EMISSAO").setText(QStringLiteral("31/02/2020"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Data da Emissão não informado ou inválido. Verifique...31/02/2020")});
    EXPECT_TRUE(r().fieldByName("EMISSAO").isNull());
    EXPECT_THROW(r().fieldByName("CNPJ_CPF").setText(QStringLiteral("123.456.789-00")), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
    r().cancel();

    // The producer's flag takes model "04"; unticking clears it.
    QTableView grade;
    nf->cdsnota_fiscal_venda.fieldByName("NOTA_FISCAL_PRODUTOR").setText(QStringLiteral("2"));
    EXPECT_EQ(nf->cdsnota_fiscal_venda.fieldByName("MODELO_NOTA_REFERENCIADA").asString(), QStringLiteral("04"));
    nf->cdsnota_fiscal_venda.fieldByName("NOTA_FISCAL_PRODUTOR").setText(QStringLiteral("1"));
    EXPECT_TRUE(nf->cdsnota_fiscal_venda.fieldByName("MODELO_NOTA_REFERENCIADA").isNull());

    // Without a registered model no row starts; nor while the invoice is only shown.
    EXPECT_THROW(r().append(), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Para Lançar uma Nota Fiscal Referenciada, Informa o Modelo da Nota Fiscal")});
    modelo("55");
    // The model has just been set again, so editing being off is the one reason left to refuse the
    // row, and it does so without a message.
    editavel = false;
    EXPECT_THROW(r().append(), Abort);
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace referencias_nota_teste
}  // namespace zx::test
