// The non-fiscal receipt of a settled title on the simulated printer of each brand: what the
// printer is told, the "CN" document the till records, and its way to the server.
#include "pos/impressora_simulada_teste.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/sessao.h"
#include "common/log_erro.h"
#include "common/ubarra_progresso.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QFile>

#include <memory>

namespace zx::test {
namespace comprovante_nao_fiscal {

// Filter for the journal: the tests compare whole lists, so reads such as Bematech_FI_NumeroCupom
// must stay out. A receipt function missing from here would go unnoticed, even where a test
// expects no calls at all.
const QStringList kEcfCnfChamadas{
    QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD"),
    QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"),
    QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD"),
    QStringLiteral("Daruma_FIMFD_AbreRecebimentoNaoFiscal"),
    QStringLiteral("Daruma_FIMFD_RecebimentoNaoFiscal"),
    QStringLiteral("Daruma_FIMFD_IniciaFechamentoNaoFiscal"),
    QStringLiteral("Daruma_FI_EfetuaFormaPagamento"),
    QStringLiteral("Daruma_FIMFD_TerminaFechamentoNaoFiscal"),
    QStringLiteral("EPSON_NaoFiscal_Abrir_Comprovante"),
    QStringLiteral("EPSON_NaoFiscal_Vender_Item"),
    QStringLiteral("EPSON_NaoFiscal_Pagamento"),
    QStringLiteral("EPSON_NaoFiscal_Fechar_Comprovante")};

constexpr int kEcfCnfDinheiro = 1;
// Must equal the FORMA_PAGAMENTO_CHEQUE_CLIENTE that SetUp writes, or the form would not be taken
// for a customer cheque. The till's payment row holds another code for it, 3.
constexpr int kEcfCnfChequeCliente = 2;
const QString kEcfCnfPergunta =
    QStringLiteral("Confirmação: A impressora não responde!\rDeseja imprimir novamente?");

// Fixture that ties three places together: the simulated printer, the till database and the server
// database. Much of what the receipt code reads and reports is in globals, which SetUp prepares
// and the tests check after each emission.
class ComprovanteNaoFiscalTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        pausa_final_barra_progresso = 0;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executa("UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2 WHERE CADASTRO = 1");
        // Comes after the UPDATE so that the session data is loaded with the cheque form already
        // in place.
        carrega_dados_sessao();
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (12, 'MARIA DAS DORES')");
        // The receipt takes its customer from this global; it is the 12 at the end of the expected
        // MOV_CUPOM_FISCAL row.
        cliente_selecionado = 12;
        // Off-line until a test moves the till's data: the receipt stays in the till database.
        QFile(marcador()).open(QIODevice::WriteOnly);
    }
    // The globals outlive the test object, so they are put back by hand, and the marker file is
    // removed so that a later test does not start off-line. The base class is torn down last, as
    // it was set up first.
    void TearDown() override {
        impressora_.reset();
        QFile::remove(marcador());
        usa_impressora_fiscal.clear();
        cliente_selecionado = 0;
        ecf::registro_comprovante_nao_fiscal = false;
        tipo_documento_cupom.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // Only the presence of this file matters to the tests: SetUp creates it empty, and removing it
    // puts the till back in touch with the server.
    QString marcador() {
        return diretorio_servidor + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line");
    }

    // Replaces the current printer with a new one in its own numbered folder (cnf_1, cnf_2, ...),
    // so counters and journal do not carry over between cases. The reference returned is valid
    // only until the next call.
    ImpressoraSimuladaTeste& impressora(const char* marca, const char* modelo) {
        static int n = 0;
        // Destroys the old printer before the new one is built; the assignment alone would build
        // the new one first and have both alive for a moment.
        impressora_.reset();
        impressora_ = std::make_unique<ImpressoraSimuladaTeste>(
            QString::fromStdString(tempDir()) + QStringLiteral("/cnf_") + QString::number(++n),
            QString::fromLatin1(marca), QString::fromLatin1(modelo));
        return *impressora_;
    }

    // The settlement's receipt as a window asks for it: opened (again while the user asks to),
    // then emitted under totaliser "01".
    void emite(int forma, double titulo, double pago, double juros, double desconto) {
        // The opening runs at least once and again for as long as the user's answer, left in
        // confirmado, is yes.
        do {
            ecf::abre_comprovante_nao_fiscal(QStringLiteral("123.456.789-09"),
                                             QStringLiteral("MARIA DAS DORES"),
                                             QStringLiteral("RUA DAS FLORES, 10"));
        } while (confirmado);
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the
        // emission from running on a receipt that did not open.
        ASSERT_FALSE(erro_impressora_fiscal);
        ecf::emite_comprovante_nao_fiscal_baixa_titulo(QStringLiteral("01"), forma, titulo, pago,
                                                       juros, desconto);
    }

    // Takes the connection so that the caller picks the database. The order of the columns is the
    // order of the fields in the expected "|" text, so changing one means changing the other.
    QStringList cupons(db::Connection& banco) {
        return linhas_consulta(
            banco,
            QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, STATUS, VENDEDOR, "
                           "NOME_VENDEDOR, OBSERVACAO, CONTADOR_OPERACAO_NAO_FISCAL, CLIENTE "
                           "FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"));
    }
    // One row per payment, such as "3|105|105|1|1" for 105.00 by customer cheque.
    QStringList pagamentos(db::Connection& banco) {
        return linhas_consulta(
            banco, QStringLiteral("SELECT CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, "
                                  "SUPRIMENTO_CAIXA, SANGRIA_CAIXA "
                                  "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY NUMERO"));
    }
    // The printer's total of the day's receipts: what was registered, plus increases, less
    // discounts.
    double totalImpressora() {
        // With 100 registered, 10 of increase and 5 of discount the result is 105. A missing key
        // counts as 0, so a day without adjustments needs no special case.
        const QJsonObject dia = impressora_->sim.estado().value(QStringLiteral("dia")).toObject();
        double total = dia.value(QStringLiteral("acrescimos")).toDouble() -
                       dia.value(QStringLiteral("descontos")).toDouble();
        // Adds up every totaliser, so the result does not depend on whether the brand registers
        // under 01 or, as Epson does, under 3.
        for (const QJsonValue v : dia.value(QStringLiteral("nao_fiscais")).toObject()) {
            total += v.toDouble();
        }
        return total;
    }
    // Reads a counter from the simulator's present state, so it must be called after the emission
    // to match the recorded row. An unknown name gives 0.
    int contador(const char* nome) {
        return impressora_->sim.estado().value(QString::fromLatin1(nome)).toInt();
    }

