// A bank 399 (HSBC) CNAB 240 remittance of 10,000 titles (three segments per title, 30,004
// lines), built and written: processor seconds of each run, median, min and max. Target: 1 s.
//   bench_boletos_remessa399 [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>

#include "boletos_remessa_medida.h"

namespace {

void preenche(zx::TgbTitulo& t, int i) {
    bench::PreencheTituloComum(t, i);
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("399"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("07");
    t.Convenio = QStringLiteral("12345");
    t.NossoNumero = QString::number(i % 100000);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
    t.Carteira = QStringLiteral("1");
    t.DataProtesto = t.DataVencimento + 5;
    t.DataBaixa = t.DataVencimento + 60;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::MedeRemessa(
        argc, argv,
        {"CNAB 240 remittance of %d titles, bank 399", zx::laCNAB240, 4, 3, 240, preenche});
}
