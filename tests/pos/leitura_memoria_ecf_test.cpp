// The fiscal-memory reading by dates and the till's monthly reading of the previous month, on
// the printer simulator, with the log LOG_LEITURA_MEMORIA_FISCAL.TXT in the program's folder.
#include "platform/ui/abort.h"
#include "pos/impressora_ecf_caixa_teste.h"

#include "common/configuracao_inicial.h"
#include "support/processos_teste.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cstdio>

namespace zx::test {
namespace leitura_memoria_ecf_teste {

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The function returns void because ASSERT_TRUE needs it, and a failure leaves only this helper,
// not the calling test. The file is closed on return, so a child process started afterwards sees
// the whole content.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class LeituraMemoriaEcfTest : public ImpressoraEcfCaixaTest {
protected:
    QString log() const { return pasta_ + QStringLiteral("/LOG_LEITURA_MEMORIA_FISCAL.TXT"); }
    // Every reading call the printer received, as "function(arguments)".
    QStringList leituras() const {
        QStringList l;
        for (const QJsonObject& c : simulador_->diario()) {
            const QString f = c.value(QStringLiteral("funcao")).toString();
            // Status and set-up calls are left out by name, so the expected lists do not depend on
            // how often the till asks for the printer's state.
            if (!f.contains(QLatin1String("Leitura"))) {
                continue;
            }
            QStringList a;
            for (const QJsonValue& v : c.value(QStringLiteral("args")).toArray()) {
                // Arguments that are neither text nor numbers are skipped. A call with the texts
                // 01/12/2023 and 31/12/2023 becomes "function(01/12/2023,31/12/2023)".
                if (v.isString() || v.isDouble()) {
                    a << (v.isString() ? v.toString() : QString::number(v.toInt()));
                }
            }
            // The log's path changes with the test's folder, so it is replaced by a fixed mark. A
            // file written next to the log shows up as "<log>.novo".
            QString chamada = f + QLatin1Char('(') + a.join(QLatin1Char(',')) + QLatin1Char(')');
            l << chamada.replace(log(), QStringLiteral("<log>"));
        }
        return l;
    }
};

TEST_F(LeituraMemoriaEcfTest, PreviousMonthIsReadOnceAndRemembered) {
    // The range runs from the first to the last day of the month before hoje. 15 January 2024
    // gives 01/12/2023 to 31/12/2023, and 10 March 2024 gives 01/02/2024 to 29/02/2024, a leap
    // year. The log holds month and year, so 02/2023 does not count as February 2024. On the MFD
    // models the call succeeds without a reading and without creating a log.
    struct Caso {
        const char* nome;
        const char* marca;
        const char* modelo;
        QDate hoje;
        QByteArray log_antes;  // "<none>": no log
        bool falha;
        bool resultado;
        QByteArray log_depois;
        QStringList leituras;
    } casos[] = {
        {"January reads December of the year before",
         "BEMATECH",
         "MP-20 FI",
         {2024, 1, 15},
         "<none>",
         false,
         true,
         "12/2023\r\n",
         {"Bematech_FI_LeituraMemoriaFiscalData(01/12/2023,31/12/2023)"}},
        {"month already read",
         "BEMATECH",
         "MP-40 FI",
         {2024, 3, 10},
         "02/2024\r\n",
         false,
         true,
         "02/2024\r\n",
         {}},
        {"the same month of another year is read",
         "BEMATECH",
         "MP-40 FI",
         {2024, 3, 10},
         "02/2023\r\n",
         false,
         true,
         "02/2024\r\n",
         {"Bematech_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"an older month is replaced",
         "DARUMA",
         "FS 345",
         {2024, 3, 10},
         "01/2024\r\n",
         false,
         true,
         "02/2024\r\n",
         {"Daruma_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"a failed reading keeps the older month",
         "BEMATECH",
         "MP-25 FI",
         {2024, 3, 10},
         "01/2024\r\n",
         true,
         false,
         "01/2024\r\n",
         {"Bematech_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"Epson takes the dates as digits",
         "EPSON",
         "TM-T88FB",
         {2024, 1, 15},
         "<none>",
         false,
         true,
         "12/2023\r\n",
         {"EPSON_RelatorioFiscal_Leitura_MF(01122023,31122023,17,<log>.novo,10000)"}},
        {"an MFD Bematech keeps its own readings",
         "BEMATECH",
         "MP-4200 TH FI",
         {2024, 1, 15},
         "<none>",
         false,
         true,
         "<none>",
         {}},
        {"an MFD Daruma keeps its own readings",
         "DARUMA",
         "FS 600",
         {2024, 1, 15},
         "<none>",
         false,
         true,
         "<none>",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one folder, so the log of the case before would decide whether this one
        // reads at all.
        QFile::remove(log());
        if (c.log_antes != "<none>") {
            grava(log(), c.log_antes);
        }
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        hoje_ = QDateTime(c.hoje, QTime(9, 0));
        // The "*" makes the next call fail whatever its name, and only once. The failed reading
        // still appears in the printer's journal, so the expected list holds it although the log
        // does not move on.
        if (c.falha) {
            simulador().falha(QJsonObject{{"funcao", "*"}, {"vezes", 1}, {"retorno", 0}});
        }
        EXPECT_EQ(ecf::le_memoria_fiscal_mes_anterior(), c.resultado);
        EXPECT_EQ(erro_impressora_fiscal, c.falha);
        EXPECT_EQ(conteudo(log()), c.log_depois);
        EXPECT_EQ(leituras(), c.leituras);
        // The log was left at 01/2024, so the month still counts as unread and the second attempt
        // makes the reading. Had the failure been recorded as done, February would never be read.
        if (c.falha) {
            // The next start tries again, and now the reading goes through.
            simulador().limpa_diario();
            EXPECT_TRUE(ecf::le_memoria_fiscal_mes_anterior());
            EXPECT_EQ(conteudo(log()), "02/2024\r\n");
        }
        mensagens();
    }
}

// The till's start-up loads the printer and makes the previous month's reading on its own.
TEST_F(LeituraMemoriaEcfTest, TheTillsStartReadsThePreviousMonth) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-40 FI"));
    // The helper sets up the printer, and unloading it again forces the start-up call to load it
    // by itself before the reading.
    ecf::descarrega_impressora_fiscal();
    hoje_ = QDateTime(QDate(2024, 1, 15), QTime(8, 0));
    ecf::inicia_impressora_fiscal_frente_caixa();
    EXPECT_EQ(leituras(),
              QStringList{"Bematech_FI_LeituraMemoriaFiscalData(01/12/2023,31/12/2023)"});
    EXPECT_EQ(conteudo(log()), "12/2023\r\n");
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(LeituraMemoriaEcfTest, NoSupportedPrinterMeansNoMonthlyReading) {
    ecf::descarrega_impressora_fiscal();
    // The model is a name the Bematech cases use with success, so it is the brand that rules the
    // printer out. The function returns false without creating a log or showing a message.
    marca_impressora_fiscal = QStringLiteral("SWEDA");
    modelo_impressora_fiscal = QStringLiteral("MP-20 FI");
    EXPECT_FALSE(ecf::le_memoria_fiscal_mes_anterior());
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_EQ(mensagens(), QStringList());
}

// The child of the kill test: the monthly reading on 15 January 2024 in the folder it is given
// (settings, log and the simulator's folder through ZX_ECF_SIM). Skipped in a normal run.
TEST(LeituraMemoriaEcfFilho, DISABLED_LeituraMensal) {
    // Asking for disabled tests by hand would also start this one. Without the folder in the
    // environment it ends here, before any setting is touched.
    const QString pasta = qEnvironmentVariable("ZX_ECF_LEITURA_PASTA");
    if (pasta.isEmpty()) {
        GTEST_SKIP();
    }
    // This is a plain TEST without the fixture, so the settings file, the program folder and the
    // clock are set by hand. They come before the printer is loaded. The date makes 12/2023 the
    // month to read.
    arquivo_ini = pasta + QStringLiteral("/zentorix.ini");
    diretorio_programa = pasta;
    relogio = [] { return QDateTime(QDate(2024, 1, 15), QTime(9, 0)); };
    ASSERT_TRUE(ecf::carrega_impressora_fiscal());
    EXPECT_TRUE(ecf::le_memoria_fiscal_mes_anterior());
}

// The simulator kills the till right after the printer did the reading or answered its status:
// the log then still names the month read before, never nothing nor the printer's own text.
TEST_F(LeituraMemoriaEcfTest, ATillKilledDuringTheReadingKeepsTheOldLog) {
    // morre_apos counts the printer calls the child gets to make: 1 kills it once the reading is
    // done, 2 once the status has been answered as well.
    struct Caso {
        const char* marca;
        const char* modelo;
        int morre_apos;
    } casos[] = {
        {"BEMATECH", "MP-20 FI", 1}, {"BEMATECH", "MP-20 FI", 2}, {"DARUMA", "FS 345", 1},
        {"EPSON", "TM-T88FB", 1},    {"EPSON", "TM-T88FB", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " killed after call " + std::to_string(c.morre_apos));
        // The child runs in January 2024, so a log naming November makes the reading due. It also
        // differs from the 12/2023 that a completed run would write, so an early replacement
        // shows.
        grava(log(), "11/2023\r\n");
        SimuladorEcf& sim = impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        // The kill has to be set up before the child starts, because the child works with this
        // same simulator.
        sim.morre_apos(c.morre_apos);
        QProcess filho;
        // The child is this test program again, filtered down to one test. That test has the
        // DISABLED_ prefix, so the second argument is needed for it to run at all.
        filho.setProgram(QCoreApplication::applicationFilePath());
        filho.setArguments(
            {QStringLiteral("--gtest_filter=LeituraMemoriaEcfFilho.DISABLED_LeituraMensal"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
        // The child gets the whole environment of this process plus the folder. Starting from an
        // empty one would lose ZX_ECF_SIM, and the child would not find the simulator.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZX_ECF_LEITURA_PASTA"), pasta_);
        filho.setProcessEnvironment(ambiente);
        filho.start();
        ASSERT_TRUE(aguardaFim(filho)) << filho.readAllStandardOutput().toStdString();
        // A child killed by a signal is reported as CrashExit, while one that ends with failed
        // checks still counts as a normal exit. The test therefore proves that the kill took
        // place.
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit)
            << filho.readAllStandardOutput().toStdString();
        EXPECT_EQ(conteudo(log()), "11/2023\r\n");
        // The printer did make the reading the till did not live to remember.
        EXPECT_EQ(leituras().size(), 1);
    }
}

// The till killed in turn at each system call that touches the log (strace delivers SIGKILL at
// the N-th one), until a run gets through: each time the log names the month read before or
// the new one, never none. With the new log written apart and renamed over the old, the last
// kill comes between the writing and the renaming.
TEST_F(LeituraMemoriaEcfTest, ATillKilledAtEveryStepOfTheLogReplacementLeavesAWholeLog) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
        GTEST_SKIP() << "strace is not installed";
    }
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI"));
    bool terminou = false;
    int passo = 0;
    // The order of the condition matters: once a run has got through, passo is no longer raised
    // and keeps the number of that run. With kills at steps 1 to 3 and a clean run at 4, it ends
    // as 4. The limit of 64 stops the loop if no run ever finishes.
    while (!terminou && ++passo <= 64) {
        SCOPED_TRACE(passo);
        // The old month is put back for each run. A kill after the replacement leaves 12/2023
        // behind, and the next child would then find nothing to read.
        grava(log(), "11/2023\r\n");
        QProcess filho;
        filho.setProgram(strace);
        // With -P only the system calls on the log's path are traced, so when=N counts those and
        // not the thousands made while the program loads. -f follows the threads and child
        // processes too, and -o throws the trace away so that it does not mix with the child's
        // output.
        filho.setArguments(
            {QStringLiteral("-qq"), QStringLiteral("-f"), QStringLiteral("-o"),
             QStringLiteral("/dev/null"), QStringLiteral("-P"), log(), QStringLiteral("-e"),
             QStringLiteral("inject=all:signal=KILL:when=%1").arg(passo),
             QCoreApplication::applicationFilePath(),
             QStringLiteral("--gtest_filter=LeituraMemoriaEcfFilho.DISABLED_LeituraMensal"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZX_ECF_LEITURA_PASTA"), pasta_);
        filho.setProcessEnvironment(ambiente);
        filho.start();
        ASSERT_TRUE(aguardaFim(filho));
        // strace ends itself with the signal that killed its program, so a killed till shows as
        // CrashExit here too. Once N is larger than the number of calls on the log, nothing is
        // injected and the run ends normally.
        terminou = filho.exitStatus() == QProcess::NormalExit;
        const QByteArray l = conteudo(log());
        EXPECT_TRUE(l == "11/2023\r\n" || l == "12/2023\r\n") << l.toStdString();
        if (terminou) {
            // Exit code 0 means that the child's own checks held, so the last run both made the
            // reading and recorded it.
            EXPECT_EQ(filho.exitCode(), 0) << filho.readAll().toStdString();
            EXPECT_EQ(l, "12/2023\r\n");
        }
    }
    // If this is false, the 64 steps ran out before a run got through.
    EXPECT_TRUE(terminou);
    EXPECT_GT(passo, 2);  // the log was read and replaced under the kills
}

TEST_F(LeituraMemoriaEcfTest, ReadingByDatesFollowsTheModel) {
    // The MFD Bematech takes the kind of reading as a last argument, c or s. The two Daruma models
    // FS 2100 T and FS 600 have it set through a registry call first, 1 for complete and 0 for
    // simplified. MP-50 and FS 345 get only the dates.
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* tipo;
        QStringList leituras;
    } casos[] = {
        {"BEMATECH",
         "MP-4200 TH FI",
         "Completa",
         {"Bematech_FI_LeituraMemoriaFiscalDataMFD(01/02/2024,29/02/2024,c)"}},
        {"BEMATECH",
         "MP-4200 TH FI",
         "Simplificada",
         {"Bematech_FI_LeituraMemoriaFiscalDataMFD(01/02/2024,29/02/2024,s)"}},
        {"BEMATECH",
         "MP-50 FI",
         "Completa",
         {"Bematech_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"DARUMA",
         "FS 2100 T",
         "Simplificada",
         {"Daruma_Registry_MFD_LeituraMFCompleta(0)",
          "Daruma_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"DARUMA",
         "FS 600",
         "Completa",
         {"Daruma_Registry_MFD_LeituraMFCompleta(1)",
          "Daruma_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
        {"DARUMA",
         "FS 345",
         "Completa",
         {"Daruma_FI_LeituraMemoriaFiscalData(01/02/2024,29/02/2024)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.tipo);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        ecf::le_memoria_fiscal_data(QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"),
                                    QString::fromLatin1(c.tipo));
        EXPECT_FALSE(erro_impressora_fiscal);
        // The lists are compared in order, so the registry switch has to come before the reading
        // it applies to.
        EXPECT_EQ(leituras(), c.leituras);
    }
}

TEST_F(LeituraMemoriaEcfTest, SimplifiedReadingIsRefusedOnTheFiFamily) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-20 FI"));
    // The refusal shows its message and then raises Abort, so the caller does not continue. It
    // comes before any reading call, which the empty list at the end confirms.
    EXPECT_THROW(
        ecf::le_memoria_fiscal_data(QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"),
                                    QStringLiteral("Simplificada")),
        Abort);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Função não Suportada pelo Modelo de ECF Utilizado. Verifique...")});
    EXPECT_EQ(leituras(), QStringList());
}

// A failed Daruma registry switch stops the reading before the printer is asked for it.
TEST_F(LeituraMemoriaEcfTest, FailedRegistrySwitchStopsTheDarumaReading) {
    SimuladorEcf& sim = impressora(QStringLiteral("DARUMA"), QStringLiteral("FS 600"));
    // Only the registry function fails, with -4, and the reading itself would have worked. Its
    // absence from the list therefore comes from the till stopping, not from the printer.
    sim.falha(QJsonObject{
        {"funcao", "Daruma_Registry_MFD_LeituraMFCompleta"}, {"vezes", 1}, {"retorno", -4}});
    // Unlike the refusal of an unsupported kind, a printer error raises nothing here. The call
    // returns normally, and the caller has to look at erro_impressora_fiscal.
    ecf::le_memoria_fiscal_data(QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"),
                                QStringLiteral("Completa"));
    EXPECT_TRUE(erro_impressora_fiscal);
    EXPECT_EQ(leituras(), QStringList{"Daruma_Registry_MFD_LeituraMFCompleta(1)"});
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Atenção: A Chave ou Valor no Registry Não foi encontrado.")});
}

}  // namespace leitura_memoria_ecf_teste
}  // namespace zx::test
