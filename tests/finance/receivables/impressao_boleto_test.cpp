// The boletos of a receivable document issued through their window, run unshown as the print
// options run it: the numbers each bank's boleto carries, the document numbers taken per account
// (two workstations included), the dates and amounts, the payer, the files in the temporary
// folder read by pdftotext and zbarimg, and the e-mail of each boleto caught by an SMTP server
// on loopback.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "finance/boletos/gbCobranca.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "registrations/registro_cadastros.h"
#include "support/espera_alheia.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>


namespace zx {
namespace {

using test::TituloTeste;

// A title of customer 12's invoice 1 unless said otherwise.
TituloTeste tit(int parcela, double valor = 100, QDate vencimento = {}, int numero = 1, int cliente = 12,
                const QString& documento = QStringLiteral("NF")) {
    // An omitted due date stays a null QDate; the tests that check dates or the barcode pass one
    // explicitly.
    TituloTeste t;
    t.parcela = parcela;
    t.valor = valor;
    t.vencimento = vencimento;
    t.numero = numero;
    t.cliente = cliente;
    // One argument fills both fields, so a "CM" title carries "CM" twice, matching the two "CM"
    // entries in the keys BoletoEmailTest hands over.
    t.documento = t.caixa = documento;
    return t;
}

// criaTela finds the window by this name, so it must stay equal to the name the window is
// registered under.
const QString kTela = QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario");

// What a filled boleto carried when it was output.
struct BoletoVisto {
    // These are value copies taken inside the output callback, so a test can compare them after
    // the run has ended and the window is gone.
    QString banco, nosso_numero, convenio, carteira, carteira_codigo, numero_documento, sacado, sacado_documento;
    TTipoInscricao tipo_sacado = tiOutro;
    QDate protesto, desconto, abatimento, mora;
    // The amounts start at -1 because the tests expect zero or more; an amount the callback failed
    // to copy then cannot pass for a legitimate 0.
    TMoeda multa = -1, valor_desconto = -1, valor_abatimento = -1, valor_mora = -1, valor = -1;
};

// Runs an external tool to its end and returns its standard output as UTF-8. A failure is recorded
// without stopping the test: the caller gets an empty string and goes on, so it must check what it
// received.
QString executa_programa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // The exit code is read only after the wait has succeeded; short-circuiting keeps a process
    // that never finished from being judged by it.
    if (!test::aguardaFim(p) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Base of these tests: SetUp fills the globals the window reads and hooks the callback,
// contaBoleto shapes account 2, imprime runs the window, and then vistos_, boletosGravados and
// arquivos show what was output, stored and written. Account and titles must be in place before
// imprime.
class ImpressaoBoletoTest : public test::ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so it has to
        // be tested here before anything touches the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(pasta_.isValid());
        // Just a path at this point: the folder is not created here, and a test that needs files
        // in it beforehand makes it itself.
        diretorio_temp = pasta_.filePath(QStringLiteral("Temp"));
        contador_linhas_impressao = 4;
        // The window gets its input from globals, since criaTela takes just a name. With an
        // account preselected nothing has to be typed; the test of the typed account sets this
        // back to 0.
        conta_selecionada = kBanco;
        cobranca_13_salario = false;
        titulos_boleto_contrato.clear();
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 1;
        serie_documento = QStringLiteral("1");
        // Both the customers below and the account in contaBoleto refer to city 9101, so it is
        // inserted first.
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
        // Customers 12 and 13 get a complete address because a bad postcode stops a run. Their
        // e-mails are cleared so that a test wanting mail has to give one.
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '45', BAIRRO = 'CENTRO', "
                "CEP = '87.010-000', CIDADE = 9101, CNPJ_CPF = '12.345.678/0001-95', IE_RG = '9012345678', "
                "EMAIL = NULL, CLI_EMAIL_DEPTO_FINANCEIRO = NULL WHERE CADASTRO IN (12, 13)");
        // The lambda captures this fixture and the hook is global, so TearDown must clear it
        // before the fixture is destroyed.
        boleto_preenchido = [this](const TgbTitulo& t) {
            BoletoVisto v;
            v.banco = t.Cedente.ContaBancaria.Banco.Codigo();
            v.nosso_numero = t.NossoNumero;
            v.convenio = t.Convenio;
            v.carteira = t.Carteira;
            v.carteira_codigo = t.CarteiraCodigo;
            v.numero_documento = t.NumeroDocumento;
            v.sacado = t.Sacado.Nome;
            v.sacado_documento = t.Sacado.NumeroCPFCGC;
            v.tipo_sacado = t.Sacado.TipoInscricao;
            v.protesto = data_de(t.DataProtesto);
            v.desconto = data_de(t.DataDesconto);
            v.abatimento = data_de(t.DataAbatimento);
            v.mora = data_de(t.DataMoraJuros);
            v.multa = t.ValorMulta;
            v.valor_desconto = t.ValorDesconto;
            v.valor_abatimento = t.ValorAbatimento;
            v.valor_mora = t.ValorMoraJuros;
            v.valor = t.ValorDocumento;
            // Appends in output order and does not clear, so a test that prints more than once
            // empties vistos_ before the run it wants to examine.
            vistos_.push_back(v);
        };
    }
    void TearDown() override {
        // The hook goes first, so nothing done during the rest of the teardown can call into this
        // fixture; the globals after it would otherwise carry over into the next test of the
        // process.
        boleto_preenchido = nullptr;
        titulos_boleto_contrato.clear();
        cobranca_13_salario = false;
        contador_linhas_impressao = 0;
        conta_selecionada = 0;
        ContasReceberTest::TearDown();
    }

