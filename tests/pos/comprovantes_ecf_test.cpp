// Linked vouchers, management reports, the paper cut and the credit-sale, agreement and loyalty
// vouchers, printed through the vendor libraries of the printer simulator and read back from
// its journal; the voucher texts are compared with the texts written by hand in
// tests/fixtures/ecf.
#include "pos/impressora_ecf_caixa_teste.h"

#include <QFile>
#include <QJsonValue>

#include <QTextStream>
#include <algorithm>

namespace zx::test {
namespace comprovantes_ecf_teste {

// The management reports a fixture holds: its lines between bars joined, "CR" adding a
// carriage return, "---" starting the next report.
QStringList relatorios_fixture(const QString& nome) {
    // The path is built from the ZX_SOURCE_DIR environment variable, so the variable must name the
    // source tree. A file that does not open fails the expectation, and the function still goes on
    // to return one empty report.
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/fixtures/ecf/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The list starts with one empty report, so last() always has an element to append to. A "---"
    // line therefore separates reports: a file with one such line yields two.
    QStringList relatorios{QString()};
    for (const QString& linha : linhas) {
        if (linha.startsWith(QLatin1String("---"))) {
            relatorios << QString();
        } else if (linha.startsWith(QLatin1Char('|'))) {
            // The last bar closes the line, so blanks before it are kept and a bar inside the text
            // survives. For "|AB |CR" the closing bar is at 4, mid(1, 3) gives "AB " and the rest
            // is "CR". Lines that start with neither a bar nor "---" are skipped.
            const int fim = linha.lastIndexOf(QLatin1Char('|'));
            relatorios.last() += linha.mid(1, fim - 1);
            // Without "CR" the next line is joined directly to this one, which is how lines filled
            // to the paper width follow each other in a single text.
            if (linha.mid(fim + 1) == QLatin1String("CR")) {
                relatorios.last() += QLatin1Char('\r');
            }
        }
    }
    return relatorios;
}

// The texts of the management reports a brand's library received.
const char* funcao_relatorio(const QString& marca) {
    // Any brand other than BEMATECH and DARUMA falls through to the Epson line print, so a new
    // brand needs its own branch here.
    if (marca == QLatin1String("BEMATECH")) {
        return "Bematech_FI_RelatorioGerencial";
    }
    return marca == QLatin1String("DARUMA") ? "Daruma_FI_RelatorioGerencial"
                                            : "EPSON_NaoFiscal_Imprimir_LinhaEX";
}

// At 50 characters this is longer than the 40-column line of the MP-40 FI, so the vouchers have to
// deal with a customer text that does not fit on one line.
const QString kClienteEcf = QStringLiteral("123 - MARIA APARECIDA DOS SANTOS FERREIRA DE SOUZA");

// Gives every test here the same company, customer and debts, on which the balances in the
// expected voucher texts depend. A change to an amount or a date in SetUp has to be matched in the
// text files.
class ComprovantesEcfTest : public ImpressoraEcfCaixaTest {
protected:
    void SetUp() override {
        ImpressoraEcfCaixaTest::SetUp();
        empresaCaixa(
            "CNPJ_CPF = '12.345.678/0001-95', NOME_CIDADE = 'VITORIA DA CONQUISTA', "
            "IMPRIME_DEBITO_CLIENTE_CUPOM = '2'");
        // The customer owes 100,00 on credit and 40,00 in the agreement period 11/03 to 10/04.
        executa("UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 0 WHERE CADASTRO = 1");
        // Loaded after the UPDATE, so that the session can pick up the zero monthly rate. With no
        // interest, the overdue titles below have nothing to grow by, whatever day the test runs.
        carrega_dados_sessao();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'MARIA')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (20, 'ASSOCIACAO')");
        // This title has no CONVENIO, which makes it the customer's 100,00 on ordinary credit.
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', 1, "
            "'2024-03-01', "
            "'2024-04-30', 100, 100, 1)");
        // CONVENIO 20 ties this title to the ASSOCIACAO person inserted above, and its due date,
        // 20/03, lies inside the period 11/03 to 10/04. Moving either would take the 40,00 out of
        // the agreement balance.
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, CONVENIO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 2, "
            "'1', 1, "
            "'2024-03-01', '2024-03-20', 40, 40, 20, 1)");
        cliente_selecionado = 10;
    }
    void TearDown() override {
        // The selected customer is a global that outlives the fixture; left at 10, it would carry
        // over into tests that expect no customer.
        cliente_selecionado = 0;
        ImpressoraEcfCaixaTest::TearDown();
    }
};

