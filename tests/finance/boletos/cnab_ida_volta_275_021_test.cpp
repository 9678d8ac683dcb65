// Banks 275 and 021 in CNAB 400 with the bank's side: ten titles written by the library, read by
// the independent reader against the bank's tables and taken by the bank simulator, whose return
// of a scripted day (two titles paid, the first with interest, one refused, the rest confirmed)
// is read back through TgbCobranca::LerRetorno. Neither bank publishes texts for its codes: the
// code read (02, 03, 06) is what tells the occurrences apart.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/ida_volta_teste.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// Takes two banks through the same round trip, with their differences held in a table row instead
// of in branches. Shared helpers write the remittance, run the reader and the simulator and load
// the return, while the test makes the comparisons. The helpers must run in that order, because
// they hand files on through one temporary folder and the simulator's state path. A title is
// recognised by its number, 20 + i, and an occurrence by the code read, since the type is expected
// to be the same for all twelve entries.
TDataHora iv2_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// What sets the banks apart in this test. A false flag does not skip a check: it makes the test
// expect 0 in that field of a paid entry.
struct Iv2Banco {
    const char* codigo;
    int digitos_nosso_numero;  // as the remittance writes it
    bool le_credito;           // 021's return carries no credit date
    bool le_tarifa;            // 275's return is read without the bank's charges
};

const Iv2Banco iv2_bancos[] = {{"275", 7, true, false}, {"021", 8, false, true}};

// The padded form the reader must find and the scenario uses: title 0 is 0000020 for 275 and
// 00000020 for 021.
QString iv2_nosso_numero(const Iv2Banco& b, int i) {
    return QString::number(20 + i).rightJustified(b.digitos_nosso_numero, QLatin1Char('0'));
}

// Fills title i. The row supplies just the bank code, so apart from that both banks get the same
// ten titles.
void iv2_preenche(TgbTitulo& t, const Iv2Banco& b, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(b.codigo));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    // Person and company alternate, and the number follows the kind: 11 digits of CPF or 14 of
    // CNPJ.
    t.Sacado.TipoInscricao = i % 2 ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC =
        i % 2 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(i + 1);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
    // Left without zeros, so the reader's check on nosso_numero shows that the library itself pads
    // 20 to the bank's width.
    t.NossoNumero = QString::number(20 + i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = iv2_dia(1, 3, 2025);
    t.DataVencimento = iv2_dia(10 + i, 3, 2025);
    // In ten-thousandths of a real: title 1 is 110 * 10000 + 2500, that is 110.25.
    t.ValorDocumento = (100 + 10 * i) * kUmReal + 2500;
    t.DefineInstrucoes({QStringLiteral("Não receber após 30 dias")});
}

