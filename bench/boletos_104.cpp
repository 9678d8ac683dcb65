// Bank 104 (Caixa): a SIGCB CNAB 240 remittance of 10,000 titles (three segments per title,
// 30,004 lines) built and written, target 1 s; and a CNAB 240 return of 10,000 titles (a T and a
// U per title, 20,004 lines) read from disk by the bank's class, target 500 ms. Processor time of
// each run, median, min and max.
//   bench_boletos_104 [titles, 10000] [runs, 5]
#include "finance/boletos/gbCobranca.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "registro_banco.h"
#include "boletos_remessa_medida.h"

namespace {

using bench::numero;
using bench::registro;

// Measures both directions of the bank's files with made-up titles. preenche is handed to
// MedeRemessa, which uses it for the titles of the remittance, while retorno_240 writes the lines
// of a return that the bank's class then reads. Nothing passes from the first half to the second:
// the return is built from its own numbers, not from the remittance. Each half can end the program
// with code 1, the second when the number of titles read differs from the number written.
void preenche(zx::TgbTitulo& t, int i) {
    t.Cedente.TipoInscricao = zx::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QString::number(i % 900 + 1);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    t.Carteira = QStringLiteral("12");
    t.NossoNumero = QString::number(100000 + i);
    t.SeuNumero = QStringLiteral("NF%1").arg(i);
    t.EspecieDocumento = zx::edDuplicataMercantil;
    t.DataDocumento = zx::data_hora(QDate(2025, 3, 1));
    t.DataVencimento = zx::data_hora(QDate(2025, 3, 10).addDays(i % 60));
    t.DataProtesto = t.DataVencimento + 5;
    t.ValorDocumento = (100 + i % 1000) * zx::kUmReal + 4500;
    t.ValorMoraJuros = 150 * 100;
    t.ValorMulta = 2 * zx::kUmReal;
}

// Lines come in the nested order of the layout: file header, batch header, a T and a U for every
// title, batch trailer, file trailer. Each field is given as its column, counted from 1, and its
// text.
QStringList retorno_240(int titulos) {
    QStringList linhas;
    linhas << registro(240, {{1, "10400000"},
                             {18, "212345678000195"},
                             {33, "000000000098765"},
                             {73, "EMPRESA EXEMPLO LTDA"},
                             {143, "2"}});
    linhas << registro(240, {{1, "10400011T01"}, {184, "0000004212032025"}});
    for (int i = 0; i < titulos; ++i) {
        // Titles alternate: odd ones are paid, with code 06 and a credit date, even ones are
        // entries confirmed, with code 03, a zero date and 48 in the column of the reason.
        const bool liquidado = i % 2 == 1;
        const QString codigo = liquidado ? QStringLiteral("06") : QStringLiteral("03");
        // The T takes the odd sequence number and the U the even one after it, so title 0 has 1
        // and 2, and title 9,999 has 19,999 and 20,000. The field has five columns, enough for
        // 49,999 titles.
        linhas << registro(240, {{1, "10400013"},
                                 {9, numero(2 * i + 1, 5)},
                                 {14, "T"},
                                 {16, codigo},
                                 {47, numero(100000 + i, 10)},
                                 {59, "NF" + QString::number(i)},
                                 {74, "10032025"},
                                 {82, numero(10000 + i, 15)},
                                 {133, "1 12345678909"},
                                 {149, "SACADO EXEMPLO"},
                                 {199, numero(250, 15)},
                                 {214, liquidado ? "  " : "48"}});
        linhas << registro(240, {{1, "10400013"},
                                 {9, numero(2 * i + 2, 5)},
                                 {14, "U"},
                                 {16, codigo},
                                 {18, numero(150, 15)},
                                 {33, numero(0, 15)},
                                 {48, numero(0, 15)},
                                 {63, numero(0, 15)},
                                 {108, numero(0, 15)},
                                 {123, numero(0, 15)},
                                 {138, "11032025"},
                                 {146, liquidado ? "12032025" : "00000000"}});
    }
    // The batch counts its own header and trailer with the segments: 20,002 for 10,000 titles.
    linhas << registro(240, {{1, "10400015"}, {18, numero(2 * titulos + 2, 6)}});
    // The file total adds the file header and trailer as well, 20,004 for 10,000 titles, which is
    // the number of lines returned.
    linhas << registro(240, {{1, "10499999"}, {18, "000001"}, {24, numero(2 * titulos + 4, 6)}});
    return linhas;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    // Three lines per title and four around them give the 30,004 lines for 10,000 titles. A result
    // other than 0 ends the program before the return is measured.
    if (bench::MedeRemessa(argc, argv, {"SIGCB CNAB 240 remittance of %d titles, bank 104", zx::laCNAB240, 4, 3,
                                        240, preenche}) != 0)
        return 1;

    QTemporaryDir pasta;
    const QString ret = pasta.filePath(QStringLiteral("retorno240.ret"));
    // Written once, before the clock, so the runs measure reading alone.
    bench::grava(ret, retorno_240(titulos));
    int lidos = 0;
    bench::MedeMs("CNAB 240 return, bank 104", 500, rodadas + 2, [&] {
        // A new object for every run keeps titles from adding up between runs, so the count is
        // that of one reading. Loading the file from disk is inside the measured step.
        zx::TgbCobranca cobranca;
        cobranca.LerRetorno(QStringLiteral("104"), zx::linhas_arquivo_banco(ret));
        lidos = cobranca.Titulos.Count();
    });
    // Checks the last run's count, after the times are measured.
    if (lidos != titulos) {
        std::fprintf(stderr, "%d titles read, %d expected\n", lidos, titulos);
        return 1;
    }
    return 0;
}
