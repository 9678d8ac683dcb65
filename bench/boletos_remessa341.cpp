// A bank 341 (Itaú) CNAB 400 remittance of 10,000 titles, each with its fine record (20,002
// lines), built and written: processor seconds of each run, median, min and max. Target: 1 s.
//   bench_boletos_remessa341 [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>

#include "boletos_remessa_medida.h"

namespace {

void preenche(zx::TgbTitulo& t, int i) {
    bench::PreencheTituloComum(t, i);
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QString::number(10000000 + i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::MedeRemessa(
        argc, argv,
        {"CNAB 400 remittance of %d titles, bank 341", zx::laCNAB400, 2, 2, 400, preenche});
}
