// What the till reads from its printer, per brand and model family: which function answers,
// with which reply buffer, and what is made of the reply; the rate table; the clock check.
#include "common/relogio.h"
#include "pos/impressora_fiscal_teste.h"
#include "support/scripted_messages.h"

#include <QDateTime>
#include <QJsonDocument>

#include <functional>

namespace zx::test {
namespace leituras_ecf {

using namespace zx::ecf;

// Adds to the printer fixture two ways of looking at the simulator's journal: which functions were
// called with which buffer sizes, and what text a call wrote back. With these the tests compare a
// read against the reply itself, so most of them need no numbers of the simulator's written into
// them.
class LeiturasEcfTest : public ImpressoraFiscalTest {
protected:
    void TearDown() override {
        // The clock test replaces this global with a fixed time. Putting the real clock back here
        // keeps that time from leaking into whatever test runs next in the same process.
        relogio = [] { return QDateTime::currentDateTime(); };
        ImpressoraFiscalTest::TearDown();
    }
    // The reply buffer sizes of every call, "Funcao(15,20)" for each call made since the
    // journal was last cleared.
    QStringList chamadasComBuffers() const {
        QStringList linhas;
        for (const QJsonObject& linha : simulador().diario()) {
            const QString funcao = linha.value(QStringLiteral("funcao")).toString();
            // The status functions of each brand are left out by the end of their name, with
            // Epson's named in full, so the expected lists hold the reads alone.
            if (funcao.endsWith(QLatin1String("RetornoImpressora")) ||
                funcao == QLatin1String("EPSON_Obter_Estado_ImpressoraEX")) {
                continue;  // the status analysis' own reads
            }
            QStringList partes;
            for (const QJsonValue& a : linha.value(QStringLiteral("args")).toArray()) {
                // An output buffer is journalled as an object with its size, and the size is what
                // gets printed. An output without a size, such as an integer, becomes "saida", and
                // an input string keeps its quotes. An argument of another kind, such as a plain
                // number, adds nothing. A call with the string 79 and a buffer of 7 thus reads
                // Daruma_FIMFD_RetornaInformacao("79",7).
                if (a.isObject() && a.toObject().contains(QStringLiteral("tamanho"))) {
                    partes << QString::number(
                        a.toObject().value(QStringLiteral("tamanho")).toInt());
                } else if (a.isObject()) {
                    partes << QStringLiteral("saida");
                } else if (a.isString()) {
                    partes << QLatin1Char('"') + a.toString() + QLatin1Char('"');
                }
            }
            linhas << funcao + QLatin1Char('(') + partes.join(',') + QLatin1Char(')');
        }
        return linhas;
    }
    // The n-th reply text the last call of that function wrote.
    QString resposta(const QString& funcao, int n = 0) const {
        // Takes the last call, so the read under test must be the latest one to use that function.
        // A missing call is reported with ADD_FAILURE because the ASSERT macros cannot be used in
        // a function that returns a value; the empty text then lets the test go on to its own
        // comparison. The index counts replies, not arguments.
        const QList<QJsonObject> chamadas = simulador().chamadas(funcao);
        if (chamadas.isEmpty()) {
            ADD_FAILURE() << "no call of " << funcao.toStdString();
            return {};
        }
        return chamadas.last().value(QStringLiteral("respostas")).toArray().at(n).toString();
    }
};

// One row of the identity and counter table: the printer to connect, the read to make on it and
// the library calls that read must leave in the journal. The operation name serves the failure
// trace alone.
struct CasoLeitura {
    const char* marca;
    const char* modelo;
    const char* operacao;
    std::function<QString()> le;  // what the read left, as text
    QStringList chamadas;         // "Funcao(sizes)" in order; empty: no library call
};

// Turns a read's success into the first word of the row's text, which the loop then tests for a
// leading "false".
QString flag(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

TEST_F(LeiturasEcfTest, EachModelFamilyReadsItsIdentityAndCountersThroughItsOwnFunctions) {
    // The flag and the global that the read filled are joined in one text. The table loop looks at
    // the flag; the value behind it is there for the failure output, since the values themselves
    // are checked in the next test.
    const auto serie = [] {
        return flag(le_numero_serie_impressora_fiscal()) + QLatin1Char(' ') + texto_retorno;
    };
    const auto tipo = [] {
        return flag(le_tipo_impressora_fiscal()) + QLatin1Char(' ') + tipo_impressora_fiscal;
    };
    const auto firmware = [] {
        return flag(le_versao_firmware_impressora_fiscal()) + QLatin1Char(' ') +
               versao_firmware_impressora;
    };
    // The four counters return a number instead of a flag, so their text can't start with "false".
    // For these rows a failed read shows in erro_impressora_fiscal and in the message boxes.
    const auto ccf = [] { return QString::number(ecf::le_contador_cupom_fiscal_impressora()); };
    const auto cdc = [] { return QString::number(le_contador_comprovantes_credito()); };
    const auto crg = [] { return QString::number(le_contador_relatorios_gerenciais()); };
    const auto gnf = [] { return QString::number(le_contador_operacoes_nao_fiscais()); };
    const auto cnpj = [] { return flag(le_cnpj_ie_usuario_impressora_fiscal()); };
    const auto caixa = [] { return flag(le_numero_caixa_impressora_fiscal()); };
    const auto usuario = [] { return flag(le_numero_usuario_impressora_fiscal()); };
    const auto gt = [] { return flag(le_grande_total_impressora_fiscal()); };

    // The rows pin the split within a brand, which does not follow one line for all reads. The
    // MP-25 FI reads its credit voucher and management report counters but makes no call for the
    // coupon counter, while the MP-20 FI makes none for all three. The FS 2100 T reads its
    // firmware with the FS 345's function, not with the FS 600's. An empty list is an expectation
    // too: the counter must come back without a library call and without an error.
    const CasoLeitura casos[] = {
        {"BEMATECH", "MP-20 FI", "serie", serie, {"Bematech_FI_NumeroSerie(15)"}},
        {"BEMATECH", "MP-20 FI", "tipo", tipo, {"Bematech_FI_ModeloImpressora(10)"}},
        {"BEMATECH", "MP-20 FI", "firmware", firmware, {"Bematech_FI_VersaoFirmware(4)"}},
        {"BEMATECH", "MP-20 FI", "cnpj", cnpj, {"Bematech_FI_CGC_IE(18,15)"}},
        {"BEMATECH", "MP-20 FI", "ccf", ccf, {}},
        {"BEMATECH", "MP-20 FI", "cdc", cdc, {}},
        {"BEMATECH", "MP-20 FI", "crg", crg, {}},
        {"BEMATECH", "MP-20 FI", "gnf", gnf, {"Bematech_FI_NumeroOperacoesNaoFiscais(6)"}},
        {"BEMATECH", "MP-20 FI", "caixa", caixa, {"Bematech_FI_NumeroCaixa(4)"}},
        {"BEMATECH",
         "MP-20 FI",
         "usuario",
         usuario,
         {"Bematech_FI_NumeroSubstituicoesProprietario(4)"}},
        {"BEMATECH", "MP-20 FI", "gt", gt, {"Bematech_FI_GrandeTotal(18)"}},
        {"BEMATECH", "MP-25 FI", "ccf", ccf, {}},
        {"BEMATECH", "MP-25 FI", "cdc", cdc, {"Bematech_FI_ContadorComprovantesCreditoMFD(4)"}},
        {"BEMATECH", "MP-25 FI", "crg", crg, {"Bematech_FI_ContadorRelatoriosGerenciaisMFD(6)"}},
        {"BEMATECH", "MP-40 FI", "cdc", cdc, {}},
        {"BEMATECH", "MP-4200 TH FI", "serie", serie, {"Bematech_FI_NumeroSerieMFD(20)"}},
        {"BEMATECH",
         "MP-4200 TH FI",
         "tipo",
         tipo,
         {"Bematech_FI_MarcaModeloTipoImpressoraMFD(15,20,7)"}},
        {"BEMATECH", "MP-4200 TH FI", "firmware", firmware, {"Bematech_FI_VersaoFirmwareMFD(6)"}},
        {"BEMATECH",
         "MP-4200 TH FI",
         "cnpj",
         cnpj,
         {"Bematech_FI_CNPJMFD(20)", "Bematech_FI_InscricaoEstadualMFD(20)"}},
        {"BEMATECH", "MP-4200 TH FI", "ccf", ccf, {"Bematech_FI_ContadorCupomFiscalMFD(6)"}},
        {"DARUMA", "FS 345", "serie", serie, {"Daruma_FI_NumeroSerie(15)"}},
        {"DARUMA", "FS 345", "tipo", tipo, {"Daruma_FI_VerificaTipoImpressora(saida)"}},
        {"DARUMA", "FS 345", "firmware", firmware, {"Daruma_FI_VersaoFirmware(4)"}},
        {"DARUMA", "FS 345", "cnpj", cnpj, {"Daruma_FI_CGC_IE(18,18)"}},
        {"DARUMA", "FS 345", "ccf", ccf, {}},
        {"DARUMA", "FS 345", "cdc", cdc, {}},
        {"DARUMA", "FS 345", "crg", crg, {}},
        {"DARUMA", "FS 600", "tipo", tipo, {"Daruma_FIMFD_RetornaInformacao(\"79\",7)"}},
        {"DARUMA", "FS 600", "firmware", firmware, {"Daruma_FIMFD_RetornaInformacao(\"83\",6)"}},
        {"DARUMA", "FS 2100 T", "firmware", firmware, {"Daruma_FI_VersaoFirmware(4)"}},
        {"DARUMA", "FS 600", "ccf", ccf, {"Daruma_FIMFD_RetornaInformacao(\"30\",6)"}},
        {"DARUMA", "FS 600", "cdc", cdc, {"Daruma_FIMFD_RetornaInformacao(\"45\",4)"}},
        {"DARUMA", "FS 600", "crg", crg, {"Daruma_FIMFD_RetornaInformacao(\"33\",6)"}},
        {"EPSON", "TM-T900F", "serie", serie, {"EPSON_Obter_Dados_Impressora(108)"}},
        {"EPSON", "TM-T900F", "tipo", tipo, {"EPSON_Obter_Dados_Impressora(108)"}},
        {"EPSON", "TM-T900F", "cnpj", cnpj, {"EPSON_Obter_Dados_Usuario(49)"}},
        {"EPSON", "TM-T900F", "caixa", caixa, {"EPSON_Obter_Numero_ECF_Loja(8)"}},
        {"EPSON", "TM-T900F", "usuario", usuario, {"EPSON_Obter_Numero_Usuario(2)"}},
        {"EPSON", "TM-T900F", "ccf", ccf, {"EPSON_Obter_Contadores(85)"}},
        {"EPSON", "TM-T900F", "gnf", gnf, {"EPSON_Obter_Contadores(85)"}},
        {"EPSON", "TM-T900F", "crg", crg, {"EPSON_Obter_Contadores(85)"}},
        {"EPSON", "TM-T900F", "cdc", cdc, {}},
    };
    QString atual;
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.modelo + " " + c.operacao);
        const QString chave = QString::fromLatin1(c.marca) + QString::fromLatin1(c.modelo);
        // Rows of the same printer that follow each other share one connection. The FS 600 comes
        // back after the FS 2100 T and is connected again, so the order of the rows matters for
        // speed but not for the result.
        if (chave != atual) {
            ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
            atual = chave;
        }
        // Must come after connecting and before the read, so that the journal holds this row's
        // calls and nothing left from the connection or the row before.
        limpaDiario();
        const QString lido = c.le();
        // Compares names, sizes and order at once. A second call, as the MP-4200 TH FI makes for
        // the state registration after the CNPJ, must appear in its place.
        EXPECT_EQ(chamadasComBuffers(), c.chamadas);
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_FALSE(lido.startsWith(QLatin1String("false"))) << lido.toStdString();
        EXPECT_TRUE(caixas().isEmpty());
    }
}

// Expected values are taken from the journalled replies, so the test checks the trimming, cutting
// and converting done by the reads and holds for whatever the simulator is set to answer.
TEST_F(LeiturasEcfTest, TheReadsMakeTheirValuesOfTheRepliesAsTheLibraryWroteThem) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    ASSERT_TRUE(le_numero_serie_impressora_fiscal());
    EXPECT_EQ(texto_retorno, resposta(QStringLiteral("Bematech_FI_NumeroSerieMFD")).trimmed());
    // Without this, an empty reply and an empty result would count as a match in the comparison
    // above.
    EXPECT_FALSE(texto_retorno.isEmpty());
    ASSERT_TRUE(le_tipo_impressora_fiscal());
    // The function fills three buffers, of 15, 20 and 7 characters, and the type is the third,
    // hence index 2.
    EXPECT_EQ(tipo_impressora_fiscal.trimmed(),
              resposta(QStringLiteral("Bematech_FI_MarcaModeloTipoImpressoraMFD"), 2).trimmed());
    ASSERT_TRUE(le_cnpj_ie_usuario_impressora_fiscal());
    EXPECT_EQ(cnpj_usuario_impressora.trimmed(),
              resposta(QStringLiteral("Bematech_FI_CNPJMFD")).trimmed());
    EXPECT_EQ(ie_usuario_impressora.trimmed(),
              resposta(QStringLiteral("Bematech_FI_InscricaoEstadualMFD")).trimmed());
    EXPECT_EQ(cnpj_usuario_impressora.size(), 20);  // as returned, blanks and all
    ASSERT_TRUE(le_numero_caixa_impressora_fiscal());
    EXPECT_EQ(numero_caixa_impressora,
              resposta(QStringLiteral("Bematech_FI_NumeroCaixa")).trimmed().toInt());
    // The starting text shows that the read really replaces its argument. The six characters
    // checked below are the full width of the reply, so the coupon number comes back as text with
    // its width kept and not as a converted number.
    QString coo = QStringLiteral("antes");
    ecf::le_numero_cupom_impressora_fiscal(coo);
    EXPECT_EQ(coo.trimmed(), resposta(QStringLiteral("Bematech_FI_NumeroCupom")).trimmed());
    EXPECT_EQ(coo.size(), 6);
    const int ccf = ecf::le_contador_cupom_fiscal_impressora();
    EXPECT_EQ(ccf,
              resposta(QStringLiteral("Bematech_FI_ContadorCupomFiscalMFD")).trimmed().toInt());
    // The "x" is neither of the two valid answers, so an argument left alone can be told from one
    // that was read. Here it must be replaced by the single character of the reply; the same mark
    // is used further down for printers that must leave it as it is.
    QString truncamento = QStringLiteral("x");
    le_truncamento_impressora_fiscal(truncamento);
    EXPECT_EQ(argumentos(QStringLiteral("Bematech_FI_VerificaTruncamento"))
                  .at(0)
                  .toObject()
                  .value("tamanho")
                  .toInt(),
              1);
    EXPECT_EQ(truncamento, resposta(QStringLiteral("Bematech_FI_VerificaTruncamento")));
    EXPECT_TRUE(truncamento == QLatin1String("0") || truncamento == QLatin1String("1"));

