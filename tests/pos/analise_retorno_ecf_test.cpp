// How the printer layer judges each call: the three brands' status analyses on results and
// status bytes the simulator is made to report, what is logged, shown and beeped, TEF mode,
// the line width, and a library or entry point that is not there.
#include "platform/ui/abort.h"
#include "pos/impressora_fiscal_teste.h"
#include "support/scripted_messages.h"

#include <QJsonDocument>

namespace zx::test {
namespace analise_retorno_ecf {

using namespace zx::ecf;

// The base fixture connects a simulated printer and collects its boxes, log and calls. This class
// adds one helper, so a test can vary just the simulated answer and watch the same read go through
// the analysis of whichever brand is connected.
class AnaliseRetornoEcfTest : public ImpressoraFiscalTest {
protected:
    // The serial number read (the call the Bematech analysis logs in lower case) after the
    // simulator was told to answer it with this fault.
    bool leSerieCom(const QString& funcao, const QJsonObject& falha) {
        // The copy takes the function name and a count of one, so the fault is spent by this
        // single read and the calls after it get normal answers.
        QJsonObject f = falha;
        f.insert(QStringLiteral("funcao"), funcao);
        f.insert(QStringLiteral("vezes"), 1);
        simulador().falha(f);
        // The journal is emptied just before the read, so funcoes() and chamadas() show this
        // read's calls alone. The tests that expect exactly one unlock, or a given last call,
        // depend on it.
        limpaDiario();
        return le_numero_serie_impressora_fiscal();
    }
};

// One simulated answer and the judgement expected for it. Success and message are independent: a
// status can show a message and still count as success. The texts hold accents, so they must be
// read back with fromUtf8.
struct CasoStatus {
    const char* nome;
    int retorno;
    int ack;
    int st1;
    int st2;
    bool sucesso;
    const char* mensagem;  // "" when nothing is shown
    bool cupom_aberto;
};

// Bits of a status byte add up, and their texts are joined from the highest bit down, each ended
// by "\r". For example st2 = 16 + 1 gives two lines in one message. Bit 64 of st1 alone is silent,
// and with bit 128 it adds no text. A result other than 1 gives a single text without "\r", and a
// code with no entry, such as -24, is named by its number.
const CasoStatus kEcfCasosBematech[] = {
    {"tudo zero", 1, 6, 0, 0, true, "", false},
    {"pouco papel", 1, 6, 64, 0, true, "", false},
    {"cupom aberto", 1, 6, 2, 0, false, "Cupom Fiscal Aberto\r", true},
    {"fim de papel com pouco papel", 1, 6, 128 + 64, 0, true, "Fim de Papel\r", false},
    {"dois bits de st2", 1, 6, 0, 16 + 1, false, "Alíquota não Programada\rComando não executado\r",
     false},
    {"relogio e parametros", 1, 6, 32 + 1, 0, false,
     "Erro no Relógio\rNúmero de Parâmetros Inválidos\r", false},
    {"sem comunicacao", 0, 6, 0, 0, false,
     "Erro de comunicação da impressora fiscal. Verifique se o cabo está conectado ou se a "
     "impressora está ligada !",
     false},
    {"parametro invalido", -2, 6, 0, 0, false, "Parâmetro inválido na Função !", false},
    {"yanco", -30, 6, 0, 0, false, "Função incompatível com a impressora fiscal YANCO !", false},
    {"codigo fora da tabela", -24, 6, 0, 0, false, "Erro -24 não catalogado pela impressora fiscal",
     false},
};

TEST_F(AnaliseRetornoEcfTest, BematechJudgesEachResultAndStatusByteAsItsTableSays) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI")));
    for (const CasoStatus& c : kEcfCasosBematech) {
        SCOPED_TRACE(c.nome);
        // The beep counter keeps running through the loop, so each case is measured as a
        // difference from its value here.
        const int beeps = avisos_sonoros_impressora;
        const bool ok =
            leSerieCom(QStringLiteral("Bematech_FI_NumeroSerie"),
                       {{"retorno", c.retorno}, {"ack", c.ack}, {"st1", c.st1}, {"st2", c.st2}});
        EXPECT_EQ(ok, c.sucesso);
        // The global error flag must be the exact opposite of the value returned, including in the
        // case that shows a message yet succeeds.
        EXPECT_EQ(erro_impressora_fiscal, !c.sucesso);
        // The open-receipt flag has to be set anew by every read: the case after "cupom aberto"
        // expects false again.
        EXPECT_EQ(cupom_aberto_detectado, c.cupom_aberto);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        const QStringList esperadas = mensagem.isEmpty()
                                          ? QStringList{}
                                          : QStringList{QStringLiteral("Atenção: ") + mensagem};
        // Comparing the whole list also proves that two status texts share one box. Reading
        // caixas() empties it, so the next case starts with none.
        EXPECT_EQ(caixas(), esperadas);
        EXPECT_EQ(avisos_sonoros_impressora - beeps, mensagem.isEmpty() ? 0 : 1);
        const QString log = logErros();
        // The split is on the message and not on success. The end-of-paper case returns true, yet
        // it is beeped, logged and followed by leaving TEF mode like a failure.
        if (mensagem.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
            EXPECT_FALSE(funcoes().contains(QStringLiteral("Bematech_FI_FinalizaModoTEF")));
        } else {
            // Logged under the name as the read passes it, and the TEF mode left.
            EXPECT_TRUE(log.contains(QStringLiteral("Função ECF.: bematech_fi_numeroserie\r\n")))
                << log.toStdString();
            EXPECT_TRUE(log.contains(mensagem)) << log.toStdString();
            EXPECT_EQ(funcoes().last(), QStringLiteral("Bematech_FI_FinalizaModoTEF"));
        }
    }
}

// The result here is 1, which alone would be success, so it is the ack value 21 that makes the
// read fail. Unlike the status texts, this message does not obey oculta_mensagem_impressora.
TEST_F(AnaliseRetornoEcfTest, ANakIsShownEvenWhileMessagesAreHiddenAndWithoutBeeping) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    const QString nak =
        QStringLiteral("A Impressora retornou NAK !  Erro de Protocolo de Comunicação !");
    for (const bool oculta : {false, true}) {
        SCOPED_TRACE(oculta);
        oculta_mensagem_impressora = oculta;
        EXPECT_FALSE(leSerieCom(QStringLiteral("Bematech_FI_NumeroSerieMFD"),
                                {{"retorno", 1}, {"ack", 21}}));
        EXPECT_EQ(caixas(), QStringList{QStringLiteral("Atenção: ") + nak});
        // The counter itself is compared, not a difference, because neither pass of the loop may
        // beep.
        EXPECT_EQ(avisos_sonoros_impressora, 0);
        const QString log = logErros();
        // This model's read goes through the MFD entry point, and the log keeps the mixed case in
        // which the read passes that name.
        EXPECT_TRUE(log.contains(QStringLiteral("Função ECF.: bematech_fi_numeroserieMfd\r\n")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(nak));
        EXPECT_TRUE(funcoes().contains(QStringLiteral("Bematech_FI_FinalizaModoTEF")));
    }
}

TEST_F(AnaliseRetornoEcfTest, HiddenMessagesAreStillLoggedAndBeepedButNotShown) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI")));
    oculta_mensagem_impressora = true;
    // st1 = 128 + 16 = 144 gives two texts. Bit 128 passed as success in the table above when
    // joined with 64, so it is bit 16, the printer in error, that makes this read fail.
    EXPECT_FALSE(
        leSerieCom(QStringLiteral("Bematech_FI_NumeroSerie"), {{"retorno", 1}, {"st1", 128 + 16}}));
    EXPECT_TRUE(caixas().isEmpty());
    // Two texts in one message make one beep, and hiding the box does not silence it.
    EXPECT_EQ(avisos_sonoros_impressora, 1);
    const QString log = logErros();
    EXPECT_TRUE(log.contains(QStringLiteral("Função ECF.: bematech_fi_numeroserie\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fim de Papel\rImpressora em Erro\r")))
        << log.toStdString();
}

