// A bank 001 CNAB 240 remittance of 10,000 titles in the bank's own variant (three segments per
// title, 30,004 lines), built and written: processor seconds of each run, median, min and max.
// Target: 1 s.
//   bench_boletos_remessa [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>

#include "boletos_remessa_medida.h"

namespace {

void preenche(zx::TgbTitulo& t, int i) {
    bench::PreencheTituloComum(t, i);
    t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
    t.Cedente.CodigoCedente = QStringLiteral("00123456700190017019");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Convenio = QStringLiteral("123456");
    t.NossoNumero = QStringLiteral("123456%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
    t.Carteira = QStringLiteral("17");
    t.DataProtesto = t.DataVencimento + 5;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::MedeRemessa(argc, argv, {"CNAB 240 remittance of %d titles, bank 001", zx::laCNAB240, 4, 3, 240, preenche});
}