    // A Daruma FS 345 answers its type in the integer, kept in codigo_retorno.
    ASSERT_TRUE(conecta(QStringLiteral("DARUMA"), QStringLiteral("FS 345")));
    ASSERT_TRUE(le_tipo_impressora_fiscal());
    // This function has no text buffer: its journal entry carries the integer under "saida". The
    // read keeps that number in codigo_retorno and also as decimal text in tipo_impressora_fiscal,
    // so both are compared with the same value.
    const int tipo = argumentos(QStringLiteral("Daruma_FI_VerificaTipoImpressora"))
                         .at(0)
                         .toObject()
                         .value(QStringLiteral("saida"))
                         .toInt();
    EXPECT_EQ(codigo_retorno, tipo);
    EXPECT_EQ(tipo_impressora_fiscal, QString::number(tipo));
    truncamento = QStringLiteral("x");
    le_truncamento_impressora_fiscal(truncamento);
    // On this model the truncation read leaves the caller's value as it was, so a caller has to
    // give the variable a sensible value beforehand.
    EXPECT_EQ(truncamento, QStringLiteral("x"));

    // Epson: the counters' reply cut where each counter lies, and a serial of 108 characters.
    ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T88V")));
    // One reply holds several counters at fixed places. The non-fiscal counter takes the six
    // characters from offset 18, and the coupon number the first six. With
    // "000123000004000005000042..." they would be 42 and "000123".
    const int gnf = le_contador_operacoes_nao_fiscais();
    const QString contadores = resposta(QStringLiteral("EPSON_Obter_Contadores")).trimmed();
    EXPECT_EQ(gnf, contadores.mid(18, 6).toInt());
    // The coupon number is compared with the reply taken for the counter before it, which also
    // means that reading must not move the counters.
    ecf::le_numero_cupom_impressora_fiscal(coo);
    EXPECT_EQ(coo, contadores.left(6));
    // Three alphabets give 78 characters and the digits 30 more, together the 108 of the Epson
    // buffer. As no two of the first 26 characters are alike, a cut at a wrong place would show.
    const QString longa = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3) +
                          QStringLiteral("012345678901234567890123456789");
    ASSERT_EQ(longa.size(), 108);
    // The simulator's falha scripts a reply as well as a failure: 0 is Epson's success code, so
    // this call succeeds with the long text, once.
    simulador().falha({{"funcao", "EPSON_Obter_Dados_Impressora"},
                       {"vezes", 1},
                       {"retorno", 0},
                       {"resposta", longa}});
    ASSERT_TRUE(le_numero_serie_impressora_fiscal());
    // The serial keeps the first 20 of the 108 characters, here "ABCDEFGHIJKLMNOPQRST". The rest
    // of the reply is dropped without an error.
    EXPECT_EQ(texto_retorno, longa.left(20));
    truncamento = QStringLiteral("x");
    le_truncamento_impressora_fiscal(truncamento);
    EXPECT_EQ(truncamento, QStringLiteral("x"));
}