// The same bytes are judged differently from the table above: st1 = 128 is a failure here, and -24
// has a text of its own. Only an answer that yields a text fails, so both -99 and 7 pass.
const CasoStatus kEcfCasosDaruma[] = {
    {"tudo zero", 1, 6, 0, 0, true, "", false},
    {"pouco papel", 1, 6, 64, 0, true, "", false},
    {"papel acabou", 1, 6, 128, 0, false, "O Papel Acabou\r", false},
    {"cupom aberto", 1, 6, 2, 0, false, "Cupom Fiscal Aberto\r", true},
    {"ram e metodo", 1, 6, 0, 32 + 1, false, "Erro na Memória RAM\rMétodo não executado\r", false},
    {"forma de pagamento", -24, 6, 0, 0, false, "Forma de pagamento não programada.", false},
    {"nao e mfd", -11, 6, 0, 0, false,
     "Método não pode ser executado, impressora conectada não é uma MFD.", false},
    // A code of no message is no failure on Daruma.
    {"codigo sem mensagem", -99, 6, 0, 0, true, "", false},
    {"codigo positivo", 7, 6, 0, 0, true, "", false},
};

TEST_F(AnaliseRetornoEcfTest, DarumaJudgesItsOwnTablesAndPassesACodeWithoutMessage) {
    ASSERT_TRUE(conecta(QStringLiteral("DARUMA"), QStringLiteral("FS 345")));
    for (const CasoStatus& c : kEcfCasosDaruma) {
        SCOPED_TRACE(c.nome);
        const bool ok =
            leSerieCom(QStringLiteral("Daruma_FI_NumeroSerie"),
                       {{"retorno", c.retorno}, {"ack", c.ack}, {"st1", c.st1}, {"st2", c.st2}});
        EXPECT_EQ(ok, c.sucesso);
        // As with the other brand, the flag must fall back to false on the read after the open
        // receipt.
        EXPECT_EQ(cupom_aberto_detectado, c.cupom_aberto);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(caixas(), mensagem.isEmpty()
                                ? QStringList{}
                                : QStringList{QStringLiteral("Atenção: ") + mensagem});
        const QString log = logErros();
        // In this table a message and a failure go together, so the log entry is expected exactly
        // when there is a message. The name is logged in its own case.
        EXPECT_EQ(log.contains(QStringLiteral("Função ECF.: Daruma_FI_NumeroSerie\r\n")),
                  !mensagem.isEmpty());
        // The keyboard is unlocked after a failure, with "0".
        const QList<QJsonObject> destravas =
            simulador().chamadas(QStringLiteral("Daruma_TEF_TravarTeclado"));
        // One unlock per failed read and none after a good one. The count holds because leSerieCom
        // empties the journal before each read.
        EXPECT_EQ(destravas.size(), mensagem.isEmpty() ? 0 : 1);
        if (!destravas.isEmpty()) {
            // The argument is journalled as the text "0" and not as a number, so it is compared as
            // a string.
            EXPECT_EQ(destravas[0].value(QStringLiteral("args")).toArray().at(0).toString(),
                      QStringLiteral("0"));
        }
    }
}