    // Account 2 made a collection account of `banco`; the other columns as given ("COL = v, ...").
    void contaBoleto(int banco, const std::string& outras = {}) {
        // Columns outside this list keep whatever an earlier call wrote, so a loop that varies
        // another column resets it itself, as the test of dates and amounts does with the day
        // counts. The first number of 12 is why most expectations end in 12.
        executa("UPDATE CAD_CONTA SET BANCO = " + std::to_string(banco) +
                ", GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA MODELO', CNPJ_CPF_BOLETO = '11.222.333/0001-81', "
                "TIPO_PESSOA_BOLETO = 'Jurídica', AGENCIA = '1234', DIGITO_AGENCIA = 3, NUMERO_CONTA = '99887', "
                "DIGITO_NUMERO_CONTA = 0, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17, "
                "ENDERECO_BOLETO = 'AV BRASIL 100', CIDADE_BOLETO = 9101, TIPO_DOCUMENTO_BOLETO = 'DUPLICATA MERCANTIL', "
                "INSTRUCOES_BOLETO = 'NAO RECEBER APOS 30 DIAS', NUMERO_INICIAL_BOLETO = 12 WHERE EMPRESA = 1 AND CADASTRO = 2");
        // A second UPDATE lets a case override a column already set above, such as
        // NUMERO_CONVENIO_BOLETO; one SET list may not name the same column twice.
        if (!outras.empty()) {
            executa("UPDATE CAD_CONTA SET " + outras + " WHERE EMPRESA = 1 AND CADASTRO = 2");
        }
    }

    // The window created by name and its "Imprimir" run without showing it.
    void imprime() {
        // Every call builds a new window, so a second call is a true reprint that finds the
        // numbers in the database and not in the state of a window.
        auto j = criaTela(kTela);
        // A failed ASSERT leaves just this helper; the calling test continues with its own checks.
        ASSERT_NE(j, nullptr);
        auto* b = j->findChild<QPushButton*>(QStringLiteral("btnimprimir"));
        ASSERT_NE(b, nullptr);
        // click() runs the connected slot directly, so the whole run is over when it returns.
        b->click();
    }

    // A row reads "customer|instalment|account|own number|document number", as in
    // "12|1|2|21205000500|500"; a title without a boleto shows <null> in the last three. The ORDER
    // BY makes the lists comparable.
    QStringList boletosGravados() {
        return linhas("SELECT CLIENTE, PARCELA, CONTA_BOLETO_BANCARIO, NUMERO_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO "
                      "FROM MOV_CONTAS_RECEBER ORDER BY CLIENTE, PARCELA");
    }
    // A folder that does not exist also yields an empty list, so "no files" holds whether or not a
    // refused run created it.
    QStringList arquivos() {
        return QDir(diretorio_temp).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // Belongs to one test and is deleted with the fixture, so files cannot leak from one test into
    // another.
    QTemporaryDir pasta_;
    std::vector<BoletoVisto> vistos_;
};

// One bank set-up and the boleto expected from it. `conta` is SQL for contaBoleto's second UPDATE,
// and an empty string keeps the base account.
struct CasoBanco {
    const char* nome;
    int banco;
    std::string conta;  // account columns
    bool cliente_cnpj;
    QString codigo_banco, nosso_numero, convenio, carteira, carteira_codigo;
    // Whether the payer's name is followed by the state registration. In the table it is not for
    // the SIGCB layout, nor for a customer with an individual's tax number.
    bool inscricao_no_nome;
};

// How running number 12 is composed: a 7-digit agreement gives "1234567" + "0000000012", 17
// digits; a 6-digit one gives "123456" + "00012", 11 digits. For bank 85 it is account and digit
// padded to eight, then nine digits: "00012345" + "000000012". Wallet 9 prints as "09", and wallet
// 1 with variation 19 as "01/019".
const CasoBanco kBancos[] = {
    {"BB, convênio de 7", 1, "NUMERO_CONVENIO_BOLETO = 1234567", true, "001", "12345670000000012", "1234567", "17", "", true},
    {"BB, convênio de 6", 1, "NUMERO_CONVENIO_BOLETO = 123456", true, "001", "12345600012", "123456", "17", "", true},
    {"Bradesco", 237, "NUMERO_CARTEIRA_BOLETO = 9", true, "237", "21205000012", "1234567", "09", "", true},
    {"Cooperativa 085", 85,
     "NUMERO_CONTA = '1234', DIGITO_NUMERO_CONTA = 5, NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, "
     "VARIACAO_BOLETO = '19', CODIGO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'",
     true, "085", "00012345000000012", "123456", "01/019", "1", true},
    {"Sicoob sob o código do BB", 756,
     "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, VARIACAO_BOLETO = '19', CODIGO_CARTEIRA_BOLETO = 1",
     true, "001", "12345600012", "123456", "01/019", "1", true},
    {"Caixa SIGCB", 104, "TIPO_LAYOUT = 'SIGCB', NUMERO_CONVENIO_BOLETO = 123456, DIGITO_NUMERO_CONVENIO_BOLETO = 7", true,
     "104", "12", "123456", "17", "", false},
    {"Caixa SICOB", 104, "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7", true,
     "104", "12", "12345", "17", "", true},
    {"BB, cliente pessoa física", 1, "", false, "001", "12345670000000012", "1234567", "17", "", false},
};

// Prints one title per bank set-up and checks the filled boleto, the stored row and the file, so a
// number that is printed differently from how it is stored fails.
TEST_F(ImpressaoBoletoTest, EachBankNumbersItsBoletoAndTheNumbersAreStoredOnTheTitle) {
    for (const CasoBanco& c : kBancos) {
        SCOPED_TRACE(c.nome);
        // Numbering continues from the numbers stored on titles, so the table is emptied to make
        // each case start again at 12.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa(c.cliente_cnpj ? "UPDATE CAD_PESSOA SET CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 12"
                               : "UPDATE CAD_PESSOA SET CNPJ_CPF = '123.456.789-09' WHERE CADASTRO = 12");
        contaBoleto(c.banco, c.conta);
        titulo(tit(1, 123.45, QDate(2024, 7, 10)));
        vistos_.clear();
        imprime();
        EXPECT_EQ(test::mensagens().join(" / ").toStdString(), "");
        ASSERT_EQ(vistos_.size(), 1u);
        const BoletoVisto& v = vistos_[0];
        EXPECT_EQ(v.banco, c.codigo_banco);
        EXPECT_EQ(v.nosso_numero, c.nosso_numero);
        EXPECT_EQ(v.convenio, c.convenio);
        EXPECT_EQ(v.carteira, c.carteira);
        EXPECT_EQ(v.carteira_codigo, c.carteira_codigo);
        EXPECT_EQ(v.numero_documento, "12");
        // Ten spaces separate the name from the registration, and the comparison is exact.
        EXPECT_EQ(v.sacado, c.inscricao_no_nome ? QStringLiteral("MARIA DAS DORES          INSC. ESTADUAL.: 9012345678")
                                                : QStringLiteral("MARIA DAS DORES"));
        EXPECT_EQ(v.tipo_sacado, c.cliente_cnpj ? tiPessoaJuridica : tiPessoaFisica);
        EXPECT_EQ(boletosGravados(), QStringList({"12|1|2|" + c.nosso_numero + "|12"}));
        // The file number counts boletos within the run, not document numbers: document 12 is
        // still Boleto_01.
        EXPECT_EQ(arquivos(), QStringList({"Boleto_01.pdf"}));
    }
}