// Runs each voucher on several brands and models and compares whole reports, so a change in one
// layout shows up as the report number and the model in the trace. Prazo and PrazoCf go through
// the same function and differ only in the document kind passed, "NF" or "CF".
TEST_F(ComprovantesEcfTest, VouchersReachThePrinterAsTheHandWrittenTexts) {
    enum Comprovante { Prazo, PrazoCf, Convenio, Resgate };
    struct Caso {
        const char* marca;
        const char* modelo;
        Comprovante comprovante;
        bool off_line;
        const char* fixture;  // empty: nothing is printed
    } casos[] = {
        {"BEMATECH", "MP-40 FI", Prazo, false, "venda_prazo_b40.txt"},
        {"BEMATECH", "MP-4200 TH FI", Prazo, false, "venda_prazo_b48.txt"},
        {"BEMATECH", "MP-4200 TH FI", PrazoCf, true, "venda_prazo_b48_cf_off_line.txt"},
        {"DARUMA", "FS 345", Prazo, false, "venda_prazo_d.txt"},
        {"DARUMA", "FS 345", PrazoCf, false, "venda_prazo_d_cf.txt"},
        {"EPSON", "TM-T88FB", Prazo, false, "venda_prazo_e56.txt"},
        {"BEMATECH", "MP-40 FI", Convenio, false, "convenio_b40.txt"},
        {"BEMATECH", "MP-4200 TH FI", Convenio, false, "convenio_b48.txt"},
        {"DARUMA", "FS 345", Convenio, false, "convenio_d.txt"},
        {"EPSON", "TM-T800F", Convenio, false, "convenio_e57.txt"},
        {"BEMATECH", "MP-40 FI", Resgate, false, "resgate_b40.txt"},
        {"BEMATECH", "MP-4200 TH FI", Resgate, false, "resgate_b48.txt"},
        {"DARUMA", "FS 345", Resgate, false, "resgate_d.txt"},
        {"EPSON", "TM-T88FB", Resgate, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.modelo + " " + c.fixture);
        const QString marca = QString::fromLatin1(c.marca);
        // The printer is selected anew for each row, even when the model repeats. The checks below
        // expect the calls of this row alone, so nothing from an earlier row may still be counted.
        impressora(marca, QString::fromLatin1(c.modelo));
        modo_off_line = c.off_line;
        switch (c.comprovante) {
            case Prazo:
            case PrazoCf:
                ecf::imprime_comprovante_venda_prazo(
                    kClienteEcf, QStringLiteral("RUA DAS FLORES, 100"), QStringLiteral("CENTRO"),
                    QStringLiteral("123.456.789-09"), QStringLiteral("000123"),
                    c.comprovante == Prazo ? QStringLiteral("NF") : QStringLiteral("CF"), 123,
                    1234.5);
                break;
            case Convenio:
                ecf::imprime_comprovante_venda_convenio(
                    QStringLiteral("ASSOCIACAO DOS SERVIDORES PUBLICOS MUNICIPAIS"),
                    QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE SOUZA"),
                    QStringLiteral("RUA DAS FLORES, 100"), QStringLiteral("CENTRO"),
                    QStringLiteral("123.456.789-09"), QStringLiteral("000124"), 250, 10);
                break;
            case Resgate:
                ecf::imprime_comprovante_resgate_pontuacao(
                    kClienteEcf, QStringLiteral("RUA DAS FLORES, 100"), QStringLiteral("CENTRO"),
                    QStringLiteral("123.456.789-09"), QStringLiteral("000125"), 150, 320.5, 40);
                break;
        }
        // Put back before the checks, because the ASSERT_EQ below can leave the test at once and
        // the global would then stay set for the tests that follow.
        modo_off_line = false;
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(mensagens(), QStringList());
        // An empty name means that this model prints no such voucher: no library function may be
        // called at all, and the two checks above also require that it happens without an error
        // flag or a message. There is no text file to read, so the row ends here.
        if (!*c.fixture) {
            EXPECT_EQ(funcoes(), QStringList());
            continue;
        }
        const QStringList esperados = relatorios_fixture(QString::fromLatin1(c.fixture));
        const QStringList impressos = textos(QString::fromLatin1(funcao_relatorio(marca)));
        // This must be an assertion that stops the test: the loop below indexes the printed
        // reports by the expected count and would run past the end if fewer had been printed.
        ASSERT_EQ(impressos.size(), esperados.size());
        for (int i = 0; i < esperados.size(); ++i) {
            EXPECT_EQ(impressos[i].toStdString(), esperados[i].toStdString()) << "report " << i + 1;
        }
        // Epson opens a report with a separate call before printing its text, so there must be as
        // many openings as reports. The other two brands receive the text in the report call
        // itself.
        if (marca == QLatin1String("EPSON")) {
            EXPECT_EQ(textos(QStringLiteral("EPSON_NaoFiscal_Abrir_Relatorio_Gerencial")).size(),
                      esperados.size());
        }
    }
}