TEST(BoletosIdaVolta275e021, RemessaDeDezTitulosAceitaERetornoLido) {
    for (const Iv2Banco& b : iv2_bancos) {
        SCOPED_TRACE(b.codigo);
        const QString banco = QLatin1String(b.codigo);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbCobranca cob;
        cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
        cob.NumeroArquivo = 7;
        cob.DataArquivo = iv2_dia(1, 3, 2025);
        cob.LayoutArquivo = laCNAB400;
        for (int i = 0; i < 10; ++i) {
            TgbTitulo t;
            iv2_preenche(t, b, i);
            cob.Titulos.AdicionaCopia(t);
        }
        // A fatal assertion inside a helper returns from the helper alone. ASSERT_NO_FATAL_FAILURE
        // is what ends the test, so later steps do not work on a remittance that failed.
        ASSERT_NO_FATAL_FAILURE(test::gera_remessa_teste(cob));
        QJsonObject json;
        ASSERT_NO_FATAL_FAILURE(test::le_arquivo_cnab(
            banco, QStringLiteral("400"), QStringLiteral("remessa"), cob.NomeArquivo, json));
        const auto detalhes = test::registros_lidos(json, "detalhe");
        ASSERT_EQ(detalhes.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(test::campo_lido(detalhes[i], "nosso_numero"), iv2_nosso_numero(b, i));
            // Compared as a number, so the width of the field and its leading zeros do not matter:
            // title 0 is 10025 centavos.
            EXPECT_EQ(test::campo_lido(detalhes[i], "valor_titulo").toLongLong(),
                      (100 + 10 * i) * 100 + 25);
            EXPECT_EQ(test::campo_lido(detalhes[i], "vencimento"),
                      QString::number(10 + i) + QStringLiteral("0325"));
            EXPECT_EQ(test::campo_lido(detalhes[i], "codigo_movimento"), QStringLiteral("01"));
        }

        const QString estado = pasta.filePath(QStringLiteral("banco"));
        // Starts at 0, so the check for 10 fails if the helper reports no count.
        qsizetype aceitos = 0;
        ASSERT_NO_FATAL_FAILURE(test::simulador_aceita(banco, estado, cob.NomeArquivo, aceitos));
        EXPECT_EQ(aceitos, 10);

        // The bank's day: the first two paid (the first late, with interest), the third refused.
        const QJsonObject cenario =
            test::dia_do_banco(iv2_nosso_numero(b, 0), iv2_nosso_numero(b, 1),
                               iv2_nosso_numero(b, 2), QStringLiteral("48"), true);
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        // Must get the estado path the remittance was accepted with, since the seven titles the
        // scenario does not name are expected back too.
        ASSERT_NO_FATAL_FAILURE(
            test::simulador_responde(banco, QStringLiteral("400"), estado, cenario, retorno));
        TgbCobranca lida;
        ASSERT_NO_FATAL_FAILURE(test::le_retorno_teste(lida, banco, retorno));
        EXPECT_EQ(lida.LayoutArquivo, laCNAB400);
        EXPECT_EQ(lida.DataArquivo, iv2_dia(13, 3, 2025));
        EXPECT_EQ(lida.NumeroArquivo, 8);
        // nine entries confirmed, one refused, two paid
        ASSERT_EQ(lida.Titulos.Count(), 12);
        // Titles 0 and 1 are counted under two codes, 02 for the entry and 06 for the payment,
        // which makes 12 out of 10 titles.
        std::map<QString, int> por_codigo;
        for (int k = 0; k < lida.Titulos.Count(); ++k) {
            const TgbTitulo& t = lida.Titulos.Items(k);
            SCOPED_TRACE(t.NossoNumero.toStdString());
            ++por_codigo[t.OcorrenciaOriginal];
            EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
            EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
            // Read as a number, 0000021 gives 21 - 20 = 1 whatever the zeros in front. Text that
            // is not a number reads as 0 and gives -20, which the range check stops.
            const int i = static_cast<int>(t.NossoNumero.toLongLong()) - 20;
            ASSERT_TRUE(i >= 0 && i < 10);
            EXPECT_EQ(t.ValorDocumento, (100 + 10 * i) * kUmReal + 2500);
            const bool pago = t.OcorrenciaOriginal == QLatin1String("06");
            // Title 0, due on the 10th, was paid on 12 March, and title 1 on its due date, 11
            // March; the others bear the date of the return.
            EXPECT_EQ(t.DataOcorrencia, pago ? iv2_dia(12 - i, 3, 2025) : iv2_dia(13, 3, 2025));
            if (pago) {
                EXPECT_LT(i, 2);
                // Credit falls one day after payment: 13 March for title 0 and 12 March for title
                // 1. For 021 the field must stay 0.
                EXPECT_EQ(t.DataCredito, b.le_credito ? iv2_dia(13 - i, 3, 2025) : 0);
                EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                EXPECT_EQ(t.ValorDespesaCobranca, b.le_tarifa ? 2 * kUmReal + 3500 : 0);
            } else {
                // Compares two truths, so it fails both when title 2 has another code and when
                // some other title has 03.
                EXPECT_EQ(t.OcorrenciaOriginal == QLatin1String("03"), i == 2);
                EXPECT_EQ(t.DataCredito, 0);
                EXPECT_EQ(t.ValorMoraJuros, 0);
            }
        }
        // 9 + 1 + 2 makes the 12 entries, so no entry can hold a fourth code.
        EXPECT_EQ(por_codigo[QStringLiteral("02")], 9);
        EXPECT_EQ(por_codigo[QStringLiteral("03")], 1);
        EXPECT_EQ(por_codigo[QStringLiteral("06")], 2);
    }
}

}  // namespace
}  // namespace zx