// Where each composition of the own number runs out of digits: the last number that fits is
// printed, the next is refused with what the account needs, and nothing of it is printed or
// stored. A padded number that lost its leading digits would give two titles one barcode.
struct CasoLimite {
    // The limit follows from the digits left over. An 11-digit own number with a 6-digit agreement
    // leaves five, so 99999 is the last; with a 4-digit agreement seven remain, up to 9999999.
    const char* nome;
    int banco;
    std::string conta;
    int ultimo;              // the last running number that fits
    QString nosso_numero;    // of that one
    const char* mensagem;    // of the next
};

// %1 is the refused running number, %2 the digits available and %3 the bank code in three digits;
// the advice that follows is one of the two texts below.
const char* const kLimiteCampo = "Atenção: O Boleto Nº %1 da Conta 2 - BANCO não cabe nos %2 dígitos do Nosso Número do "
                                 "Banco %3.\r\rO Boleto não pode ser Emitido. ";
// Advice for agreements shorter than 7 digits at banks 1 and 756, where a longer agreement changes
// the composition and leaves more room.
const char* const kNovoConvenio =
    "Peça ao Banco um Convênio de 7 Dígitos e Informe-o na Conta, ou Cadastre uma Conta com uma Nova Faixa de Nosso "
    "Número. Verifique...";
// Advice where a longer agreement is not the way out, including bank 756 when it already has a
// 7-digit one.
const char* const kNovaFaixa = "Peça ao Banco uma Nova Faixa de Nosso Número e Cadastre-a em uma Nova Conta. Verifique...";

// With a 7-digit agreement bank 756 puts the agreement's branch in between: "1234567" + "4321" +
// "999999". Account 99887 with digit 0 at bank 85 gives "00998870" + "999999999".
const CasoLimite kLimites[] = {
    {"BB, convênio de 6", 1, "NUMERO_CONVENIO_BOLETO = 123456", 99999, "12345699999", kNovoConvenio},
    {"BB, convênio de 4", 1, "NUMERO_CONVENIO_BOLETO = 1234", 9999999, "12349999999", kNovoConvenio},
    {"Sicoob, convênio de 6", 756,
     "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, VARIACAO_BOLETO = '19', CODIGO_CARTEIRA_BOLETO = 1",
     99999, "12345699999", kNovoConvenio},
    {"Sicoob, convênio de 7", 756,
     "NUMERO_CONVENIO_BOLETO = 1234567, AGENCIA_CONVENIO_BOLETO = 4321, NUMERO_CARTEIRA_BOLETO = 17, "
     "VARIACAO_BOLETO = '19', CODIGO_CARTEIRA_BOLETO = 1",
     999999, "12345674321999999", kNovaFaixa},
    {"Bradesco", 237, "NUMERO_CARTEIRA_BOLETO = 9", 999999, "21205999999", kNovaFaixa},
    // Caixa SICOB: "82" and 8 digits in wallet 11, "9" and 9 in wallet 12; SIGCB keeps 15.
    {"Caixa SICOB carteira 11", 104,
     "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7, NUMERO_CARTEIRA_BOLETO = 11",
     99999999, "99999999", kNovaFaixa},
    {"Caixa SICOB carteira 12", 104,
     "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7, NUMERO_CARTEIRA_BOLETO = 12",
     999999999, "999999999", kNovaFaixa},
    // Caixa SICOB: "82" and 8 digits in wallet 11, "9" and 9 in wallet 12; SIGCB keeps 15.
    {"Caixa SICOB carteira 11", 104,
     "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7, NUMERO_CARTEIRA_BOLETO = 11",
     99999999, "99999999", kNovaFaixa},
    {"Caixa SICOB carteira 12", 104,
     "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7, NUMERO_CARTEIRA_BOLETO = 12",
     999999999, "999999999", kNovaFaixa},
    {"Cooperativa 085", 85, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'",
     999999999, "00998870999999999", kNovaFaixa},
};