TEST_F(AnaliseRetornoEcfTest, EpsonShowsItsOwnMessageOrTheWholeStateAndDistrustsAFailedStateRead) {
    ASSERT_TRUE(conecta(QStringLiteral("EPSON"), QStringLiteral("TM-T88V")));
    // The fault is a whole JSON object here because this brand reports its state as strings and
    // not as status bytes. An empty mensagem means that no box may appear.
    struct Caso {
        const char* nome;
        QJsonObject falha;
        bool sucesso;
        QString mensagem;
    };
    // Results 0 and 1 both succeed, and then a message from the printer is ignored. On failure the
    // printer's own message is shown. If that is empty, the two 16-character states are spelled
    // out instead. Zeros give text too: a leading 0 in the printer state reads "Impressora Online"
    // and a leading 1 "Impressora Offline".
    const Caso casos[] = {
        {"sucesso", {{"retorno", 0}}, true, {}},
        {"um tambem e sucesso",
         {{"retorno", 1}, {"epson_mensagem", "nao deve aparecer"}},
         true,
         {}},
        {"mensagem da impressora",
         {{"retorno", 5}, {"epson_mensagem", "Papel acabou na estacao de recibo"}},
         false,
         QStringLiteral("Papel acabou na estacao de recibo")},
        {"estado inteiro",
         {{"retorno", 5},
          {"epson_mensagem", ""},
          {"epson_estado_impressora", "0001000000000000"},
          {"epson_estado_fiscal", "1100000010000001"}},
         false,
         QStringLiteral(
             "Impressora Online\rGaveta = 1\rEstação recibo\rModo Fiscalizado\rModo de operação "
             "normal\r"
             "Memória Fiscal em operação normal\rPeríodo de vendas aberto\rCupom Fiscal aberto\r")},
        {"estado desligada",
         {{"retorno", 5},
          {"epson_mensagem", ""},
          {"epson_estado_impressora", "1110011100000011"},
          {"epson_estado_fiscal", "0001110000001000"}},
         false,
         QStringLiteral("Impressora Offline\rErro de impressão\rTampa superior aberta\rGaveta = 0\r"
                        "Leitura do MICR\rAguardando retirada do papel\rSem papel\rPouco papel\r"
                        "Modo bloqueado\rModo de Intervenção Técnica\rErro de leitura/escrita da "
                        "Memória Fiscal\r"
                        "Período de vendas fechado\rComprovante Não-Fiscal\r")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool ok = leSerieCom(QStringLiteral("EPSON_Obter_Dados_Impressora"), c.falha);
        EXPECT_EQ(ok, c.sucesso);
        // The boxes are kept in a variable because reading them empties the list, and they are
        // looked at more than once below.
        const QStringList vistas = caixas();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join('|').toStdString();
        } else {
            ASSERT_EQ(vistas.size(), 1);
            // Both sides are trimmed, so the "\r" at the end of the state text does not matter,
            // while those between its lines still do.
            EXPECT_EQ(vistas[0].trimmed(), (QStringLiteral("Atenção: ") + c.mensagem).trimmed());
            EXPECT_TRUE(logErros().contains(
                QStringLiteral("Função ECF.: EPSON_Obter_Dados_Impressora\r\n")));
        }
        // Epson neither leaves TEF mode nor unlocks anything after a failure.
        EXPECT_FALSE(funcoes().contains(QStringLiteral("EPSON_Sys_Bloquear_Entradas")));
    }

    // A call that succeeded is still a failure when the state read itself fails.
    simulador().falha(
        {{"funcao", "EPSON_Obter_Estado_ImpressoraEX"}, {"vezes", 1}, {"retorno", 1}});
    // The fault is set on the state read and not on the total's own call. Its result 1, which is
    // success for the data read above, counts as failure here, and the single box carries the
    // general text.
    EXPECT_FALSE(le_grande_total_impressora_fiscal());
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Atenção: Erro não catalogado")});
}

