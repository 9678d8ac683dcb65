// The XML generation a save leads to: the batch a generated invoice joins, the certificate's
// expiry (NF-e only), the referenced-model checks, the file and its text stored with the
// invoice, the NFS-e's municipal text, and a failed apply reported as such.
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "platform/ui/abort.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QFile>

namespace zx::test {
namespace acoes_geracao {

// Carries the "Confirmação: " prefix because the tests here compare whole message lists, notices
// included, and not just the questions.
const QString kPergunta =
    QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?");
const QString kSucesso = QStringLiteral("Atenção: Arquivo XML gerado com sucesso!");

// The tests store an invoice, show it and call gera, then compare the complete list of messages
// with the status, batch, file name and text stored in the row. The log in chamadas tells how far
// a refused generation got: a run that reaches the writing logs "bloqueia" and "libera", and a
// check that stops earlier leaves them out.
class GeracaoNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
    }
    // Adds a bare invoice that matters just for its kind, status and batch number. It goes into
    // series 2, apart from the invoices the tests generate.
    void lote(int numero, const char* tipo, const char* status, int lote_nfe) {
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, STATUS, "
            "NUMERO_LOTE_NFE, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL) VALUES (1, 2, " +
            std::to_string(numero) + ", '" + tipo + "', '" + status + "', " +
            std::to_string(lote_nfe) + ", '1')");
    }
    // Generates the shown invoice with the question answered "Sim"; the messages shown.
    QStringList gera() {
        return executaAcao(&AcoesNotaVenda::gera_arquivo_xml_nota_fiscal, {true});
    }
};

TEST_F(GeracaoNotaTest, ABatchJoinsTheOneWaitingOfItsKindElseTakesTheHighestPlusOne) {
    struct Passo {
        const char* nome;
        int numero;
        const char* tipo;
        const char* status;
        int lote;
        int nfe, nfce, nfse;  // the batch each kind gets afterwards
    };
    // The rows stay from one step to the next, so the expected batches build up. With 12
    // authorised, the next NF-e batch is 12 + 1 = 13; once 902 waits under 7, new ones join 7;
    // when 902 is sent, the highest is 12 again and the answer returns to 13. The other kinds keep
    // their own count: NFC-e 30 leaves the NF-e at 7.
    const Passo passos[] = {
        {"nothing sent yet", 0, "", "", 0, 1, 1, 1},
        {"an authorised NF-e under 12", 901, "NF", "NFE Autorizada", 12, 13, 1, 1},
        {"an NF-e waiting under 7", 902, "NF", "NFE Gerada", 7, 7, 1, 1},
        {"an NFC-e waiting under 30", 903, "NFC", "NFCE Gerada", 30, 7, 30, 1},
        {"an authorised NFS-e under 5", 904, "NFS", "NFSE Autorizada", 5, 7, 30, 6},
        {"the NF-e of batch 7 sent", 0, "", "", 0, 13, 30, 6},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        if (p.numero > 0) {
            lote(p.numero, p.tipo, p.status, p.lote);
        } else if (p.nfe == 13 && p.nfce == 30) {
            // Two steps have number 0 and insert nothing. The last one is told apart by its
            // expected batches, 13 and 30, and sends invoice 902; the first expects 1 and changes
            // nothing.
            executa(
                "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE NUMERO = 902");
        }
        // Asking reserves nothing: the NFS-e answer stays 1 over four steps until a row with batch
        // 5 is stored.
        EXPECT_EQ(obtem_numero_lote_nfe(QStringLiteral("NFe")), p.nfe);
        EXPECT_EQ(obtem_numero_lote_nfe(QStringLiteral("NFCe")), p.nfce);
        EXPECT_EQ(obtem_numero_lote_nfe(QStringLiteral("NFSe")), p.nfse);
    }
}