    std::unique_ptr<ImpressoraSimuladaTeste> impressora_;
};

// One settlement and what it must leave behind. The amounts are in currency units; the call texts
// show each library's own format, so 105 may appear as "105,00" or "10500".
struct CasoRecibo {
    const char* marca;
    const char* modelo;
    int forma;
    double titulo, pago, juros, desconto;
    QStringList chamadas;
    const char* pagamento;  // the payment row of the till
};

// The settlement of 100.00 with 10.00 interest and 5.00 discount paid 105.00, on each brand, in
// cash and by customer cheque; and one with neither interest nor discount.
TEST_F(ComprovanteNaoFiscalTest,
       EachBrandPrintsTheTitleAmountTheAdjustmentsAndThePaymentAndTheTillRecordsIt) {
    // Left without its closing parenthesis because the brands end the call differently: Bematech
    // and Daruma close it there, Epson has further arguments.
    const QString abre = QStringLiteral("(123.456.789-09|MARIA DAS DORES|RUA DAS FLORES, 10");
    // The same adjustments reach each brand in another shape. Bematech gets interest and discount
    // apart, 1000 and 500, with the title as "100,00". Daruma gets one net increase, 10 - 5 =
    // "5,00". Epson gets them inside the item, 100 + 10 - 5 = 10500. All three must still end with
    // the same total on the printer and in the till.
    const CasoRecibo casos[] = {
        {"BEMATECH",
         "MP-4200 TH FI",
         kEcfCnfDinheiro,
         100,
         105,
         10,
         5,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD") + abre + QLatin1Char(')'),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(X|$|1000|500)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(Dinheiro|10500|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "1|105|105|1|1"},
        {"BEMATECH",
         "MP-4200 TH FI",
         kEcfCnfChequeCliente,
         100,
         105,
         10,
         5,
         {QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD") + abre + QLatin1Char(')'),
          QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(01|100,00)"),
          QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(X|$|1000|500)"),
          QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD(CHEQUE|10500|1|)"),
          QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD()")},
         "3|105|105|1|1"},
        {"DARUMA",
         "FS 600",
         kEcfCnfDinheiro,
         100,
         105,
         10,
         5,
         {QStringLiteral("Daruma_FIMFD_AbreRecebimentoNaoFiscal") + abre + QLatin1Char(')'),
          QStringLiteral("Daruma_FIMFD_RecebimentoNaoFiscal(01|A|$|0,00|100,00)"),
          QStringLiteral("Daruma_FIMFD_IniciaFechamentoNaoFiscal(A|$|5,00)"),
          QStringLiteral("Daruma_FI_EfetuaFormaPagamento(DINHEIRO|105,00)"),
          QStringLiteral("Daruma_FIMFD_TerminaFechamentoNaoFiscal( )")},
         "1|105|105|1|1"},
        // Neither interest nor discount: the closing's "0.00" as written.
        {"DARUMA",
         "FS 600",
         kEcfCnfDinheiro,
         100,
         100,
         0,
         0,
         {QStringLiteral("Daruma_FIMFD_AbreRecebimentoNaoFiscal") + abre + QLatin1Char(')'),
          QStringLiteral("Daruma_FIMFD_RecebimentoNaoFiscal(01|A|$|0,00|100,00)"),
          QStringLiteral("Daruma_FIMFD_IniciaFechamentoNaoFiscal(A|$|0.00)"),
          QStringLiteral("Daruma_FI_EfetuaFormaPagamento(DINHEIRO|100,00)"),
          QStringLiteral("Daruma_FIMFD_TerminaFechamentoNaoFiscal( )")},
         "1|100|100|1|1"},
        // Epson: always its totaliser 3; with no closing adjustment it is given the net amount.
        {"EPSON",
         "TM-T88V",
         kEcfCnfDinheiro,
         100,
         105,
         10,
         5,
         {QStringLiteral("EPSON_NaoFiscal_Abrir_Comprovante") + abre + QStringLiteral("||2)"),
          QStringLiteral("EPSON_NaoFiscal_Vender_Item(3|10500|2)"),
          QStringLiteral("EPSON_NaoFiscal_Pagamento(1|10500|2||)"),
          QStringLiteral("EPSON_NaoFiscal_Fechar_Comprovante(1)")},
         "1|105|105|1|1"},
    };
    for (const CasoRecibo& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " forma " + std::to_string(c.forma) + " juros " +
                     std::to_string(c.juros));
        ImpressoraSimuladaTeste& p = impressora(c.marca, c.modelo);
        // The result is dropped on purpose: messages from before this point must not count in the
        // check after the emission.
        mensagens();
        emite(c.forma, c.titulo, c.pago, c.juros, c.desconto);
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(p.chamadas(kEcfCnfChamadas), c.chamadas);
        // The global holds the name in capitals for every brand, even though the Bematech call is
        // given "Dinheiro".
        EXPECT_EQ(forma_pagamento_ecf, c.forma == kEcfCnfDinheiro ? QStringLiteral("DINHEIRO")
                                                                  : QStringLiteral("CHEQUE"));
        // The receipt is the printer's last document; nothing left open on it.
        EXPECT_TRUE(p.sim.estado().value(QStringLiteral("documento")).isNull());
        // Read from the printer after the receipt, so the recorded number is compared with the
        // printer's own counter and not with a fixed value. The gnf counter below is used in the
        // same way.
        const QString coo = QString::number(contador("coo"));
        EXPECT_EQ(cupons(dm_frente_caixa->Firebird),
                  QStringList{
                      QStringLiteral("CN|") + coo +
                      QStringLiteral("|Faturado|1|VENDA A CONSUMIDOR|REF. PAGAMENTO DOS TITULOS|") +
                      QString::number(contador("gnf")) + QStringLiteral("|12")});
        EXPECT_EQ(pagamentos(dm_frente_caixa->Firebird),
                  QStringList{QString::fromLatin1(c.pagamento)});
        // Equal to the amount paid in each case: 100 + 10 - 5 = 105, or 100 with no adjustments.
        // An adjustment lost or applied twice would show here even if the till's row were right.
        EXPECT_DOUBLE_EQ(totalImpressora(), c.titulo + c.juros - c.desconto);
        // The emission leaves the key of the stored receipt in this global. Till, year and number
        // together must point to the row just written, the only one in the table.
        const ComprovanteGravado g = ultimo_comprovante_nao_fiscal;
        EXPECT_EQ(g.caixa, QStringLiteral("007"));
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT CAIXA, ANO, NUMERO FROM MOV_CUPOM_FISCAL")),
                  QStringList{g.caixa + QLatin1Char('|') + QString::number(g.ano) +
                              QLatin1Char('|') + QString::number(g.numero)});
        // The queries above have no filter and expect exactly one row, so both tables are emptied
        // before the next case.
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

// Once the server answers, the next receipt takes the till's receipts there and leaves none.
TEST_F(ComprovanteNaoFiscalTest, TheReceiptGoesToTheServerWithTheTillsDataWhenTheServerAnswers) {
    impressora("BEMATECH", "MP-4200 TH FI");
    // SetUp left the marker file in place, so this receipt stays in the till; the count below
    // confirms it before the server comes back.
    emite(kEcfCnfDinheiro, 100, 105, 10, 5);
    ASSERT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("1")});
    // From here the till is on-line. Nothing is moved yet: it is the next emission that carries
    // both receipts over.
    QFile::remove(marcador());
    mensagens();
    // Uses another form and amount so that the two receipts can be told apart on the server:
    // 1|105|105 is the first, 3|50|50 this one.
    emite(kEcfCnfChequeCliente, 50, 50, 0, 0);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")),
              QStringList{QStringLiteral("0")});
    // Joins on the full key of company, till, year and number, so a payment that arrived under
    // another key than its receipt would drop out and fail the comparison.
    const QStringList servidor =
        linhas(QStringLiteral("SELECT C.TIPO_DOCUMENTO, C.OBSERVACAO, P.CONDICAO_PAGAMENTO, "
                              "P.VALOR, P.VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL C "
                              "JOIN MOV_CUPOM_FISCAL_CONDICAO_PAGTO P ON P.EMPRESA = C.EMPRESA AND "
                              "P.CAIXA = C.CAIXA AND P.ANO = C.ANO "
                              "AND P.NUMERO = C.NUMERO ORDER BY C.NUMERO"));
    EXPECT_EQ(servidor, (QStringList{QStringLiteral("CN|REF. PAGAMENTO DOS TITULOS|1|105|105"),
                                     QStringLiteral("CN|REF. PAGAMENTO DOS TITULOS|3|50|50")}));
}

