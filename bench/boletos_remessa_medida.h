// What the remittance benches share: a collection of N titles built and written R times,
// processor seconds of each run, the file's size checked, median, min and max printed.
//   <bench> [titles, 10000] [runs, 5]
#pragma once

#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "medidas.h"

namespace bench {

struct Remessa {
    const char* descricao;  // "CNAB 240 remittance of %d titles, bank 001"
    zx::TLayoutArquivo layout;
    int linhas_fixas, linhas_por_titulo, largura;
    std::function<void(zx::TgbTitulo&, int)> preenche;
};

// What every bank's title of these benches carries alike: the payee company, a payer per title,
// the kind, dates and amounts (a fine on each); the bank's account and numbers are the caller's.
inline void PreencheTituloComum(zx::TgbTitulo& t, int i) {
    t.Cedente.TipoInscricao = zx::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QString::number(i % 900 + 1);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.EspecieDocumento = zx::edDuplicataMercantil;
    t.DataDocumento = zx::data_hora(QDate(2025, 3, 1));
    t.DataVencimento = zx::data_hora(QDate(2025, 3, 10).addDays(i % 60));
    t.ValorDocumento = (100 + i % 1000) * zx::kUmReal + 4500;
    t.ValorMoraJuros = 150 * 100;
    t.ValorMulta = 2 * zx::kUmReal;
}

inline int MedeRemessa(int argc, char** argv, const Remessa& remessa) {
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("remessa.rem"));

    std::vector<double> tempos;
    for (int r = 0; r < rodadas; ++r) {
        const double inicio = CpuProcesso();
        zx::TgbCobranca cobranca;
        cobranca.NomeArquivo = nome;
        cobranca.NumeroArquivo = r + 1;
        cobranca.LayoutArquivo = remessa.layout;
        cobranca.DataArquivo = zx::data_hora(QDate(2025, 3, 1));
        zx::TgbTitulo titulo;
        for (int i = 0; i < titulos; ++i) {
            remessa.preenche(titulo, i);
            // the copy does not take Convenio; the caller sets it, as the banking window does
            cobranca.Titulos.AdicionaCopia(titulo).Convenio = titulo.Convenio;
        }
        if (!cobranca.GeraArquivoRemessa()) {
            std::fprintf(stderr, "the remittance was not written\n");
            return 1;
        }
        tempos.push_back(CpuProcesso() - inicio);
    }
    const int linhas = remessa.linhas_por_titulo * titulos + remessa.linhas_fixas;
    const qint64 esperado = qint64(linhas) * (remessa.largura + 2);
    if (QFile(nome).size() != esperado) {
        std::fprintf(stderr, "the file has %lld bytes, not %lld\n", QFile(nome).size(), esperado);
        return 1;
    }
    std::printf(remessa.descricao, titulos);
    std::printf(", %d lines (s): %s\n", linhas, Texto(tempos).c_str());
    std::printf("target: 1 s\n");
    Reproduz(argc, argv);
    return 0;
}

}  // namespace bench
