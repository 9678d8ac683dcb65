// Banks 389 and 479 with the bank's side: ten titles written by the library, read by the
// independent reader against the bank's tables and taken by the bank simulator, whose return of a
// scripted day (two titles paid, one with interest, one refused, the rest confirmed) is read back
// through TgbCobranca::LerRetorno.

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

// Sends ten indexed titles through remittance, reader, simulator and return for two banks,
// checking the file on the way out and the titles on the way back. Most checks are common to both;
// branches on the bank code cover what only one layout carries, such as the discount fields of
// 479, or reads differently, such as the occurrence type. Expected values are recomputed from the
// index i with the same helpers that filled the titles. The remittance must be accepted under the
// state path before a return is asked for with that path.
TDataHora iv389_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// The width applies to the text compared with the return and named in the scenario, not to the
// title being filled, which gets the bare number.
struct Iv389Banco {
    const char* codigo;
    int largura_nosso_numero;  // as the return gives it back
};

const Iv389Banco iv389_bancos[] = {{"389", 10}, {"479", 9}};

// Title 0 is 0000001000 for 389 and 000001000 for 479. The return is matched on this exact text,
// so a wrong width here finds no title.
QString iv389_nosso_numero(const Iv389Banco& b, int i) {
    return QString::number(1000 + i).rightJustified(b.largura_nosso_numero, QLatin1Char('0'));
}

// The amount of title i in ten-thousandths of a real: 100.25 for title 0, then 10.00 more for each
// one. It is used both to fill the title and to check what comes back.
TMoeda iv389_valor(int i) {
    return (100 + 10 * i) * kUmReal + 2500;
}

// Fills title i. The discounts make the first two titles differ from the rest, so the fields of
// 479 can be checked with and without a date.
void iv389_preenche(TgbTitulo& t, const Iv389Banco& b, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QLatin1String(b.codigo));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    // Alternates person and company, with a number of the matching length; the reader must then
    // find type 01 on even titles and 02 on odd ones.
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
    t.NossoNumero = QString::number(1000 + i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = iv389_dia(1, 3, 2025);
    t.DataVencimento = iv389_dia(10 + i, 3, 2025);
    t.ValorDocumento = iv389_valor(i);
    // A discount of 5.00 up to 5 March, five days before this title falls due.
    if (i == 0) {
        t.ValorDesconto = 5 * kUmReal;
        t.DataDesconto = iv389_dia(5, 3, 2025);
    }
    // The amount is set and DataDesconto is left alone: the 479 file must then show the date as
    // 000000 and still carry the 3.00.
    if (i == 1)
        t.ValorDesconto = 3 * kUmReal;  // with no date
}