TEST_F(ComprovanteNaoFiscalTest, APrinterWithoutReceiptsRefusesItAndIsToldNothing) {
    for (const auto& [marca, modelo] :
         {std::pair{"BEMATECH", "MP-40 FI"}, std::pair{"DARUMA", "FS 345"}}) {
        SCOPED_TRACE(modelo);
        ImpressoraSimuladaTeste& p = impressora(marca, modelo);
        mensagens();
        // The refusal comes as an exception and not through erro_impressora_fiscal, so the retry
        // loop used elsewhere is not needed here.
        EXPECT_THROW(ecf::abre_comprovante_nao_fiscal(QStringLiteral("1"), QStringLiteral("MARIA"),
                                                      QStringLiteral("RUA")),
                     Abort);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Função não Suportada pelo Modelo de ECF Utilizado. Verifique...")});
        // Covers only the receipt functions in the list; a call to any other function, such as a
        // status read, would not fail the test.
        EXPECT_EQ(p.chamadas(kEcfCnfChamadas), QStringList{});
    }
}

// Interest above the title amount: the printer's total is still the net amount the till
// records, title − discount + interest.
TEST_F(ComprovanteNaoFiscalTest, InterestAboveTheTitleLeavesThePrintersTotalEqualToTheRecord) {
    for (const auto& [marca, modelo] :
         {std::pair{"BEMATECH", "MP-4200 TH FI"}, std::pair{"DARUMA", "FS 600"},
          std::pair{"EPSON", "TM-T88V"}}) {
        SCOPED_TRACE(marca);
        impressora(marca, modelo);
        // The net is 5 - 2 + 10 = 13. The adjustments alone come to 8, more than the title of 5, a
        // proportion the cases above do not reach.
        emite(kEcfCnfDinheiro, 5, 13, 10, 2);
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(pagamentos(dm_frente_caixa->Firebird),
                  QStringList{QStringLiteral("1|13|13|1|1")});
        // Checked against the printer's own total because the till's row could read 13 even if the
        // printer had refused or cut the interest.
        EXPECT_DOUBLE_EQ(totalImpressora(), 13);
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

// A COO that reads 0 is read again after the closing; when it is still unknown the receipt is
// recorded under 0 and the log says so.
TEST_F(ComprovanteNaoFiscalTest, AReceiptWhoseNumberReadsZeroIsStillRecorded) {
    struct Caso {
        // How many reads of the number answer zero. With 1, the second read gives the real number;
        // with 2, both fail and the receipt is stored as "CN|0".
        int leituras_zero;
        bool conhecido;
    } const casos[] = {{1, true}, {2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leituras_zero);
        // The log is searched as a whole, so an entry left from before would be taken for one of
        // this case.
        QFile::remove(caminho_log_erro());
        ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-4200 TH FI");
        // Opened here and not through emite(), because the false answers have to be set between
        // the opening and the emission.
        do {
            ecf::abre_comprovante_nao_fiscal(QStringLiteral("1"), QStringLiteral("MARIA"),
                                             QStringLiteral("RUA"));
        } while (confirmado);
        p.sim.falha(
            QJsonObject{{QStringLiteral("funcao"), QStringLiteral("Bematech_FI_NumeroCupom")},
                        {QStringLiteral("vezes"), c.leituras_zero},
                        {QStringLiteral("resposta"), QStringLiteral("000000")}});
        ecf::emite_comprovante_nao_fiscal_baixa_titulo(QStringLiteral("01"), kEcfCnfDinheiro, 100,
                                                       100, 0, 0);
        // Two reads in both cases: the first one and the repeat after the closing. A second zero
        // does not lead to a third read.
        EXPECT_EQ(p.sim.chamadas(QStringLiteral("Bematech_FI_NumeroCupom")).size(), 2);
        const QString coo = c.conhecido ? QString::number(contador("coo")) : QStringLiteral("0");
        EXPECT_EQ(linhasCaixa(QStringLiteral(
                      "SELECT TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("CN|") + coo});
        EXPECT_EQ(pagamentos(dm_frente_caixa->Firebird),
                  QStringList{QStringLiteral("1|100|100|1|1")});
        QFile log(caminho_log_erro());
        // With nothing logged the file may not exist; the text is then empty and the search below
        // finds nothing. The bytes are Windows-1252 and must be decoded first, or the accented
        // "Função" would not match.
        const QString texto = log.open(QIODevice::ReadOnly)
                                  ? db::fromWin1252(log.readAll().toStdString())
                                  : QString();
        // The entry is expected only when the number stayed unknown; a zero put right by the
        // second read leaves no trace in the log.
        EXPECT_EQ(texto.contains(
                      QStringLiteral("Função ECF.: emite_comprovante_nao_fiscal_baixa_titulo")),
                  !c.conhecido)
            << texto.toStdString();
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
    }
}

// A step the printer does not answer asks whether to try again: "Não" stops and records
// nothing; "Sim" repeats the step and the receipt ends and is recorded once.
TEST_F(ComprovanteNaoFiscalTest, AStepLeftFailedRecordsNothingAndARetriedOneRecordsOnce) {
    // A counter read followed by the four calls that make up the emission. The opening is not
    // among them: it is over before the failure is set.
    const char* const passos[] = {
        "Bematech_FI_NumeroOperacoesNaoFiscais", "Bematech_FI_EfetuaRecebimentoNaoFiscalMFD",
        "Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD",
        "Bematech_FI_EfetuaFormaPagamentoMFD", "Bematech_FI_FechaRecebimentoNaoFiscalMFD"};
    for (const char* passo : passos) {
        for (const bool repete : {false, true}) {
            SCOPED_TRACE(std::string(passo) + (repete ? " Sim" : " Não"));
            ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-4200 TH FI");
            do {
                ecf::abre_comprovante_nao_fiscal(QStringLiteral("1"), QStringLiteral("MARIA"),
                                                 QStringLiteral("RUA"));
            } while (confirmado);
            // Only the first call fails, so a repeated step succeeds and the receipt can run to
            // its end.
            p.sim.falha(QJsonObject{{QStringLiteral("funcao"), QString::fromLatin1(passo)},
                                    {QStringLiteral("vezes"), 1},
                                    {QStringLiteral("retorno"), 0}});
            mensagens();
            // The order matters: the first answer goes to the message box and the second to the
            // question, so repete decides whether the step is tried again.
            messages().answers = {false, repete};  // the printer's own box, then the question
            ecf::emite_comprovante_nao_fiscal_baixa_titulo(QStringLiteral("01"), kEcfCnfDinheiro,
                                                           100, 100, 0, 0);
            // Kept in a variable because it is needed both for the check and for the failure text.
            // It looks for the question among the messages instead of comparing the whole list, so
            // the printer's own message is not fixed here.
            const QStringList vistas = mensagens();
            EXPECT_TRUE(vistas.contains(kEcfCnfPergunta)) << vistas.join('\n').toStdString();
            EXPECT_EQ(erro_impressora_fiscal, !repete);
            // With "Sim" the step appears twice, the failed call and its repeat; with "Não" just
            // once, so nothing is retried without being asked.
            EXPECT_EQ(p.sim.chamadas(QString::fromLatin1(passo)).size(), repete ? 2 : 1);
            // Receipt and payment must be stored together or not at all, so both tables are
            // counted. A retry that recorded twice would give 2 here.
            EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                      QStringList{repete ? QStringLiteral("1") : QStringLiteral("0")});
            EXPECT_EQ(
                linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO")),
                QStringList{repete ? QStringLiteral("1") : QStringLiteral("0")});
            // The passes alternate "Não" and "Sim", so from the second step on an abandoned
            // receipt follows a recorded one. Its number must then be back at 0 and not still name
            // the earlier receipt.
            EXPECT_EQ(ultimo_comprovante_nao_fiscal.numero > 0, repete);
            // The progress window must be gone on both ways out, including the one where the
            // emission stops halfway.
            EXPECT_EQ(frmbarra_progresso, nullptr);
            executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
            executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        }
    }
}

}  // namespace comprovante_nao_fiscal
}  // namespace zx::test
