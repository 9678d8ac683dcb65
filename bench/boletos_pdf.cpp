// Saves 100 boletos of bank 001 as PDF files one after another, as the receivables window does
// for a customer's installments, and reports the seconds of each batch: median, min and max of
// the runs in processor time of the process (the wall time beside it). Target: 10 s.
//   boletos_pdf [runs, 5]
#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "finance/boletos/gbCobranca.h"
#include "medidas.h"

using namespace zx;

// Fills a blank title for one instalment, 1 to 100. Only the own number, document number, dates
// and amount vary; the rest is alike in all of them.
static void Preenche(TgbTitulo& t, int parcela) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
    t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
    t.Carteira = QStringLiteral("17");
    t.Convenio = QStringLiteral("123456");
    // The agreement number followed by the instalment in five digits: instalment 7 gives
    // 12345600007. The prefix has to match Convenio above.
    t.NossoNumero = QStringLiteral("123456%1").arg(parcela, 5, 10, QChar(u'0'));
    t.Cedente.Nome = QStringLiteral("Comércio de Peças Exemplo Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    t.NumeroDocumento = QStringLiteral("4711/%1").arg(parcela);
    t.DataDocumento = data_hora(QDate(2025, 2, 20));
    // Instalment 1 falls due on 10 April 2025 and instalment 100 on 10 July 2033. Set before the
    // protest and interest dates, which are computed from it.
    t.DataVencimento = data_hora(QDate(2025, 3, 10).addMonths(parcela));
    t.DataProtesto = t.DataVencimento + 3;
    // One hundred units more per instalment, 12345700 for the first and 12355600 for the last, so
    // no two boletos share an amount.
    t.ValorDocumento = 12345600 + parcela * 100;
    t.ValorMoraJuros = 5000;
    t.DataMoraJuros = t.DataVencimento + 1;
    t.ValorMulta = 20000;
}

int main(int argc, char** argv) {
    // Must precede the application object, which chooses the platform plugin as it is built; this
    // lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::atoi(argv[1]) : 5;
    bench::Reproduz(argc, argv);
    QTemporaryDir pasta;
    std::vector<double> cpu, parede;
    for (int r = 0; r < rodadas; ++r) {
        // Both clocks open before the first title is filled, so filling the titles counts towards
        // the batch along with saving them.
        const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
        for (int i = 1; i <= 100; ++i) {
            // A new title for each file, so nothing left from one boleto reaches the next.
            TgbTitulo t;
            Preenche(t, i);
            // Boleto_001.pdf to Boleto_100.pdf. The names repeat in every batch, so later batches
            // save to the paths the first one used.
            t.SalvaBoletoPDF(pasta.path(),
                             QStringLiteral("Boleto_%1.pdf").arg(i, 3, 10, QChar(u'0')));
        }
        cpu.push_back(bench::CpuProcesso() - c0);
        parede.push_back(bench::Parede() - p0);
    }
    std::printf("100 boletos em PDF      s: %s (alvo 10); parede: mediana %.2f\n",
                bench::Texto(cpu, "%.2f").c_str(), bench::Resume(parede).mediana);
    return 0;
}
