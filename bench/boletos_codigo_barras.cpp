// 10,000 barcodes of bank 001 with their typed lines and bar patterns, each title with its own
// own number, value and due date. Prints median, min and max of the runs in milliseconds of
// processor time (target: 200 ms).
//   boletos_codigo_barras [titles, 10000] [runs, 7]
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <cstdio>
#include <cstdlib>

#include "medidas.h"

using namespace zx;

int main(int argc, char** argv) {
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 7;
    bench::Reproduz(argc, argv);

    TgbTitulo t;
    t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.CodigoCedente = QStringLiteral("00123456700190017019");
    t.Convenio = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("17");
    const TDataHora primeiro = data_hora(QDate(2025, 1, 2));

    long long soma = 0;  // keeps the work from being optimised away
    bench::MedeMs("10,000 barcodes", 200, rodadas, [&] {
        for (int i = 0; i < titulos; ++i) {
            t.NossoNumero = QString::number(i + 1);
            t.ValorDocumento = (1000 + i) * 137 * 100;
            t.DataVencimento = primeiro + i % 365;
            const std::unique_ptr<TgbCobCodBar> codigo = t.CodigoBarras();
            soma += codigo->LinhaDigitavel().size() + codigo->PadraoBarras().size();
        }
    });
    std::printf("checksum %lld\n", soma);
    return 0;
}