// Three titles are printed with the account starting at the last number that fits: the first
// succeeds, the second is refused, and the third shows that the run stops there instead of moving
// on.
TEST_F(ImpressaoBoletoTest, ARunningNumberThatNoLongerFitsItsBankIsRefusedAndNothingOfItStored) {
    for (const CasoLimite& c : kLimites) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        // Removes the previous case's Boleto_01.pdf, so the file found below must come from this
        // run.
        QDir(diretorio_temp).removeRecursively();
        // The limit becomes the account's first number; with no numbered title left in the table,
        // title 1 takes exactly that and title 2 asks for one more.
        contaBoleto(c.banco, c.conta + ", NUMERO_INICIAL_BOLETO = " + std::to_string(c.ultimo));
        titulo(tit(1));
        titulo(tit(2));
        titulo(tit(3));
        vistos_.clear();
        imprime();
        // The limits are written entirely in nines, so their length is the number of digits
        // available: 99999 gives 5.
        const int digitos = static_cast<int>(QString::number(c.ultimo).size());
        // Comparing the whole list also proves that title 3 raised no second message. The bank is
        // padded to three digits, so 1 appears as 001 and 85 as 085.
        EXPECT_EQ(test::mensagens(),
                  QStringList{QString::fromUtf8(kLimiteCampo)
                                  .arg(c.ultimo + 1)
                                  .arg(digitos)
                                  .arg(c.banco, 3, 10, QLatin1Char('0')) +
                              QString::fromUtf8(c.mensagem)});
        // The first boleto stays stored although the run was cut short, so the refusal of a later
        // title does not undo the earlier ones.
        EXPECT_EQ(boletosGravados(), (QStringList{"12|1|2|" + c.nosso_numero + "|" + QString::number(c.ultimo),
                                                 "12|2|<null>|<null>|<null>", "12|3|<null>|<null>|<null>"}));
        EXPECT_EQ(arquivos(), QStringList({"Boleto_01.pdf"}));
        ASSERT_EQ(vistos_.size(), 1u);
    }
    // An agreement longer than its place refuses the first boleto.
    executa("DELETE FROM MOV_CONTAS_RECEBER");
    QDir(diretorio_temp).removeRecursively();
    // Eight digits do not fit the six-digit place named in the message, so here the account itself
    // is at fault and even the first title stays without a number.
    contaBoleto(1, "NUMERO_CONVENIO_BOLETO = 12345678");
    titulo(tit(1));
    imprime();
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: O Nº Convênio 12345678 da Conta 2 - BANCO não cabe nos 6 dígitos do Nosso "
                                     "Número do Banco 001.\r\rO Boleto não pode ser Emitido. Corrija o Cadastro da Conta. "
                                     "Verifique...")});
    EXPECT_EQ(boletosGravados(), QStringList({"12|1|<null>|<null>|<null>"}));
    EXPECT_EQ(arquivos(), QStringList());
}

