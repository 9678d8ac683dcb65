// A bank 341 (Itaú) CNAB 400 remittance of 10,000 titles, each with its fine record (20,002
// lines), built and written: processor seconds of each run, median, min and max. Target: 1 s.
//   bench_boletos_remessa341 [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>

#include "boletos_remessa_medida.h"

namespace {

void preenche(zx::TgbTitulo& t, int i) {
    t.Cedente.TipoInscricao = zx::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Sacado.TipoInscricao = i % 2 ? zx::tiPessoaJuridica : zx::tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QString::number(i % 900 + 1);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QString::number(10000000 + i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
    t.EspecieDocumento = zx::edDuplicataMercantil;
    t.DataDocumento = zx::data_hora(QDate(2025, 3, 1));
    t.DataVencimento = zx::data_hora(QDate(2025, 3, 10).addDays(i % 60));
    t.ValorDocumento = (100 + i % 1000) * zx::kUmReal + 4500;
    t.ValorMoraJuros = 150 * 100;
    t.ValorMulta = 2 * zx::kUmReal;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::MedeRemessa(
        argc, argv,
        {"CNAB 400 remittance of %d titles, bank 341", zx::laCNAB400, 2, 2, 400, preenche});
}