TEST_F(LeiturasEcfTest, ACounterThatIsNoNumberIsAFailedReadNamingTheFunctionAndTheReply) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    // Each case names the function whose reply is spoilt, the counter that reads it, and whether
    // that counter follows its message with the question about printing again.
    struct Caso {
        const char* funcao;
        std::function<int()> le;
        bool pergunta;
    };
    const Caso casos[] = {
        {"Bematech_FI_ContadorCupomFiscalMFD",
         [] { return ecf::le_contador_cupom_fiscal_impressora(); }, false},
        {"Bematech_FI_NumeroOperacoesNaoFiscais",
         [] { return le_contador_operacoes_nao_fiscais(); }, true},
        {"Bematech_FI_ContadorRelatoriosGerenciaisMFD",
         [] { return le_contador_relatorios_gerenciais(); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcao);
        // The call itself succeeds, as 1 is the success code here, and so the failure comes from
        // the text alone. "12A4 6" has the six characters of a normal reply but holds a letter and
        // a blank, and must not be read as 12 or 1246.
        simulador().falha(
            {{"funcao", c.funcao}, {"vezes", 1}, {"retorno", 1}, {"resposta", "12A4 6"}});
        messages().answers = {false, true};  // the message, then the question where there is one
        // Zero is also a possible count, so a caller can tell this failure from a real zero only
        // by the error flag checked next.
        EXPECT_EQ(c.le(), 0);
        EXPECT_TRUE(erro_impressora_fiscal);
        // The second scripted answer is a yes, and it reaches confirmado only where the question
        // is asked. The coupon counter shows its message alone and leaves it false.
        EXPECT_EQ(confirmado, c.pergunta);
        const QStringList vistas = caixas();
        // Stops the test when the count is wrong, since the boxes are then read by index. The list
        // covers this case alone: each call of caixas() returns what was shown since the call
        // before it.
        ASSERT_EQ(vistas.size(), c.pergunta ? 2 : 1);
        EXPECT_TRUE(vistas[0].contains(QString::fromLatin1(c.funcao))) << vistas[0].toStdString();
        EXPECT_TRUE(vistas[0].contains(QStringLiteral("12A4 6"))) << vistas[0].toStdString();
        if (c.pergunta) {
            EXPECT_EQ(vistas[1],
                      QStringLiteral(
                          "Confirmação: A impressora não responde!\rDeseja imprimir novamente?"));
        }
        // The failure goes to the error log as well as to the screen, with the function named in
        // both.
        EXPECT_TRUE(
            logErros().contains(QStringLiteral("Função ECF.: ") + QString::fromLatin1(c.funcao)));
    }
    // The next read is clean again.
    EXPECT_GE(ecf::le_contador_cupom_fiscal_impressora(), 0);
    // The last case left the flag raised and nothing in the test lowers it, so the successful read
    // must do that itself. Otherwise one bad reply would make later good reads look failed.
    EXPECT_FALSE(erro_impressora_fiscal);
}