TEST_F(AnaliseRetornoEcfTest, TefModeCallsThePrinterOnlyForDialUpTef) {
    // The arguments are QJsonValue so that their type counts as well: one brand takes the text "1"
    // and another the number 1. Undefined marks calls whose arguments are not checked.
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* funcao_inicio;
        QJsonValue arg_inicio;
        const char* funcao_fim;
        QJsonValue arg_fim;
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", "Bematech_FI_IniciaModoTEF", QJsonValue::Undefined,
         "Bematech_FI_FinalizaModoTEF", QJsonValue::Undefined},
        {"DARUMA", "FS 600", "Daruma_TEF_TravarTeclado", "1", "Daruma_TEF_TravarTeclado", "0"},
        {"EPSON", "TM-T900F", "EPSON_Sys_Bloquear_Entradas", 1, "EPSON_Sys_Bloquear_Entradas", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        // Dedicated TEF, no TEF and an empty setting must all leave the printer alone. The check
        // after the loop covers all six calls, and it also needs connecting to leave nothing in
        // the journal.
        for (const char* tipo : {"Nenhum", "TEF Dedicado", ""}) {
            defineTipoTef(QString::fromLatin1(tipo));
            inicia_modo_tef_impressora_fiscal();
            finaliza_modo_tef_impressora_fiscal();
        }
        EXPECT_TRUE(funcoes().isEmpty()) << funcoes().join(',').toStdString();

        defineTipoTef(QStringLiteral("TEF Discado"));
        inicia_modo_tef_impressora_fiscal();
        finaliza_modo_tef_impressora_fiscal();
        const QList<QJsonObject> diario = simulador().diario();
        // Only the first two entries are fixed, so further calls may follow them. The assertion
        // keeps the indexing below within the list.
        ASSERT_GE(diario.size(), 2);
        EXPECT_EQ(diario[0].value(QStringLiteral("funcao")).toString(),
                  QString::fromLatin1(c.funcao_inicio));
        EXPECT_EQ(diario[1].value(QStringLiteral("funcao")).toString(),
                  QString::fromLatin1(c.funcao_fim));
        if (!c.arg_inicio.isUndefined()) {
            EXPECT_EQ(diario[0].value(QStringLiteral("args")).toArray().at(0), c.arg_inicio);
            EXPECT_EQ(diario[1].value(QStringLiteral("args")).toArray().at(0), c.arg_fim);
        }
        EXPECT_TRUE(caixas().isEmpty());
    }
}

TEST_F(AnaliseRetornoEcfTest, LeavingTefModeIgnoresWhatThePrinterAnswers) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    defineTipoTef(QStringLiteral("TEF Discado"));
    // Result 0 is the communication failure of the status table. It is set for one call only, so
    // the read at the end meets a printer that answers again.
    simulador().falha({{"funcao", "Bematech_FI_FinalizaModoTEF"}, {"vezes", 1}, {"retorno", 0}});
    finaliza_modo_tef_impressora_fiscal();  // shows the printer's message and goes on
    EXPECT_EQ(caixas().size(), 1);
    EXPECT_TRUE(le_numero_serie_impressora_fiscal());
}