TEST_F(GeracaoNotaTest,
       AGeneratedNFeKeepsItsFileWhereTheManagementWindowReadsItAndItsTextInTheRow) {
    // An NF-e already waiting under batch 7, for the new invoice to join; with an empty table it
    // would get batch 1.
    lote(902, "NF", "NFE Gerada", 7);
    grava_nota_teste(10, {{"TIPO_NOTA", "NF"}}, {{}}, {});
    mostra(10);
    EXPECT_EQ(gera(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("bloqueia"), QStringLiteral("libera")}));
    EXPECT_EQ(coluna(10, "STATUS, NUMERO_LOTE_NFE"), QStringLiteral("NFE Gerada|7"));
    const QString ident = coluna(10, "IDENTIFICACAO_ARQUIVO_XML_NFE");
    ASSERT_TRUE(ident.endsWith(QStringLiteral("-nfe.xml"))) << ident.toStdString();
    const QString chave = ident.left(44);
    // left(44) returns the whole text when it is shorter, so the length is checked on its own.
    EXPECT_EQ(chave.size(), 44);
    // The Id in the document has a prefix before the key, hence the comparison of its end.
    EXPECT_TRUE(QString::fromStdString(
                    fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).NFe.infNFe.Id)
                    .endsWith(chave));
    QFile f(caminho_xml_nota(diretorio_servidor, 1, ident, true));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("<Signature")));
    // The row must hold exactly what the file holds, signature included, so either of the two can
    // stand for the other.
    EXPECT_EQ(coluna(10, "ARQUIVO_XML_NFE"), texto);

    // Generated again: the other question, the same status, the batch it waits in itself.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE NUMERO = 902");
    mostra(10);
    EXPECT_EQ(
        gera(),
        (QStringList{
            QStringLiteral("Confirmação: A Nota Fiscal já se Encontra com o Arquivo XML Gerado. "
                           "Desejas Gerar o Arquivo XML Novamente ?"),
            kSucesso}));
    // With 902 authorised, invoice 10 is itself the NF-e that waits under 7. It finds its own
    // batch again; counting on from the highest would have given 7 + 1 = 8.
    EXPECT_EQ(coluna(10, "STATUS, NUMERO_LOTE_NFE").toStdString(), "NFE Gerada|7");

    // "Não" leaves it as it was.
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Pendente', NUMERO_LOTE_NFE = NULL WHERE "
        "NUMERO = 10");
    mostra(10);
    // gera() answers yes, so the refusal is scripted by hand and the action called directly.
    messages().answers = {false};
    acoes->gera_arquivo_xml_nota_fiscal();
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(coluna(10, "STATUS, NUMERO_LOTE_NFE"), QStringLiteral("NFE Pendente|<null>"));

    // Without NF-e the company generates nothing and asks nothing.
    empresaNfe(false);
    acoes->gera_arquivo_xml_nota_fiscal();
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GeracaoNotaTest, AnExpiredCertificateStopsAnNFeButNotAnNFCe) {
    // The date is read from the loaded certificate, so the clocks below stay right when that
    // certificate is replaced.
    const QDate vencimento = QDateTime::fromSecsSinceEpoch(
                                 fiscal::componentes_fiscais().ZxNFe1.ProvedorSSL().CertDataVenc())
                                 .date();
    grava_nota_teste(11, {{"TIPO_NOTA", "NF"}}, {{}}, {});
    grava_nota_teste(12, {{"TIPO_NOTA", "NF"}}, {{}}, {});
    grava_nota_teste(13,
                     {{"TIPO_NOTA", "NFC"},
                      {"STATUS", "NFCE Pendente"},
                      {"MODELO_DOCUMENTO_FISCAL", "65"},
                      {"CNPJ_CPF_CLIENTE", "123.456.789-09"},
                      {"TIPO_IE", "CONTRIBUINTE"}},
                     {{}}, {});
    titulo(13);

    // One second into the day after the expiry. With the later clock of 23:59:59 on the expiry
    // date, the two moments are two seconds apart, and midnight between them decides.
    relogio = [&] { return QDateTime(vencimento.addDays(1), QTime(0, 0, 1)); };
    mostra(11);
    EXPECT_EQ(gera(),
              (QStringList{
                  kPergunta,
                  QStringLiteral("Atenção: Certificado digital vencido desde ") +
                      vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(".\rEntre em contato com a contabilidade solicitando um novo "
                                     "certificado.")}));
    // Not even "bloqueia" is logged: the certificate is checked before the invoice is locked.
    EXPECT_EQ(chamadas, QStringList());
    EXPECT_EQ(coluna(11, "STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE"),
              QStringLiteral("NFE Pendente|<null>"));

    // The clock still stands after the expiry here, so the NFC-e is generated under the very
    // condition that stopped invoice 11.
    modelo_documento_fiscal = QStringLiteral("NFCe");
    mostra(13);
    EXPECT_EQ(gera(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(coluna(13, "STATUS"), QStringLiteral("NFCE Gerada"));
    EXPECT_TRUE(coluna(13, "ARQUIVO_XML_NFE").contains(QStringLiteral("<mod>65</mod>")));

    // On its last day it still signs.
    modelo_documento_fiscal = QStringLiteral("NFe");
    relogio = [&] { return QDateTime(vencimento, QTime(23, 59, 59)); };
    mostra(12);
    EXPECT_EQ(gera(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(coluna(12, "STATUS"), QStringLiteral("NFE Gerada"));
}

TEST_F(GeracaoNotaTest, TheReferencedModelIsCheckedBeforeAnythingIsBuilt) {
    // Nature 5949 now requires a referenced invoice. 5102 is left alone, so a case with 5102 on
    // its second line needs no reference on account of its lines.
    executa(
        "UPDATE CAD_NATUREZA_OPERACAO SET USA_NOTA_FISCAL_REFERENCIADA = '2' WHERE CADASTRO = "
        "'5949'");
    const QString nao_informado = QStringLiteral(
        "Atenção Exclusão: Modelo da Nota Referenciada não informado. Preencha o campo para poder "
        "salvar o registro...");
    const QString sem_linha = QStringLiteral(
        "Atenção: A Nota Fiscal deverá ter uma Nota Fiscal Referenciada. Verifique...");
    // The start shared by both refusals of a model; the list that follows depends on the purpose
    // of the invoice, as 2D is allowed on a normal one and not on a complementary one.
    const QString modelos = QStringLiteral(
        "Atenção: Modelo da Nota Referenciada Inválido. Somente é Possível Utilizar os Modelos ");
    const ColunasNota chave_nfe{
        {"SEQ", 1}, {"IDENTIFICACAO_ARQUIVO_XML", "35261211222333000181550010000000011000000015"}};
    // A coupon is referred to by its own number, the ECF and the counter, without an XML key.
    const ColunasNota cupom{{"SEQ", 1},
                            {"NUMERO_CUPOM_FISCAL", 123},
                            {"NUMERO_ECF", 9},
                            {"NUMERO_CONTADOR_CUPOM_FISCAL", 4}};
    struct Caso {
        const char* nome;
        const char* finalidade;
        const char* modelo;  // "" blank
        // The nature under test goes on the second line while the first keeps its default, so a
        // check that looked at the first line alone would miss it.
        const char* natureza_segunda_linha;
        std::vector<ColunasNota> referenciadas;
        QString mensagem;  // empty: generated
    };
    // A normal invoice may go without a model as long as no line needs a reference; a
    // complementary one may not, even with a reference row present. A model given has to be in the
    // list for its purpose and must come with at least one row.
    const std::vector<Caso> casos = {
        {"a line whose nature needs a reference, no model",
         "Normal",
         "",
         "5949",
         {},
         nao_informado},
        {"no line needs one, no model", "Normal", "", "5102", {}, QString()},
        {"a model outside the list",
         "Normal",
         "65",
         "5102",
         {chave_nfe},
         modelos + QStringLiteral("01, 04, 2D, 55 e 57. Verifique...")},
        {"a model without its rows", "Normal", "55", "5102", {}, sem_linha},
        {"a fiscal coupon on a normal invoice", "Normal", "2D", "5102", {cupom}, QString()},
        {"a complementary invoice without a model",
         "Complementar",
         "",
         "5102",
         {chave_nfe},
         nao_informado},
        {"a fiscal coupon on a complementary invoice",
         "Complementar",
         "2D",
         "5102",
         {cupom},
         modelos + QStringLiteral("01, 04, 55 e 57. Verifique...")},
        {"a complementary invoice without its rows", "Complementar", "55", "5102", {}, sem_linha},
    };
    int numero = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ColunasNota cabecalho{{"TIPO_NOTA", "NF"}, {"FINALIDADE_EMISSAO_NFE", c.finalidade}};
        // A blank model is left out of the columns instead of being stored as empty text.
        if (*c.modelo) {
            cabecalho.emplace_back("MODELO_NOTA_REFERENCIADA", c.modelo);
        }
        grava_nota_teste(numero, cabecalho, {{}, {{"NATUREZA_OPERACAO", c.natureza_segunda_linha}}},
                         c.referenciadas);
        mostra(numero);
        const QStringList m = gera();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(m, (QStringList{kPergunta, kSucesso}));
            EXPECT_EQ(coluna(numero, "STATUS"), QStringLiteral("NFE Gerada"));
            continue;
        }
        EXPECT_EQ(m, (QStringList{kPergunta, c.mensagem}));
        // The field to correct gets the focus before the abort, and no "bloqueia" appears: the
        // refusal comes before the invoice is locked.
        EXPECT_EQ(chamadas, (QStringList{QStringLiteral("foca edtmodelo_nota_referenciada"),
                                         QStringLiteral("abortou")}));
        EXPECT_EQ(coluna(numero, "STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE"),
                  QStringLiteral("NFE Pendente|<null>"));
    }
}

TEST_F(GeracaoNotaTest, AnNFSeStoresItsMunicipalTextUnderItsOwnNumber) {
    prepara_servicos_nfse();
    grava_nota_servicos(31, 100.0);
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFSE Pendente', TIPO_NOTA = 'NFS' WHERE NUMERO "
        "= 31");
    modelo_documento_fiscal = QStringLiteral("NFSe");
    // No certificate is looked at for a municipal file.
    relogio = [] { return QDateTime(QDate(2199, 1, 1), QTime(12, 0)); };
    mostra(31);
    EXPECT_EQ(gera(), (QStringList{kPergunta, kSucesso}));
    // The batch is the invoice's own number, 31, and the identification is an empty text, not
    // "<null>": a municipal file has no NF-e key to store.
    EXPECT_EQ(coluna(31, "STATUS, NUMERO_LOTE_NFE, IDENTIFICACAO_ARQUIVO_XML_NFE"),
              QStringLiteral("NFSE Gerada|31|"));
    const QString texto = coluna(31, "ARQUIVO_XML_NFE");
    // Checked first because two empty texts would pass the comparison that follows.
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_EQ(texto, xml_nfse);
    QFile f(arquivo_nfse(1, 31));
    EXPECT_TRUE(f.exists()) << f.fileName().toStdString();
}

TEST_F(GeracaoNotaTest, AFailedApplyIsReportedNotCalledASuccess) {
    grava_nota_teste(40, {{"TIPO_NOTA", "NF"}}, {{}}, {});
    mostra(40);
    // Another workstation holds the row when the status is written.
    QStringList m;
    {
        // The other change is to an unrelated column, but it holds the same row, which is enough
        // to make the write of the status fail. The braces end the hold before the row is read
        // below.
        OutraEstacao outra(
            "UPDATE MOV_NOTA_FISCAL_VENDA SET OBSERVACAO_EXTRA = 'OUTRA' WHERE NUMERO = 40");
        m = gera();
    }
    // At least the question, a message from the failed apply and the closing notice. The assertion
    // also protects first() and last(), which must not be called on an empty list.
    ASSERT_GE(m.size(), 3) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(m.first(), kPergunta);
    EXPECT_FALSE(m.contains(kSucesso)) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(m.last(), QStringLiteral("Atenção: O Arquivo XML foi gerado, porém a Nota Fiscal não "
                                       "foi gravada. Gere o Arquivo XML "
                                       "novamente. Verifique..."));
    // Status and identification are written together or not at all, so the invoice is still
    // pending and can be generated again, as the closing notice asks.
    EXPECT_EQ(coluna(40, "STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE"),
              QStringLiteral("NFE Pendente|<null>"));
}

}  // namespace acoes_geracao
}  // namespace zx::test