// Prints the same titles twice. The first run takes numbers 500 and 501, and the second has to
// show the same ones without touching the rows.
TEST_F(ImpressaoBoletoTest, NumbersStartAtTheAccountsFirstNumberAndAReprintKeepsThemAndClearsEveryOldFile) {
    contaBoleto(237, "NUMERO_INICIAL_BOLETO = 500");
    titulo(tit(1, 100, QDate(2024, 7, 10)));
    titulo(tit(2, 100, QDate(2024, 8, 10)));
    // An entry and a cash instalment get no boleto.
    titulo(tit(3));
    // Flag '2' marks the entry; its row keeps <null> and takes no number from the sequence.
    executa("UPDATE MOV_CONTAS_RECEBER SET ENTRADA = '2' WHERE PARCELA = 3");
    QDir().mkpath(diretorio_temp);
    // These numbers lie beyond the two files this run writes, one of them with three digits, so
    // overwriting alone would leave them behind to be taken for current boletos.
    for (const char* velho : {"Boleto_11.pdf", "Boleto_07.pdf", "Boleto_123.pdf"}) {
        QFile f(QDir(diretorio_temp).filePath(QString::fromLatin1(velho)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A PDF with another prefix shares the folder and must survive the clearing.
    QFile outro(QDir(diretorio_temp).filePath(QStringLiteral("Nota_01.pdf")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();

    imprime();
    // 500 is padded to six digits after the fixed start: "21205" + "000500".
    const QStringList primeira = {"12|1|2|21205000500|500", "12|2|2|21205000501|501", "12|3|<null>|<null>|<null>"};
    EXPECT_EQ(boletosGravados(), primeira);
    EXPECT_EQ(arquivos(), QStringList({"Boleto_01.pdf", "Boleto_02.pdf", "Nota_01.pdf"}));
    const QString auditoria = QStringLiteral(
        "SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_CONTAS_RECEBER' AND STATUS = 'Alteração'");
    // One audit row for each title that got a number. The count must still be 2 after the reprint,
    // which shows that no title was written again.
    EXPECT_EQ(linhasHistorico(auditoria), QStringList({"2"}));

    // The reprint takes the stored numbers and consumes none.
    vistos_.clear();
    imprime();
    EXPECT_EQ(boletosGravados(), primeira);
    ASSERT_EQ(vistos_.size(), 2u);
    EXPECT_EQ(vistos_[1].nosso_numero, "21205000501");
    EXPECT_EQ(linhasHistorico(auditoria), QStringList({"2"}));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Account columns, a title, and the dates and amounts expected from them; a null date or a zero
// amount means the boleto carries none.
struct CasoValores {
    const char* nome;
    std::string conta;
    double valor;
    QDate vencimento;
    QDate protesto, desconto, abatimento;
    // Amounts are integers in ten-thousandths: 24690 stands for 2.4690, and kUmReal is one whole
    // unit.
    TMoeda multa, valor_desconto, valor_abatimento;
};

// Days are calendar days: 25 February 2024 plus 5 is 1 March, and 5 March minus 5 is 29 February
// in 2024 but 28 in 2023. The fine keeps four decimals (2 % of 123.45 is 2.4690), while the
// abatement is rounded to cents (5 % of 99.99 is 4.9995, so 5.00).
const CasoValores kValores[] = {
    {"protesto 5 dias", "DIAS_PROTESTO_BOLETO = 5", 100, QDate(2024, 2, 25), QDate(2024, 3, 1), {}, {}, 0, 0, 0},
    {"desconto 5 dias, ano bissexto", "DIAS_DESCONTO_BOLETO = 5, PERCENTUAL_DESCONTO_BOLETO = 10", 100,
     QDate(2024, 3, 5), {}, QDate(2024, 2, 29), {}, 0, 10 * kUmReal, 0},
    {"desconto 5 dias, 2023", "DIAS_DESCONTO_BOLETO = 5, PERCENTUAL_DESCONTO_BOLETO = 10", 100, QDate(2023, 3, 5), {},
     QDate(2023, 2, 28), {}, 0, 10 * kUmReal, 0},
    {"multa de 2 % em quatro casas", "PERCENTUAL_MULTA_BOLETO = 2", 123.45, QDate(2024, 7, 10), {}, {}, {}, 24690, 0, 0},
    {"abatimento de 5 % em centavos", "DIAS_ABATIMENTO_BOLETO = 3, PERCENTUAL_ABATIMENTO_BOLETO = 5", 99.99,
     QDate(2024, 7, 10), {}, {}, QDate(2024, 7, 7), 0, 0, 5 * kUmReal},
};

TEST_F(ImpressaoBoletoTest, DatesAndAmountsFollowTheAccountsDaysAndRates) {
    for (const CasoValores& c : kValores) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        // contaBoleto does not reset these columns, so a previous case would show through. The
        // discount and abatement rates may stay, since with zero days they yield nothing; the fine
        // has no day count, so its rate is cleared.
        executa("UPDATE CAD_CONTA SET DIAS_PROTESTO_BOLETO = 0, DIAS_DESCONTO_BOLETO = 0, DIAS_ABATIMENTO_BOLETO = 0, "
                "PERCENTUAL_MULTA_BOLETO = 0");
        contaBoleto(237, c.conta);
        titulo(tit(1, c.valor, c.vencimento));
        vistos_.clear();
        imprime();
        ASSERT_EQ(vistos_.size(), 1u);
        const BoletoVisto& v = vistos_[0];
        EXPECT_EQ(v.protesto, c.protesto);
        EXPECT_EQ(v.desconto, c.desconto);
        EXPECT_EQ(v.abatimento, c.abatimento);
        EXPECT_EQ(v.multa, c.multa);
        EXPECT_EQ(v.valor_desconto, c.valor_desconto);
        EXPECT_EQ(v.valor_abatimento, c.valor_abatimento);
        // The face value stays whole: fine, discount and abatement travel in their own fields.
        EXPECT_EQ(v.valor, moeda(c.valor));
    }
}

TEST_F(ImpressaoBoletoTest, ABankOrLayoutTheSystemCannotIssueStopsTheRunWritingNothing) {
    // The explicit std::string gives both tuples the same type, which the braced list needs to be
    // iterated.
    for (const auto& [nome, banco, outras] : {std::tuple{"Itaú", 341, std::string()},
                                              std::tuple{"Caixa sem layout", 104, std::string("TIPO_LAYOUT = 'VIACRED'")}}) {
        SCOPED_TRACE(nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        contaBoleto(banco, outras);
        titulo(tit(1));
        titulo(tit(2));
        vistos_.clear();
        imprime();
        // A single message for two titles shows that the run ended at the first one instead of
        // repeating the refusal.
        EXPECT_EQ(test::mensagens(), QStringList({"Atenção: Tipo de Layout do Boleto não configurado. Verifique..."}));
        EXPECT_TRUE(vistos_.empty());
        EXPECT_EQ(boletosGravados(), QStringList({"12|1|<null>|<null>|<null>", "12|2|<null>|<null>|<null>"}));
        EXPECT_EQ(arquivos(), QStringList());
    }
}

// A customer whose address the bank would refuse gets no boleto: the run stops at once naming
// what is missing and where it is mended, nothing is numbered; mended, the same print gives it.
TEST_F(ImpressaoBoletoTest, ACustomerWithoutAPostcodeGetsNoBoletoAndIsToldWhereToMendIt) {
    contaBoleto(237, "NUMERO_CARTEIRA_BOLETO = 9");
    titulo(tit(1));
    // One postcode is missing, the other has five of the eight digits; both must be refused alike.
    // The quotes are part of the text because it is pasted into the SQL, where NULL must stand
    // bare.
    for (const char* cep : {"NULL", "'87.010'"}) {
        SCOPED_TRACE(cep);
        executa(std::string("UPDATE CAD_PESSOA SET CEP = ") + cep + " WHERE CADASTRO = 12");
        vistos_.clear();
        imprime();
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
        EXPECT_TRUE(m[0].contains(QStringLiteral("CEP Inválido")) && m[0].contains(QStringLiteral("\"1.1 - Pessoas\"")))
            << m[0].toStdString();
        EXPECT_TRUE(vistos_.empty());
        EXPECT_EQ(boletosGravados(), QStringList({"12|1|<null>|<null>|<null>"}));
        EXPECT_EQ(arquivos(), QStringList());
    }
    // The title was left without a number, so the same print now succeeds with nothing else to
    // repair. vistos_ is still empty from the last refusal, so its size counts this run alone.
    executa("UPDATE CAD_PESSOA SET CEP = '87.010-000' WHERE CADASTRO = 12");
    imprime();
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(vistos_.size(), 1u);
    EXPECT_EQ(arquivos(), QStringList({"Boleto_01.pdf"}));
}

// Checks the finished PDF from outside, by scanning the drawn barcode and extracting the text,
// then holds the two against each other digit by digit.
TEST_F(ImpressaoBoletoTest, ThePdfCarriesTheTypedLineAndTheBarcodeOfTheBoleto) {
    contaBoleto(1);
    titulo(tit(1, 123.45, QDate(2024, 7, 10)));
    imprime();
    const QString pdf = QDir(diretorio_temp).filePath(QStringLiteral("Boleto_01.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));

    // Has no extension because pdftoppm adds ".png" itself when -singlefile is given; zbarimg then
    // reads base + ".png".
    const QString base = pasta_.filePath(QStringLiteral("pagina"));
    executa_programa(QStringLiteral("pdftoppm"), {"-r", "300", "-png", "-singlefile", pdf, base});
    const QStringList codigos =
        executa_programa(QStringLiteral("zbarimg"), {"--raw", "-q", base + ".png"}).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one code must be found on the page; the positions checked below assume its 44
    // digits.
    ASSERT_EQ(codigos.size(), 1);
    const QString barras = codigos[0].trimmed();
    ASSERT_EQ(barras.size(), 44);
    // Bank, currency, the due-date factor of 10/07/2024, the value, then the free field: six
    // zeros, the own number and the carteira.
    EXPECT_EQ(barras.left(4), "0019");
    // The factor counts days from 7 October 1997, here 9773. Position 4, the barcode's check
    // digit, is skipped and compared with the typed line further down.
    EXPECT_EQ(barras.mid(5, 4), QString::number(QDate(1997, 10, 7).daysTo(QDate(2024, 7, 10))));
    // The value in cents, padded to ten digits: 123.45 becomes 0000012345.
    EXPECT_EQ(barras.mid(9, 10), "0000012345");
    // The free field has 25 digits: 6 zeros, 17 of own number and 2 of wallet.
    EXPECT_EQ(barras.mid(19), "000000" + QStringLiteral("12345670000000012") + "17");

    const QString texto = executa_programa(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    // The groups follow the printed punctuation: three fields split by a dot, the single check
    // digit, then 14 digits. In the first three fields the last digit is a check digit of its own,
    // absent from the barcode, so the comparisons cut it off with left().
    static const QRegularExpression linha(
        QStringLiteral("(\\d{5})\\.(\\d{5}) (\\d{5})\\.(\\d{6}) (\\d{5})\\.(\\d{6}) (\\d) (\\d{14})"));
    const auto m = linha.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    // The line's fields hold the barcode's own digits in the order the banks publish.
    EXPECT_EQ(m.captured(1) + m.captured(2).left(4), barras.left(4) + barras.mid(19, 5));
    // For this boleto the ten digits are "0123456700": the last of the six zeros, the agreement
    // and the start of the padding.
    EXPECT_EQ(m.captured(3) + m.captured(4).left(5), barras.mid(24, 10));
    EXPECT_EQ(m.captured(5) + m.captured(6).left(5), barras.mid(34, 10));
    EXPECT_EQ(m.captured(7), barras.mid(4, 1));
    // Factor and value together, 4 + 10 digits: "97730000012345".
    EXPECT_EQ(m.captured(8), barras.mid(5, 14));
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA DAS DORES"))) << texto.toStdString();
}

// With several boleto accounts the user types one: a code that does not exist or an account
// that issues no boletos is refused with the focus on the field, and nothing is written.
TEST_F(ImpressaoBoletoTest, ATypedAccountMustExistAndIssueBoletos) {
    contaBoleto(237);
    titulo(tit(1));
    // Undoes the fixture's preselection, so the account must come from the field.
    conta_selecionada = 0;
    const struct {
        const char* digitado;
        QString mensagem;
    } casos[] = {
        {"", QStringLiteral("Atenção: Conta não Informado. Preencha o Campo para Continuar...")},
        {"77", QStringLiteral("Atenção: Conta não Informado. Preencha o Campo para Continuar...")},
        {"1", QStringLiteral("Atenção: A Conta CAIXA não está Configurada para Gerar Boleto Bancário. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each case gets its own window, and imprime() is not used because the account has to be
        // typed between creating the window and clicking.
        auto j = criaTela(kTela);
        ASSERT_NE(j, nullptr);
        test::Driver d(j.get());
        d.digita(QStringLiteral("edtconta"), QString::fromLatin1(c.digitado));
        j->findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
        EXPECT_EQ(test::mensagens(), QStringList({c.mensagem}));
        EXPECT_TRUE(vistos_.empty());
        EXPECT_EQ(boletosGravados(), QStringList({"12|1|<null>|<null>|<null>"}));
    }
}

// The account button lists the accounts that issue boletos, and the one chosen fills the field.
TEST_F(ImpressaoBoletoTest, TheAccountLookupListsTheAccountsThatIssueBoletos) {
    registra_telas_cadastros();
    contaBoleto(237);
    // Applied to every account, so account 1 can be missing from the lookup just because it issues
    // no boletos, not because of this flag.
    executa("UPDATE CAD_CONTA SET INATIVO = '1'");  // as the account window saves them
    auto j = criaTela(kTela);
    ASSERT_NE(j, nullptr);
    test::Driver d(j.get());
    QStringList codigos;
    // The steps are handed over before the click because the lookup is driven while it is open;
    // the names of the windows that appeared come back for the check below.
    const QStringList vistas = test::comJanelas(
        [&] { d.clica(QStringLiteral("sbconta")); },
        {[&](test::Driver& l) {
            auto* modelo = l.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
            for (int i = 0; i < modelo->rowCount(); ++i) {
                codigos << modelo->index(i, 0).data().toString().trimmed();
            }
            // Account 2 is the one row listed, so confirming without moving the selection picks
            // it.
            l.clica(QStringLiteral("btnselecionar"));
        }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_conta")});
    EXPECT_EQ(codigos, QStringList{QStringLiteral("2")});
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("2"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Adds a loopback SMTP server and a contract run to the printing fixture. SetUp points the mail
// settings at that server and hands over two instalments by key, one for a customer with an e-mail
// and one without; the test then reads what the server received.
class BoletoEmailTest : public ImpressaoBoletoTest {
protected:
    void SetUp() override {
        ImpressaoBoletoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The hook that opens the mail window is set aside and restored in TearDown, since it is
        // global and later tests may need it.
        janela_email_ = abre_janela_email;
        abre_janela_email = nullptr;
        envio_email_lote = envio_email_silencioso = false;
        // The server speaks TLS with a test certificate, so the sender is given the matching
        // authority file.
        arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
        // Answers in place of the connectivity probe, so the test does not depend on the machine
        // being online.
        sonda_conexao_internet = [] { return true; };
        db::Statement st(banco(), R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'LOJA', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        // The password is stored enciphered and bound as bytes, since the result need not be valid
        // text. It and the port come from the running server, so neither is fixed here.
        st.param("SENHA") = db::Value::bytes(cifra_senha_email(QString::fromStdString(smtp_.opcoes().senha)).toStdString());
        st.param("PORTA") = smtp_.Porta();
        st.execute();
        // '2' switches a way of sending on and '1' off, so one of the three remains; CONTA_EMAIL =
        // 1 points at the configuration inserted above.
        executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', "
                "UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = 1");
        // A maintenance-contract run: kind "CM", no customer, the instalments handed as keys.
        tipo_documento = QStringLiteral("CM");
        cliente_selecionado = 0;
        contador_linhas_impressao = 5;
        contaBoleto(237);
        // Customer 13 alone gets an address; 12 keeps the NULL from the base SetUp and so brings
        // up the warning.
        executa("UPDATE CAD_PESSOA SET EMAIL = 'jose@cliente.test', CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 13");
        // A tax number of neither 11 nor 14 digits: the payer keeps the boleto's own kind.
        executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '123456789' WHERE CADASTRO = 12");
        // The order of the keys is the order of the run: customer 13 comes first and gets
        // Boleto_01.pdf and document number 12, customer 12 gets 13.
        for (const auto& [cliente, parcela] : {std::pair{13, 1}, std::pair{12, 2}}) {
            titulo(tit(parcela, 100, {}, 7, cliente, QStringLiteral("CM")));
            // The key must agree with the title created just above, including number 7 and series
            // "1".
            titulos_boleto_contrato.push_back({1, "CM", "CM", cliente, 7, "1", parcela});
        }
        // Not handed over: no boleto.
        titulo(tit(1, 100, {}, 8, 13, QStringLiteral("CM")));
    }
    void TearDown() override {
        abre_janela_email = janela_email_;
        sonda_conexao_internet = nullptr;
        // Lets go of the mail connection while the server, a member of this fixture, still exists.
        libera_conexao_smtp();
        ImpressaoBoletoTest::TearDown();
    }

    // Being a member, the server is built before SetUp runs, which needs its port and password.
    net::teste::ServidorSmtp smtp_;
    std::function<void()> janela_email_;
};

// Runs the same two instalments twice, first as the monthly fee and then as the 13th salary
// charge, which changes a sentence of the mail. The second pass is a reprint and must still send.
TEST_F(BoletoEmailTest, EachBoletoIsMailedWithItsPdfAndACustomerWithoutEmailIsTold) {
    struct Caso {
        bool decimo_terceiro;
        QString frase;
    };
    const Caso casos[] = {
        {false, QStringLiteral("Segue em Anexo o Boleto Bancário Referente a Mensalidade do Sistema.")},
        {true, QStringLiteral("Segue em Anexo o Boleto Bancário Referente ao 13º Salário da Mensalidade do Sistema.")},
    };
    // The server keeps the events of earlier passes, so each pass expects one more than before and
    // looks at the newest.
    std::size_t antes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.decimo_terceiro ? "13º" : "mensalidade");
        cobranca_13_salario = c.decimo_terceiro;
        vistos_.clear();
        imprime();
        const QStringList m = test::mensagens();
        EXPECT_TRUE(m.contains(QStringLiteral("Atenção: O Cliente  MARIA DAS DORES\nNão Possui um E-mail Cadastrado. Verifique...")))
            << m.join(" / ").toStdString();
        EXPECT_EQ(arquivos(), QStringList({"Boleto_01.pdf", "Boleto_02.pdf"}));
        ASSERT_EQ(vistos_.size(), 2u);
        EXPECT_EQ(vistos_[0].sacado, QStringLiteral("JOSE ISENTO          INSC. ESTADUAL.: 9012345678"));
        EXPECT_EQ(vistos_[0].tipo_sacado, tiPessoaJuridica);
        EXPECT_EQ(vistos_[1].tipo_sacado, tiPessoaFisica);

        const auto mensagens = smtp_.Eventos("mensagem");
        // Two boletos but one message: the customer without an address gets a PDF and a warning,
        // and the run carries on.
        ASSERT_EQ(mensagens.size(), antes + 1);
        const QJsonObject e = mensagens.back();
        EXPECT_EQ(e["para"].toArray().at(0).toString(), "jose@cliente.test");
        const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(e["arquivo"].toString());
        EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Comunicado da Emissão do Boleto Bancário"));
        const QJsonArray partes = msg["partes"].toArray();
        // The text and a single attachment; a mail must not carry the other customer's boleto.
        ASSERT_EQ(partes.size(), 2);
        const QString corpo = partes[0].toObject()["texto"].toString();
        EXPECT_TRUE(corpo.startsWith(QStringLiteral("Prezado Cliente:"))) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(c.frase)) << corpo.toStdString();
        EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), "Boleto_01.pdf");
        antes = mensagens.size();
    }
    // After both passes the numbers are still 12 and 13, and the title that was not handed over
    // has none.
    EXPECT_EQ(linhas("SELECT CLIENTE, NUMERO, PARCELA, NUMERO_DOCUMENTO_BOLETO FROM MOV_CONTAS_RECEBER "
                     "ORDER BY CLIENTE, NUMERO, PARCELA"),
              QStringList({"12|7|2|13", "13|7|1|12", "13|8|1|<null>"}));
}

// Another workstation holds the account while it stores its own boleto number: this save waits
// for it and numbers after it.
TEST_F(ImpressaoBoletoTest, TwoWorkstationsOnOneAccountNeverShareANumber) {
    // The titles differ in document number: this run prints number 1, while the other connection
    // numbers title 2.
    contaBoleto(237);
    titulo(tit(1, 100, {}, 1));
    titulo(tit(1, 100, {}, 2));
    numero_documento = 1;

    // A connection of its own is needed, because a lock blocks other transactions and not the one
    // that holds it.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction tx(outra);
    tx.start();
    {
        db::Statement trava(outra, "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 2 WITH LOCK", &tx);
        trava.execute();
        // The row is locked when it is fetched, so executing the SELECT without next() would not
        // hold the account.
        trava.next();
        // Takes number 12 without committing; a run that did not wait could not see it and would
        // take 12 as well.
        db::Statement grava(outra,
                            "UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_BOLETO_BANCARIO = '21205000012', "
                            "NUMERO_DOCUMENTO_BOLETO = 12 WHERE NUMERO = 2",
                            &tx);
        grava.execute();
    }
    // The other workstation commits once this one waits on the account row.
    test::EsperaAlheia espera(outra, tx, {"WITH LOCK"});
    imprime();
    espera.termina();
    // Without this check the numbers could come out right merely because the commit happened
    // early, proving nothing about the lock.
    EXPECT_TRUE(espera.viuEspera()) << "the save never waited on the account row";
    // Getting 13 shows that the next number is worked out after the lock is obtained; worked out
    // before it, the result would be a second 12.
    EXPECT_EQ(linhas("SELECT NUMERO, NUMERO_DOCUMENTO_BOLETO, NUMERO_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER ORDER BY NUMERO"),
              QStringList({"1|13|21205000013", "2|12|21205000012"}));
}

}  // namespace
}  // namespace zx