// Both counters go through the same library function and fail with the same code, so the
// difference in asking belongs to the counter and not to the call. The return value 0 is a failure
// for Daruma, though it is success for Epson.
TEST_F(LeiturasEcfTest, ACounterReadThatFailsAsksAgainOnlyWhereItsTableSays) {
    ASSERT_TRUE(conecta(QStringLiteral("DARUMA"), QStringLiteral("FS 600")));
    simulador().falha({{"funcao", "Daruma_FIMFD_RetornaInformacao"}, {"vezes", 1}, {"retorno", 0}});
    EXPECT_EQ(ecf::le_contador_cupom_fiscal_impressora(), 0);
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_EQ(caixas().size(), 1);  // the printer's message; no question
    // The first script was good for one call and is used up, so the second read needs its own.
    simulador().falha({{"funcao", "Daruma_FIMFD_RetornaInformacao"}, {"vezes", 1}, {"retorno", 0}});
    messages().answers = {false};
    EXPECT_EQ(le_contador_comprovantes_credito(), 0);
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_FALSE(confirmado);
    // These two are the message and the question of the second read; the box of the first was
    // already taken by the check above.
    EXPECT_EQ(caixas().size(), 2);
}

// Builds an expected rate table: the values go to positions 1 onwards, position 0 stays zero and
// so does the tail. aliquotas({7.00, 17.50}) has 7 at index 1 and 17.5 at index 2. At most 20
// values fit, as the index is not checked.
std::array<double, 21> aliquotas(std::initializer_list<double> valores) {
    std::array<double, 21> t{};
    std::size_t i = 1;
    for (double v : valores) {
        t[i++] = v;
    }
    return t;
}