// A 20-character city fits the B40 line "ORDEM NA CIDADE DE " + city after one blank; one
// character more leaves no room for it and the line is cut to the width.
TEST_F(ComprovantesEcfTest, PromissoryNoteCityLineIsCentredOrCut) {
    // The fixed part "ORDEM NA CIDADE DE " has 19 characters. With a 20-character city the line
    // has 39 and one blank in front fills the 40 columns; with 21 it fills them exactly; with the
    // 27 of the last city it has 46 and loses the final six.
    struct Caso {
        const char* cidade;
        const char* linha;
    } casos[] = {
        {"VITORIA DA CONQUISTA", " ORDEM NA CIDADE DE VITORIA DA CONQUISTA"},
        {"SAO JOSE DOS PINHAIS", " ORDEM NA CIDADE DE SAO JOSE DOS PINHAIS"},
        {"SANTA BARBARA D OESTE", "ORDEM NA CIDADE DE SANTA BARBARA D OESTE"},
        {"SANTO ANTONIO DO DESCOBERTO", "ORDEM NA CIDADE DE SANTO ANTONIO DO DESC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cidade);
        empresaCaixa(std::string("NOME_CIDADE = '") + c.cidade + "'");
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-40 FI"));
        // Address, district and documents are left empty because the line under test depends on
        // the city alone.
        ecf::imprime_comprovante_venda_prazo(kClienteEcf, {}, {}, {}, QStringLiteral("1"), {}, 0,
                                             10);
        const QStringList impressos = textos(QStringLiteral("Bematech_FI_RelatorioGerencial"));
        // The note is the second report, so both must exist before index 1 is read.
        ASSERT_EQ(impressos.size(), 2);
        // Sixth line of the note, after the company's CNPJ line of 44 characters.
        EXPECT_EQ(impressos[1].mid(5 * 40 + 44, 40).toStdString(), c.linha);
    }
}

// The arguments of the first call of that function, texts as received ("<null>" for none).
QStringList argumentos_chamada(const SimuladorEcf& sim, const QString& funcao) {
    const QList<QJsonObject> chamadas = sim.chamadas(funcao);
    // A call that never happened is returned as a marker text, so the comparison fails with a
    // readable difference and first() is not reached on an empty list.
    if (chamadas.isEmpty()) {
        return {QStringLiteral("<no call>")};
    }
    QStringList a;
    for (const QJsonValue& v : chamadas.first().value(QStringLiteral("args")).toArray()) {
        // Null is kept apart from the empty text because models differ in it: the MP-2100 TH FI
        // row expects nulls where the MP-4200 TH FI row expects empty texts. Numbers are read as
        // whole ones, and toInt() gives 0 for a fraction.
        a << (v.isNull()     ? QStringLiteral("<null>")
              : v.isDouble() ? QString::number(v.toInt())
                             : v.toString());
    }
    return a;
}

// Counts the question by its exact text, carriage return included, so the status message shown
// before it is not counted. It reads the list of shown messages without changing it.
int perguntas_repeticao() {
    return static_cast<int>(
        std::count_if(messages().shown.begin(), messages().shown.end(), [](const auto& m) {
            return m.text ==
                   QStringLiteral("A impressora não responde!\rDeseja imprimir novamente?");
        }));
}

// The voucher names the payment as the printer knows it; the coupon before it was paid under
// that name (the form cut to what each model takes).
TEST_F(ComprovantesEcfTest, LinkedVoucherOpensWithTheAmountAsEachBrandTakesIt) {
    const QString forma = QStringLiteral("CARTAO DE CREDITO VISA");
    // The 22-character form is expected cut to 15 characters on the MP-20 FI and MP-2100 TH FI,
    // and to 16 on the MP-4200 TH FI and FS 345. Bematech rows expect the amount as digits alone,
    // so "0,05" becomes "005" and "1.012,30" becomes "101230"; the Daruma row expects a decimal
    // comma, whether or not the input had one.
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* valor;
        const char* funcao;
        QStringList argumentos;  // "<coo>": the coupon's number
    } casos[] = {
        {"BEMATECH",
         "MP-20 FI",
         "12.34",
         "Bematech_FI_AbreComprovanteNaoFiscalVinculado",
         {"CARTAO DE CREDI", "1234", "<coo>"}},
        {"BEMATECH",
         "MP-20 FI",
         "0,05",
         "Bematech_FI_AbreComprovanteNaoFiscalVinculado",
         {"CARTAO DE CREDI", "005", "<coo>"}},
        {"BEMATECH",
         "MP-4200 TH FI",
         "12,34",
         "Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD",
         {"CARTAO DE CREDIT", "1234", "<coo>", "", "", ""}},
        {"BEMATECH",
         "MP-2100 TH FI",
         "1.012,30",
         "Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD",
         {"CARTAO DE CREDI", "101230", "<coo>", "<null>", "<null>", "<null>"}},
        {"DARUMA",
         "FS 345",
         "12.34",
         "Daruma_FI_AbreComprovanteNaoFiscalVinculado",
         {"CARTAO DE CREDIT", "12,34", "<coo>"}},
        {"EPSON", "TM-T88FB", "12.34", "EPSON_NaoFiscal_Abrir_Relatorio_Gerencial", {"2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.valor);
        SimuladorEcf& sim = impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        QStringList esperados = c.argumentos;
        // The Epson row has a single argument and no coupon number, so no coupon is paid for it.
        // For the others the coupon is paid under the already cut form name, and its 2000 covers
        // the largest voucher, 1.012,30.
        if (esperados.size() > 1) {
            esperados.replaceInStrings(QStringLiteral("<coo>"), cupomPago(esperados.first(), 2000));
        }
        // The full form name is passed, so the cutting under test happens inside the call. The
        // coupon number is the third expected argument; the Epson list is too short to have one
        // and falls back to "1".
        ecf::abre_comprovante_nao_fiscal_vinculado(forma, QString::fromUtf8(c.valor),
                                                   esperados.value(2, QStringLiteral("1")));
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(argumentos_chamada(sim, QString::fromLatin1(c.funcao)), esperados);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// A print that fails, is repeated on "Sim" and then prints is a printed voucher: its caller must
// not undo it. "Não" leaves the flag for the caller.
TEST_F(ComprovantesEcfTest, RepeatedPrintsEndWithTheFlagOnlyWhenTheUserGaveUp) {
    // Each row names the library function that is made to fail and the value it returns then. Rows
    // with relatorio set print a management report, the others a linked voucher.
    struct Caso {
        const char* marca;
        const char* modelo;
        bool relatorio;
        const char* funcao;
        int retorno_falha;
    } casos[] = {
        {"BEMATECH", "MP-20 FI", false, "Bematech_FI_UsaComprovanteNaoFiscalVinculado", 0},
        {"BEMATECH", "MP-4200 TH FI", false, "Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF", 0},
        {"BEMATECH", "MP-4200 TH FI", true, "Bematech_FI_RelatorioGerencial", -1},
        {"DARUMA", "FS 345", false, "Daruma_FI_UsaComprovanteNaoFiscalVinculado", 0},
        {"DARUMA", "FS 600", true, "Daruma_FI_RelatorioGerencial", -1},
        {"EPSON", "TM-T88FB", false, "EPSON_NaoFiscal_Imprimir_LinhaEX", 2},
        {"EPSON", "TM-T800F", true, "EPSON_NaoFiscal_Imprimir_LinhaEX", 2},
    };
    const QString texto = QStringLiteral("VIA DO CLIENTE\rCARTAO 1234\r");
    for (const Caso& c : casos) {
        for (const bool sim_repete : {true, false}) {
            SCOPED_TRACE(std::string(c.modelo) + (c.relatorio ? " report" : " linked voucher") +
                         (sim_repete ? ", Sim" : ", Não"));
            SimuladorEcf& sim =
                impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
            // The failure applies to a single call, so the repeated print succeeds. It can be set
            // before the voucher is opened because opening uses a different library function and
            // does not use it up.
            sim.falha(QJsonObject{{"funcao", c.funcao},
                                  {"vezes", 1},
                                  {"retorno", c.retorno_falha},
                                  {"epson_mensagem", "Erro de impressão"}});
            if (!c.relatorio) {
                const QString forma = QStringLiteral("CARTAO");
                // Epson opens its voucher without a coupon, so none is paid and the number stays
                // empty.
                const QString coo = ecf::marca_epson() ? QString() : cupomPago(forma, 50);
                ecf::abre_comprovante_nao_fiscal_vinculado(forma, QStringLiteral("50"), coo);
                // A flag already raised by the opening would make the check after the print
                // meaningless, so the test stops here and shows the messages.
                ASSERT_FALSE(erro_impressora_fiscal)
                    << mensagens().join(QLatin1Char('\n')).toStdString();
            }
            // The status message, then the question.
            messages().answers = {false, sim_repete};
            if (c.relatorio) {
                ecf::imprime_relatorio_gerencial(texto);
            } else {
                ecf::imprime_comprovante_nao_fiscal_vinculado(texto);
            }
            EXPECT_EQ(erro_impressora_fiscal, !sim_repete);
            // The answer to the repeat question must not remain in this global, where a caller
            // could take "Sim" for a confirmation of its own.
            EXPECT_FALSE(confirmado);
            // Exactly one question: a repeat that succeeds does not ask again, and "Não" ends the
            // attempts.
            EXPECT_EQ(perguntas_repeticao(), 1);
            // The journal records the failed call as well, so "Sim" leaves the text twice and
            // "Não" once.
            EXPECT_EQ(textos(QString::fromLatin1(c.funcao)),
                      (sim_repete ? QStringList{texto, texto} : QStringList{texto}));
            // Unused answers would otherwise be given to questions of the next pass or of another
            // test.
            messages().answers.clear();
        }
    }
}

// The Epson library throwing from inside its line print does not bring the till down: the
// status of the printer then decides, here a report that did open.
TEST_F(ComprovantesEcfTest, AnExceptionInsideEpsonsLinePrintIsJudgedByThePrintersState) {
    SimuladorEcf& sim = impressora(QStringLiteral("EPSON"), QStringLiteral("TM-T88FB"));
    sim.falha(QJsonObject{
        {"funcao", "EPSON_NaoFiscal_Imprimir_LinhaEX"}, {"vezes", 1}, {"excecao", true}});
    // The text must appear once, without a message and without the flag: the exception counts
    // neither as a failed print nor as a reason to repeat it.
    ecf::imprime_relatorio_gerencial(QStringLiteral("SEGUNDA VIA\r"));
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_EQ(textos(QStringLiteral("EPSON_NaoFiscal_Imprimir_LinhaEX")),
              QStringList{"SEGUNDA VIA\r"});
    EXPECT_EQ(mensagens(), QStringList());
}

// The voucher is opened first so that there is a previous good result to keep. A text of blanks
// and a carriage return counts as empty, just like a null one. The three status queries at the end
// are one for the opening and one for each of the two prints that sent nothing.
TEST_F(ComprovantesEcfTest, EmptyTextOnTheMp4200MakesNoCallAndKeepsThePreviousResult) {
    SimuladorEcf& sim = impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    ecf::abre_comprovante_nao_fiscal_vinculado(QStringLiteral("CARTAO"), QStringLiteral("10"),
                                               QStringLiteral("1"));
    ecf::imprime_comprovante_nao_fiscal_vinculado(QStringLiteral("   \r"));
    ecf::imprime_relatorio_gerencial(QString());
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_EQ(
        sim.chamadas(QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF")).size(), 0);
    EXPECT_EQ(sim.chamadas(QStringLiteral("Bematech_FI_RelatorioGerencial")).size(), 0);
    // The analyses still asked the printer's status after the call that was made before.
    EXPECT_EQ(sim.chamadas(QStringLiteral("Bematech_FI_RetornoImpressora")).size(), 3);
}

// Each text printed and closed on Epson is a report of its own (a new COO each); Bematech
// keeps adding to the one report until it is closed.
TEST_F(ComprovantesEcfTest, EveryEpsonPrintIsAReportOfItsOwn) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* abertura;  // the call that opens a report, empty when printing opens it
        int relatorios;
    } casos[] = {
        {"EPSON", "TM-T88FB", "EPSON_NaoFiscal_Abrir_Relatorio_Gerencial", 2},
        {"BEMATECH", "MP-4200 TH FI", "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        SimuladorEcf& sim = impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        // The counter is read before printing, because the check is on how much it grows and not
        // on its value.
        const qint64 crg = sim.estado().value(QStringLiteral("crg")).toInteger();
        ecf::imprime_relatorio_gerencial(QStringLiteral("PRIMEIRA VIA\r"));
        // Only the Epson row closes between the two texts. On Bematech the second text goes into
        // the report that is still open, so the counter grows by 1 there and by 2 on Epson.
        if (*c.abertura) {
            ecf::fecha_relatorio_gerencial();
        }
        ecf::imprime_relatorio_gerencial(QStringLiteral("SEGUNDA VIA\r"));
        ecf::fecha_relatorio_gerencial();
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(mensagens(), QStringList());
        if (*c.abertura) {
            EXPECT_EQ(textos(QString::fromLatin1(c.abertura)), (QStringList{"2", "2"}));
        }
        EXPECT_EQ(sim.estado().value(QStringLiteral("crg")).toInteger() - crg, c.relatorios);
    }
}

// On Bematech the printer type decides as well as the model: the same MP-4200 TH FI cuts with type
// 2 and does nothing with types 1 and 3. A printer without a cutter must stay silent, with no
// message to the user.
TEST_F(ComprovantesEcfTest, PaperIsCutOnlyWhereThePrinterHasACutter) {
    struct Caso {
        const char* marca;
        const char* modelo;
        int tipo_bematech;
        const char* corte;  // the cutting call, empty for none
    } casos[] = {
        {"BEMATECH", "MP-4200 TH FI", 1, ""},
        {"BEMATECH", "MP-4200 TH FI", 2, "Bematech_FI_AcionaGuilhotinaMFD"},
        {"BEMATECH", "MP-4200 TH FI", 3, ""},
        {"BEMATECH", "MP-2100 TH FI", 8, "Bematech_FI_AcionaGuilhotinaMFD"},
        {"DARUMA", "FS 345", 0, ""},
        {"DARUMA", "FS 600", 0, "Daruma_FIMFD_AcionarGuilhotina"},
        {"EPSON", "TM-T88FB", 0, "EPSON_Impressora_Cortar_Papel"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + std::to_string(c.tipo_bematech));
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo), c.tipo_bematech);
        ecf::aciona_guilhotina_impressora_fiscal();
        QStringList cortes = funcoes();
        // Asking for the printer type is part of the decision and not a cut, so it is taken out;
        // any other call left in the list fails the comparison.
        cortes.removeAll(QStringLiteral("Bematech_FI_VerificaTipoImpressora"));
        EXPECT_EQ(cortes, *c.corte ? QStringList{QString::fromLatin1(c.corte)} : QStringList());
        if (*c.corte && QLatin1String(c.marca) == QLatin1String("BEMATECH")) {
            EXPECT_EQ(argumentos_chamada(simulador(), QString::fromLatin1(c.corte)),
                      QStringList{"0"});
        }
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// Only a "TEF Discado" company makes the printer enter and leave TEF mode around each print.
TEST_F(ComprovantesEcfTest, TefModeSurroundsThePrintsOfADialledTefCompanyOnly) {
    struct Caso {
        const char* tipo_tef;
        QStringList chamadas;
    } casos[] = {
        {"TEF Discado",
         {"Bematech_FI_IniciaModoTEF", "Bematech_FI_RelatorioGerencial",
          "Bematech_FI_FinalizaModoTEF"}},
        {"TEF Dedicado", {"Bematech_FI_RelatorioGerencial"}},
        {"Nenhum", {"Bematech_FI_RelatorioGerencial"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo_tef);
        // The company's TEF type is changed before the printer is selected and the report printed,
        // so each row prints under its own setting.
        empresaCaixa(std::string("TIPO_TEF = '") + c.tipo_tef + "'");
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI"));
        ecf::imprime_relatorio_gerencial(QStringLiteral("RELATORIO\r"));
        QStringList chamadas = funcoes();
        // Status queries are dropped and the order of the rest is kept, so the comparison also
        // proves that TEF mode is entered before the print and left after it.
        chamadas.removeAll(QStringLiteral("Bematech_FI_RetornoImpressora"));
        EXPECT_EQ(chamadas, c.chamadas);
    }
}

}  // namespace comprovantes_ecf_teste
}  // namespace zx::test