TEST_F(AnaliseRetornoEcfTest, TheLineWidthFollowsBrandAndModel) {
    struct Caso {
        const char* marca;
        const char* modelo;
        int colunas;
    };
    // The model counts only within its brand: "MP-20 FI" gives 40 columns under the first brand
    // but 48 under two others. An empty or unlisted brand gives 48.
    const Caso casos[] = {
        {"BEMATECH", "MP-20 FI", 40},
        {"BEMATECH", "MP-25 FI", 40},
        {"BEMATECH", "MP-40 FI", 40},
        {"BEMATECH", "MP-50 FI", 40},
        {"BEMATECH", "MP-4200 TH FI", 48},
        {"EPSON", "TM-T800F", 57},
        {"EPSON", "TM-T900F", 57},
        {"EPSON", "TM-T88V", 56},
        {"DARUMA", "FS 345", 48},
        {"DARUMA", "MP-20 FI", 48},
        {"", "", 48},
        {"ELGIN", "MP-20 FI", 48},
    };
    for (const Caso& c : casos) {
        // The two globals are set directly, without connecting a printer, because the width is
        // worked out from these names alone.
        marca_impressora_fiscal = QString::fromLatin1(c.marca);
        modelo_impressora_fiscal = QString::fromLatin1(c.modelo);
        EXPECT_EQ(retorna_colunas_impressora_fiscal(), c.colunas) << c.marca << " " << c.modelo;
    }
}

TEST_F(AnaliseRetornoEcfTest, AMissingLibraryOrEntryPointIsNamedOnceAndFailsLikeThePrinter) {
    // The library file is not where the settings say.
    const QString ausente =
        QString::fromStdString(tempDir()) + QStringLiteral("/nao_existe/BEMAFI32.so");
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI")));
    // The printer is connected with a good path first. The changed setting takes effect when the
    // library is loaded again on the next line.
    configura(QStringLiteral("BEMAFI32"), ausente);
    EXPECT_FALSE(carrega_impressora_fiscal());
    const QStringList inicio = caixas();
    ASSERT_EQ(inicio.size(), 1);
    // Only the start is compared, since the box at loading may go on after the path. The box of
    // the later read must match in full.
    EXPECT_TRUE(inicio[0].startsWith(
        QStringLiteral("Atenção: Biblioteca da impressora fiscal não encontrada: ") + ausente))
        << inicio[0].toStdString();

    // With no library loaded the read still returns in the ordinary way: false, the error flag
    // set, one box and one log entry.
    EXPECT_FALSE(le_numero_serie_impressora_fiscal());
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_EQ(
        caixas(),
        QStringList{QStringLiteral("Atenção: Biblioteca da impressora fiscal não encontrada: ") +
                    ausente});
    EXPECT_TRUE(logErros().contains(QStringLiteral("Função ECF.: Bematech_FI_NumeroSerie\r\n")));

    // A library that lacks the entry point: the MFD library given as the brand's.
    configura(QStringLiteral("BEMAFI32"), SimuladorEcf::biblioteca(QStringLiteral("BemaMFD")));
    // Loading succeeds because the file exists and is a library. The lack of the entry point comes
    // out only when that function is called.
    EXPECT_TRUE(carrega_impressora_fiscal());
    // This answers "no" to the question whether to print again. A "yes" would repeat a call that
    // cannot succeed.
    messages().answers = {false};
    EXPECT_EQ(le_contador_operacoes_nao_fiscais(), 0);
    EXPECT_TRUE(erro_impressora_fiscal);
    // The order matters: the missing entry point is named first, and only then comes the general
    // question. The counter read returns 0, so the error flag is what tells failure from a true
    // zero.
    EXPECT_EQ(
        caixas(),
        (QStringList{QStringLiteral("Atenção: Função Bematech_FI_NumeroOperacoesNaoFiscais não "
                                    "encontrada na biblioteca BemaMFD.so"),
                     QStringLiteral("Confirmação: A impressora não responde!\rDeseja imprimir "
                                    "novamente?")}));
    // Opening a receipt does not report failure by its return value: it throws Abort, which leaves
    // the caller's whole operation, after showing a single box.
    EXPECT_THROW(abre_cupom_fiscal(), Abort);
    EXPECT_EQ(caixas().size(), 1);
}

}  // namespace analise_retorno_ecf
}  // namespace zx::test
