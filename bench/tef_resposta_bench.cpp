// Reading an approved TEF reply of 300 voucher lines with a cut list and writing its files (the
// voucher, the backup copy, "PENDENTE.TXT"): target 20 ms. The till is the tests' (current-schema
// till database, "TEF Dedicado", Cielo); the manager's pauses go through the tests' clock, so only
// the work is timed. Processor and wall time of each run after the first.
#include "medidas.h"
#include "pos/tef_teste.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>

namespace {

struct AmbienteTef : zx::test::TefTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::TefTest::arquivo;
    using zx::test::TefTest::empresa;
    using zx::test::TefTest::grava;
    using zx::test::TefTest::local;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    const int rodadas = argc > 1 ? std::atoi(argv[1]) : 21;
    AmbienteTef amb;
    amb.prepara();
    amb.empresa(QStringLiteral("TEF Dedicado"), QStringLiteral("Completo"));
    QStringList resposta = {"000-000 = CRT",    "001-000 = 140307", "002-000 = 001234",
                            "003-000 = 1990",   "009-000 = 0",      "010-000 = REDECARD",
                            "012-000 = 998877", "027-000 = FIN42",  "028-000 = 300",
                            "028-001 = 100:200"};
    for (int i = 1; i <= 300; ++i) {
        resposta << QStringLiteral("029-%1 = \"LINHA %2 DO COMPROVANTE DE VENDA COM CARTAO\"")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i);
    }
    resposta << "030-000 = TRANSACAO APROVADA"
             << "999-999 = 0";
    QLabel rotulo;
    int erros = 0;
    std::vector<double> cpu, parede;
    for (int i = 0; i <= rodadas; ++i) {
        amb.grava(amb.arquivo("resp", "INTPOS.001"), resposta);
        amb.grava(amb.arquivo("resp", "INTPOS.STS"), {"000-000 = CRT"});
        zx::transacao_tef.hora_requisicao_tef = QDateTime(QDate(2024, 1, 15), QTime(14, 3, 7));
        const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
        const int resultado = zx::le_resposta_tef(&rotulo);
        const double c1 = bench::CpuProcesso(), p1 = bench::Parede();
        if (resultado != 1 ||
            QFileInfo(amb.local(QStringLiteral("COMPROVANTE_TEF.TXT"))).size() < 300 * 40) {
            ++erros;
        }
        if (i > 0) {
            cpu.push_back((c1 - c0) * 1000);
            parede.push_back((p1 - p0) * 1000);
        }
    }
    std::printf("le_resposta_tef 300 linhas ms: %s (alvo 20); parede: %s\n",
                bench::Texto(cpu, "%.2f").c_str(), bench::Texto(parede, "%.2f").c_str());
    amb.encerra();
    if (erros) {
        std::printf("ERRO: %d leituras sem o comprovante esperado\n", erros);
        return 1;
    }
    return 0;
}
