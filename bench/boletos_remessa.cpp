// Remittances of 10,000 titles built and written: bank 001 CNAB 240 in the bank's own variant
// (three segments per title, 30,004 lines) and bank 341 CNAB 400 (a detail and a fine record per
// title, 20,002 lines); processor seconds of each run, median, min and max. Target: 1 s each.
//   bench_boletos_remessa [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "medidas.h"

namespace {

struct Caso {
    const char* banco;
    zx::TLayoutArquivo layout;
    const char* carteira;
    int registros_por_titulo;
    int largura;
};

const Caso casos[] = {{"001", zx::laCNAB240, "17", 3, 240}, {"341", zx::laCNAB400, "109", 2, 400}};

void preenche(zx::TgbTitulo& t, int i, const Caso& caso) {
    t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
    t.Cedente.TipoInscricao = zx::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("00123456700190017019");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(caso.banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QString::number(i % 900 + 1);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Convenio = QStringLiteral("123456");
    t.NossoNumero = QStringLiteral("123456%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
    t.NumeroDocumento = QStringLiteral("NF %1").arg(i);
    t.Carteira = QLatin1String(caso.carteira);
    t.EspecieDocumento = zx::edDuplicataMercantil;
    t.DataDocumento = zx::data_hora(QDate(2025, 3, 1));
    t.DataVencimento = zx::data_hora(QDate(2025, 3, 10).addDays(i % 60));
    t.DataProtesto = t.DataVencimento + 5;
    t.ValorDocumento = (100 + i % 1000) * zx::kUmReal + 4500;
    t.ValorMoraJuros = 150 * 100;
    t.ValorMulta = 2 * zx::kUmReal;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("remessa.rem"));

    for (const Caso& caso : casos) {
        std::vector<double> tempos;
        for (int r = 0; r < rodadas; ++r) {
            const double inicio = bench::CpuProcesso();
            zx::TgbCobranca cobranca;
            cobranca.NomeArquivo = nome;
            cobranca.NumeroArquivo = r + 1;
            cobranca.LayoutArquivo = caso.layout;
            cobranca.DataArquivo = zx::data_hora(QDate(2025, 3, 1));
            zx::TgbTitulo titulo;
            for (int i = 0; i < titulos; ++i) {
                preenche(titulo, i, caso);
                cobranca.Titulos.AdicionaCopia(titulo);
            }
            if (!cobranca.GeraArquivoRemessa()) {
                std::fprintf(stderr, "the remittance was not written\n");
                return 1;
            }
            tempos.push_back(bench::CpuProcesso() - inicio);
        }
        const int linhas = caso.registros_por_titulo * titulos + (caso.largura == 240 ? 4 : 2);
        const qint64 esperado = qint64(linhas) * (caso.largura + 2);
        if (QFile(nome).size() != esperado) {
            std::fprintf(stderr, "the file has %lld bytes, not %lld\n", QFile(nome).size(),
                         esperado);
            return 1;
        }
        std::printf("CNAB %d remittance of %d titles, bank %s, %d lines (s): %s\n", caso.largura,
                    titulos, caso.banco, linhas, bench::Texto(tempos).c_str());
    }
    std::printf("target: 1 s each\n");
    bench::Reproduz(argc, argv);
    return 0;
}