TEST(BoletosIdaVolta389e479, RemessaDeDezTitulosAceitaERetornoLido) {
    for (const Iv389Banco& b : iv389_bancos) {
        SCOPED_TRACE(b.codigo);
        const QString banco = QLatin1String(b.codigo);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbCobranca cob;
        cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
        cob.NumeroArquivo = 7;
        cob.DataArquivo = iv389_dia(1, 3, 2025);
        cob.LayoutArquivo = laCNAB400;
        for (int i = 0; i < 10; ++i) {
            TgbTitulo t;
            iv389_preenche(t, b, i);
            cob.Titulos.AdicionaCopia(t);
        }
        // Helpers assert inside their own bodies, which ends just the helper; this wrapper carries
        // the failure up and ends the test, for the second bank too.
        ASSERT_NO_FATAL_FAILURE(test::gera_remessa_teste(cob));
        QJsonObject json;
        ASSERT_NO_FATAL_FAILURE(test::le_arquivo_cnab(
            banco, QStringLiteral("400"), QStringLiteral("remessa"), cob.NomeArquivo, json));
        // Exactly one header is required before cabecalhos is indexed. Its date is the DataArquivo
        // set above, written as day, month and two-digit year.
        const auto cabecalhos = test::registros_lidos(json, "header");
        ASSERT_EQ(cabecalhos.size(), 1u);
        EXPECT_EQ(test::campo_lido(cabecalhos[0], "data_gravacao"), QStringLiteral("010325"));
        const auto detalhes = test::registros_lidos(json, "detalhe");
        ASSERT_EQ(detalhes.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            // centavos turns 1002500 into 10025 for title 0, and the field is 13 digits wide:
            // 0000000010025.
            EXPECT_EQ(test::campo_lido(detalhes[i], "valor_titulo"),
                      QString::number(centavos(iv389_valor(i))).rightJustified(13, u'0'));
            EXPECT_EQ(test::campo_lido(detalhes[i], "vencimento"),
                      QString::number(10 + i) + QStringLiteral("0325"));
            EXPECT_EQ(test::campo_lido(detalhes[i], "codigo_movimento"), QStringLiteral("01"));
            EXPECT_EQ(test::campo_lido(detalhes[i], "tipo_inscricao_sacado"),
                      i % 2 ? QStringLiteral("02") : QStringLiteral("01"));
        }
        if (banco == QLatin1String("389")) {
            // The file number is text here, set to the left and filled with blanks to five places,
            // so the comparison includes the blanks.
            EXPECT_EQ(test::campo_lido(cabecalhos[0], "numero_arquivo"), QStringLiteral("7    "));
            EXPECT_EQ(test::campo_lido(detalhes[0], "nosso_numero"), QStringLiteral("0000001000"));
        } else {
            EXPECT_EQ(test::campo_lido(detalhes[0], "nosso_numero"), QStringLiteral("000001000"));
            EXPECT_EQ(test::campo_lido(detalhes[0], "data_desconto"), QStringLiteral("050325"));
            EXPECT_EQ(test::campo_lido(detalhes[1], "data_desconto"), QStringLiteral("000000"));
            // The 479 record shows the discount of 3.00 twice, in 9 digits and in 13, and both
            // must hold 300 centavos.
            EXPECT_EQ(test::campo_lido(detalhes[1], "valor_desconto_1"),
                      QStringLiteral("000000300"));
            EXPECT_EQ(test::campo_lido(detalhes[1], "valor_desconto"),
                      QStringLiteral("0000000000300"));
        }

        // The bank checks what it can on its own (389: the own-number digit) and takes them all.
        const QString estado = pasta.filePath(QStringLiteral("banco"));
        // Stays 0 unless the helper reports a count, so an acceptance that took nothing fails the
        // check for 10.
        qsizetype aceitos = 0;
        ASSERT_NO_FATAL_FAILURE(test::simulador_aceita(banco, estado, cob.NomeArquivo, aceitos));
        EXPECT_EQ(aceitos, 10);

        // The bank's day: the first two paid (the first late, with interest), the third refused.
        const QJsonObject cenario =
            test::dia_do_banco(iv389_nosso_numero(b, 0), iv389_nosso_numero(b, 1),
                               iv389_nosso_numero(b, 2), QStringLiteral("48"), true);
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        ASSERT_NO_FATAL_FAILURE(
            test::simulador_responde(banco, QStringLiteral("400"), estado, cenario, retorno));
        TgbCobranca lida;
        ASSERT_NO_FATAL_FAILURE(test::le_retorno_teste(lida, banco, retorno));
        EXPECT_EQ(lida.LayoutArquivo, laCNAB400);
        EXPECT_EQ(lida.DataArquivo, iv389_dia(13, 3, 2025));
        EXPECT_EQ(lida.NumeroArquivo, 8);
        // nine entries confirmed, one refused, two paid
        ASSERT_EQ(lida.Titulos.Count(), 12);
        // Counted by code because this works for both banks; the type would put all the entries of
        // 389 under one key.
        std::map<QString, int> por_codigo;
        for (int k = 0; k < lida.Titulos.Count(); ++k) {
            const TgbTitulo& t = lida.Titulos.Items(k);
            // The code goes into the trace because titles 0 and 1 appear twice, as 02 and as 06,
            // and the number alone would not say which entry failed.
            SCOPED_TRACE(t.NossoNumero.toStdString() + " " + t.OcorrenciaOriginal.toStdString());
            ++por_codigo[t.OcorrenciaOriginal];
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
            EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
            // Looks for the title whose padded number equals the one read. If there is none, i
            // stays -1 and the assertion below stops before it is used.
            int i = -1;
            for (int j = 0; j < 10; ++j)
                if (t.NossoNumero == iv389_nosso_numero(b, j))
                    i = j;
            ASSERT_GE(i, 0);
            EXPECT_EQ(t.ValorDocumento, iv389_valor(i));
            // SeuNumero may come back with the blanks that fill its field, so they are cut before
            // comparing.
            EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("PARC %1").arg(i + 1));
            // 389 gives its codes no kinds; 479 does
            TTipoOcorrencia tipo = toRetornoOutrasOcorrencias;
            // Paid entries: title 0 on 12 March with credit on the 13th and 1.50 of interest,
            // title 1 on 11 March with credit on the 12th and none.
            if (t.OcorrenciaOriginal == QLatin1String("06")) {
                EXPECT_LT(i, 2);
                EXPECT_EQ(t.DataOcorrencia, iv389_dia(12 - i, 3, 2025));
                EXPECT_EQ(t.DataCredito, iv389_dia(13 - i, 3, 2025));
                EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                tipo = toRetornoLiquidado;
            } else {
                // Apart from payments, title 2 may only be refused and the other nine only
                // confirmed, all on the date of the return and with no credit or interest.
                EXPECT_EQ(t.OcorrenciaOriginal,
                          i == 2 ? QStringLiteral("03") : QStringLiteral("02"));
                EXPECT_EQ(t.DataOcorrencia, iv389_dia(13, 3, 2025));
                EXPECT_EQ(t.DataCredito, 0);
                EXPECT_EQ(t.ValorMoraJuros, 0);
                tipo = i == 2 ? toRetornoRegistroRecusado : toRetornoRegistroConfirmado;
            }
            // tipo was worked out from the code for both banks, but only 479 is held to it; 389
            // must give toRetornoOutrasOcorrencias whatever the code.
            if (banco == QLatin1String("389")) {
                EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
                // The charge of 2.35 is 23500 in these units and belongs to the two payments;
                // entries and the refusal must read 0.
                EXPECT_EQ(t.ValorDespesaCobranca,
                          t.OcorrenciaOriginal == QLatin1String("06") ? 2 * kUmReal + 3500 : 0);
                EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
            } else {
                EXPECT_EQ(t.TipoOcorrencia, tipo);
                // The payer's name is expected back in capitals and without accents, so José da
                // Conceição 1 is compared as JOSE DA CONCEICAO 1.
                EXPECT_EQ(t.Sacado.Nome.trimmed(),
                          QStringLiteral("JOSE DA CONCEICAO %1").arg(i + 1));
                // The title was given the seven digits 4567890; read back, the code has eight,
                // with a zero in front.
                EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("04567890"));
            }
        }
        // The three counts add up to the 12 entries asserted above.
        EXPECT_EQ(por_codigo[QStringLiteral("02")], 9);
        EXPECT_EQ(por_codigo[QStringLiteral("03")], 1);
        EXPECT_EQ(por_codigo[QStringLiteral("06")], 2);
    }
}

}  // namespace
}  // namespace zx