TEST_F(LeiturasEcfTest, TheRateTableKeepsThePositiveRatesInThePrintersOrder) {
    // A row holds the reply to script for a brand's rate function, whether the read must succeed,
    // and the table it must leave. A failed read is expected to leave zeros, not the rates read
    // before the bad group.
    struct Caso {
        const char* nome;
        const char* marca;
        const char* modelo;
        const char* funcao;
        QJsonValue resposta;  // undefined: the simulator's own reply
        bool sucesso;
        std::array<double, 21> tabela;
    };
    QString epson23;
    // Each group has 24 characters: two for the position, four for the rate in hundredths and 18
    // blanks. The first is "010101", a rate of 1.01, and the last "232301", or 23.01. That makes
    // 23 groups for a table with 20 places.
    for (int i = 1; i <= 23; ++i) {
        epson23 += QStringLiteral("%1%2")
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(i * 100 + 1, 4, 10, QLatin1Char('0')) +
                   QString(18, QLatin1Char(' '));
    }
    epson23 += QChar(0);
    std::array<double, 21> vinte{};
    // The table takes the first 20 groups, 1.01 to 20.01. The three beyond that are dropped and
    // the read still succeeds.
    for (int i = 1; i <= 20; ++i) {
        vinte[static_cast<std::size_t>(i)] = i + 0.01;
    }
    // The zero in the middle is left out and the next rate moves up: "1800,1200,0000,0500," gives
    // 18, 12 and 5 at positions 1 to 3. The Epson reply that lacks a closing NUL gives an empty
    // table and still counts as success, which is why the 23 groups above end in one. In the last
    // row the good 1800 is lost together with the bad 1A00.
    const Caso casos[] = {
        {"bematech com zero no meio", "BEMATECH", "MP-20 FI", "Bematech_FI_RetornoAliquotas",
         QStringLiteral("1800,1200,0000,0500,"), true, aliquotas({18.00, 12.00, 5.00})},
        {"daruma", "DARUMA", "FS 345", "Daruma_FI_RetornoAliquotas", QStringLiteral("0700,1750,"),
         true, aliquotas({7.00, 17.50})},
        {"epson sem nul", "EPSON", "TM-T88V", "EPSON_Obter_Tabela_Aliquotas",
         QStringLiteral("T11800                  T21200                  "), true, aliquotas({})},
        {"epson com 23", "EPSON", "TM-T88V", "EPSON_Obter_Tabela_Aliquotas", epson23, true, vinte},
        {"grupo que nao e numero", "BEMATECH", "MP-4200 TH FI", "Bematech_FI_RetornoAliquotas",
         QStringLiteral("1800,1A00,0500,"), false, aliquotas({})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        // The scripted return must be the brand's own success code, 0 for Epson and 1 for the
        // other two; with the wrong one the read would fail before it got to the text.
        simulador().falha({{"funcao", c.funcao},
                           {"vezes", 1},
                           {"retorno", QString::fromLatin1(c.marca) == "EPSON" ? 0 : 1},
                           {"resposta", c.resposta}});
        // A rate no row uses, put in every position, so a place that the read forgot to clear
        // shows up as 99 instead of passing for an old zero.
        tabela_aliquotas_impressora.fill(99);
        EXPECT_EQ(le_tabela_aliquotas_impressora_fiscal(), c.sucesso);
        EXPECT_EQ(erro_impressora_fiscal, !c.sucesso);
        for (std::size_t i = 1; i <= 20; ++i) {
            EXPECT_NEAR(tabela_aliquotas_impressora[i], c.tabela[i], 1e-9) << "position " << i;
        }
        const QStringList vistas = caixas();
        EXPECT_EQ(vistas.size(), c.sucesso ? 0 : 1);
        if (!c.sucesso) {
            // The message quotes the group that could not be converted along with the function, so
            // the bad rate can be found on the printer.
            EXPECT_TRUE(vistas[0].contains(QString::fromLatin1(c.funcao)) &&
                        vistas[0].contains(QStringLiteral("1A00")))
                << vistas[0].toStdString();
        }
    }
    // The sales rate array is the same table.
    EXPECT_EQ(&tabela_aliquotas_impressora, &aliquotas_impressora);
}

// Here the rates are set in the simulator and each brand's function writes them in its own format,
// so no reply text is given. "T1800" must come back as 18.00. "S0500" starts with another letter,
// yet keeps its third place as 5.00.
TEST_F(LeiturasEcfTest, TheSimulatorsOwnRatesReadBackOnEveryBrand) {
    for (const auto& [marca, modelo] :
         {std::pair{"BEMATECH", "MP-4200 TH FI"}, std::pair{"DARUMA", "FS 600"},
          std::pair{"EPSON", "TM-T900F"}}) {
        SCOPED_TRACE(marca);
        ASSERT_TRUE(conecta(QString::fromLatin1(marca), QString::fromLatin1(modelo)));
        simulador().configura({{"aliquotas", QJsonArray{"T1800", "T1200", "S0500", "T0700"}}});
        ASSERT_TRUE(le_tabela_aliquotas_impressora_fiscal());
        // Compares whole arrays, so position 0 and the unused tail must be zero as well, whatever
        // an earlier read left there.
        EXPECT_EQ(tabela_aliquotas_impressora, aliquotas({18.00, 12.00, 5.00, 7.00}));
    }
}

TEST_F(LeiturasEcfTest, TheClockCheckAllowsAnHourEitherWayOnTheSameDate) {
    // A row sets both clocks and gives the verdict. The message is empty exactly where the clock
    // is accepted, so it also tells whether a box may appear.
    struct Caso {
        const char* marca;
        const char* modelo;
        QDateTime computador;
        QDateTime impressora;
        bool aceita;
        QString mensagem;
    };
    const QDate dia(2024, 3, 15);
    // 10:30 against 09:29 is 61 minutes, one more than the tolerance that the message names. The
    // three brands share this text, so it must not depend on how a brand returns its clock.
    const QString hora61 = QStringLiteral(
        "Atenção: O Sistema Detectou que a Hora da Máquina não é a Mesma Utilizada na Impressora "
        "Fiscal\r\r"
        "Hora da Máquina.............:   10:30:00\rHora da Impressora Fiscal..:   09:29:00\r\r"
        "Ajuste a Hora da Máquina de acordo com a Hora da Impressora Fiscal numa Tolerância de\r"
        "60 Minutos de Diferença para Emitir Cupom Fiscal");
    // On the same date 23:50 and 00:10 lie 1420 minutes apart, though a clock face would show 20.
    // The difference must not wrap around midnight.
    const QString virada = QStringLiteral(
        "Atenção: O Sistema Detectou que a Hora da Máquina não é a Mesma Utilizada na Impressora "
        "Fiscal\r\r"
        "Hora da Máquina.............:   23:50:00\rHora da Impressora Fiscal..:   00:10:00\r\r"
        "Ajuste a Hora da Máquina de acordo com a Hora da Impressora Fiscal numa Tolerância de\r"
        "60 Minutos de Diferença para Emitir Cupom Fiscal");
    // The times are equal and just the date differs, by one day. That alone refuses the sale, with
    // the date message in place of the one about the hour.
    const QString data = QStringLiteral(
        "Atenção: O Sistema Detectou que a Data da Máquina não é a Mesma Utilizada na Impressora "
        "Fiscal\r\r"
        "Data da Máquina.............:   15/03/2024\rData da Impressora Fiscal..:   14/03/2024\r\r"
        "Ajuste a Data da Máquina de acordo com a Data da Impressora Fiscal para Emitir Cupom "
        "Fiscal");
    // The accepted rows are 59 minutes off, once with the printer behind and once with it ahead,
    // so a check that tolerates one direction only would fail.
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", {dia, {10, 30}}, {dia, {9, 31}}, true, {}},
        {"BEMATECH", "MP-4200 TH FI", {dia, {10, 30}}, {dia, {11, 29}}, true, {}},
        {"BEMATECH", "MP-4200 TH FI", {dia, {10, 30}}, {dia, {9, 29}}, false, hora61},
        {"DARUMA", "FS 600", {dia, {10, 30}}, {dia, {9, 29}}, false, hora61},
        {"EPSON", "TM-T88V", {dia, {10, 30}}, {dia, {9, 29}}, false, hora61},
        {"EPSON", "TM-T88V", {dia, {10, 30}}, {dia, {9, 31}}, true, {}},
        {"BEMATECH", "MP-20 FI", {dia, {23, 50}}, {dia, {0, 10}}, false, virada},
        {"DARUMA", "FS 345", {dia, {10, 30}}, {dia.addDays(-1), {10, 30}}, false, data},
        {"EPSON", "TM-T900F", {dia, {10, 30}}, {dia.addDays(-1), {10, 30}}, false, data},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.impressora.toString().toStdString());
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        simulador().define_relogio(c.impressora);
        const QDateTime agora = c.computador;
        // The time is captured by value, as the function outlives this turn of the loop and still
        // serves the checks after it.
        relogio = [agora] { return agora; };
        EXPECT_EQ(verifica_data_hora_impressora_fiscal(), c.aceita);
        // A clock that was read but refused is no printer error: the result is false while the
        // flag stays down. The last case of the test shows the opposite, where the read itself
        // fails.
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_EQ(caixas(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        // Epson's clock read takes 14 characters here and 15 for the plain read.
        if (QString::fromLatin1(c.marca) == QLatin1String("EPSON")) {
            EXPECT_EQ(argumentos(QStringLiteral("EPSON_Obter_Hora_Relogio"))
                          .at(0)
                          .toObject()
                          .value("tamanho")
                          .toInt(),
                      14);
        }
    }
    // Still on the Epson of the last row, whose clock stands at 14/03/2024 10:30. The check above
    // made the first clock call on this connection, so index 1 below picks the one of this plain
    // read.
    ASSERT_TRUE(le_data_hora_impressora_fiscal());
    EXPECT_EQ(data_impressora, QStringLiteral("14/03/2024"));
    EXPECT_EQ(hora_impressora, QStringLiteral("10:30:00"));
    EXPECT_EQ(argumentos(QStringLiteral("EPSON_Obter_Hora_Relogio"), 1)
                  .at(0)
                  .toObject()
                  .value("tamanho")
                  .toInt(),
              15);

    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI")));
    simulador().define_relogio({dia, {8, 5, 9}});
    ASSERT_TRUE(le_data_hora_impressora_fiscal());
    // The MP-20 FI gives a year of two digits where Epson gave four, so data_impressora has no
    // fixed width. The hour 8:05:09 keeps its leading zeros.
    EXPECT_EQ(data_impressora, QStringLiteral("15/03/24"));
    EXPECT_EQ(hora_impressora, QStringLiteral("08:05:09"));

    // A clock that cannot be read: the flag, no message of its own beyond the printer's.
    simulador().falha(
        {{"funcao", "Bematech_FI_DataHoraImpressora"}, {"vezes", 1}, {"retorno", -6}});
    // With no clock to compare, the answer is a refusal, not a pass.
    EXPECT_FALSE(verifica_data_hora_impressora_fiscal());
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_EQ(caixas(),
              QStringList{QStringLiteral(
                  "Atenção: Impressora Desligada ou Cabo de Comunicação Desconectado !")});
}

TEST_F(LeiturasEcfTest, ABrandThatIsNoneOfTheThreeReadsSuccessWithEmptyValues) {
    // Brand and model are set by hand, without a connection. The model is one that Bematech has,
    // which shows that the brand decides: a known model under another brand must not reach its
    // functions.
    marca_impressora_fiscal = QStringLiteral("ELGIN");
    modelo_impressora_fiscal = QStringLiteral("MP-20 FI");
    texto_retorno = QStringLiteral("antes");
    EXPECT_TRUE(le_numero_serie_impressora_fiscal());
    // The read clears the shared text even though no printer answers, so the value of an earlier
    // read cannot be taken for this printer's.
    EXPECT_EQ(texto_retorno, QString());
    EXPECT_TRUE(le_grande_total_impressora_fiscal());
    EXPECT_TRUE(le_tipo_impressora_fiscal());
    EXPECT_EQ(tipo_impressora_fiscal, QString());
    EXPECT_TRUE(le_versao_firmware_impressora_fiscal());
    EXPECT_TRUE(le_numero_caixa_impressora_fiscal());
    EXPECT_TRUE(le_cnpj_ie_usuario_impressora_fiscal());
    EXPECT_EQ(cnpj_usuario_impressora, QString());
    EXPECT_TRUE(le_numero_usuario_impressora_fiscal());
    // The read must empty the table, position 0 included, as the comparison covers the whole
    // array.
    tabela_aliquotas_impressora.fill(3);
    EXPECT_TRUE(le_tabela_aliquotas_impressora_fiscal());
    EXPECT_EQ(tabela_aliquotas_impressora, aliquotas({}));
    QString coo;
    ecf::le_numero_cupom_impressora_fiscal(coo);
    EXPECT_EQ(coo, QStringLiteral("0"));
    // Here the value becomes "0", unlike on the Daruma and Epson models above, where the caller's
    // own value stays.
    QString truncamento;
    le_truncamento_impressora_fiscal(truncamento);
    EXPECT_EQ(truncamento, QStringLiteral("0"));
    EXPECT_EQ(ecf::le_contador_cupom_fiscal_impressora(), 0);
    EXPECT_EQ(le_contador_operacoes_nao_fiscais(), 0);
    EXPECT_EQ(le_contador_comprovantes_credito(), 0);
    EXPECT_EQ(le_contador_relatorios_gerenciais(), 0);
    data_impressora = QStringLiteral("antes");
    EXPECT_TRUE(le_data_hora_impressora_fiscal());
    // Date and hour are the exception to the empty values: the read reports success and keeps the
    // old text. A caller can't tell from the result that no clock was read.
    EXPECT_EQ(data_impressora, QStringLiteral("antes"));
    // With no clock to read, the check lets the sale go on, with neither message nor error flag.
    EXPECT_TRUE(verifica_data_hora_impressora_fiscal());
    EXPECT_FALSE(erro_impressora_fiscal);
    EXPECT_TRUE(caixas().isEmpty());
}

}  // namespace leituras_ecf
}  // namespace zx::test
