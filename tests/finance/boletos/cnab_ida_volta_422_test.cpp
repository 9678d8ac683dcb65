// Bank 422 (Safra) in CNAB 400 with the bank's side: ten titles written by the library, read by
// the independent reader against the bank's tables and taken by the bank simulator, whose return
// of a scripted day (two titles paid, one refused, the rest confirmed) is read back through
// TgbCobranca::LerRetorno.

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

// Runs one banking day for bank 422 and checks both directions of the exchange. The remittance is
// compared field by field as raw text, down to the trailer's totals, before the simulator takes
// it; the simulator's return is then read into a second TgbCobranca. Expected values on both sides
// come from the same index-based helpers, with index 3 set apart by its document kind and index 4
// by a discount. The simulator must accept the file before it is asked to respond, since both
// calls share the state folder.
TDataHora v422_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Nine digits for this bank: index 0 gives 000000020. The remittance check and the return lookup
// both compare the full padded string.
QString v422_nosso_numero(int i) {
    return QString::number(20 + i).rightJustified(9, QLatin1Char('0'));
}

// Index 0 gives 100.25 and index 9 gives 190.25. Kept in one place because the title, the detail
// check, the trailer sum and the return check must agree.
TMoeda v422_valor(int i) {
    return (100 + 10 * i) * kUmReal + 2500;
}

// Expects an index from 0 to 9, which keeps the due dates between 10 and 19 March and gives each
// title its own value.
void v422_preenche(TgbTitulo& t, int i) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("422"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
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
    t.NossoNumero = v422_nosso_numero(i);
    t.SeuNumero = QStringLiteral("PARC %1").arg(i + 1);
    t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
    t.Carteira = QStringLiteral("1");
    // One title of another kind shows that the written code follows the title: index 3 has to come
    // out as 07 and the others as 01.
    t.EspecieDocumento = i == 3 ? edRecibo : edDuplicataMercantil;
    t.DataProcessamento = v422_dia(1, 3, 2025);
    t.DataDocumento = v422_dia(1, 3, 2025);
    t.DataVencimento = v422_dia(10 + i, 3, 2025);
    t.ValorDocumento = v422_valor(i);
    // Only index 4 has a discount, 5 reais until 5 March, ahead of its due date of 14 March. The
    // others leave the date unset, which the remittance has to show as blanks.
    if (i == 4) {
        t.DataDesconto = v422_dia(5, 3, 2025);
        t.ValorDesconto = 5 * kUmReal;
    }
}

TEST(BoletosIdaVolta422, RemessaDeDezTitulosAceitaERetornoLido) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    cob.NumeroArquivo = 7;
    cob.DataArquivo = v422_dia(1, 3, 2025);
    cob.LayoutArquivo = laCNAB400;
    for (int i = 0; i < 10; ++i) {
        TgbTitulo t;
        v422_preenche(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    const QString banco = QStringLiteral("422");
    ASSERT_NO_FATAL_FAILURE(test::gera_remessa_teste(cob));
    QJsonObject json;
    ASSERT_NO_FATAL_FAILURE(test::le_arquivo_cnab(
        banco, QStringLiteral("400"), QStringLiteral("remessa"), cob.NomeArquivo, json));
    const auto detalhes = test::registros_lidos(json, "detalhe");
    // Has to be fatal, because the loop below indexes ten records without a further check.
    ASSERT_EQ(detalhes.size(), 10u);
    std::int64_t soma = 0;
    // Record i is compared with title i, so the file must keep the order in which the titles were
    // added.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(test::campo_lido(detalhes[i], "nosso_numero"), v422_nosso_numero(i));
        // The amount is written in cents over 13 digits with no separator: 100.25 for index 0
        // becomes 0000000010025.
        EXPECT_EQ(test::campo_lido(detalhes[i], "valor_titulo"),
                  QString::number(centavos(v422_valor(i))).rightJustified(13, QLatin1Char('0')));
        // Day, month and two-digit year: index 0 gives 100325 and index 9 gives 190325.
        EXPECT_EQ(test::campo_lido(detalhes[i], "vencimento"),
                  QString::number(10 + i) + QStringLiteral("0325"));
        EXPECT_EQ(test::campo_lido(detalhes[i], "especie"),
                  i == 3 ? QStringLiteral("07") : QStringLiteral("01"));
        EXPECT_EQ(test::campo_lido(detalhes[i], "data_desconto"),
                  i == 4 ? QStringLiteral("050325") : QStringLiteral("      "));
        // Adds up in cents, the unit of the file, so that the total can be compared with the
        // trailer without converting again.
        soma += centavos(v422_valor(i));
    }
    const auto trailer = test::registros_lidos(json, "trailer");
    ASSERT_EQ(trailer.size(), 1u);
    EXPECT_EQ(test::campo_lido(trailer[0], "quantidade_titulos"), QStringLiteral("00000010"));
    // The ten values make 1452.50, so the field reads 000000000145250.
    EXPECT_EQ(test::campo_lido(trailer[0], "valor_total"),
              QString::number(soma).rightJustified(15, QLatin1Char('0')));

    const QString estado = pasta.filePath(QStringLiteral("banco"));
    qsizetype aceitos = 0;
    ASSERT_NO_FATAL_FAILURE(test::simulador_aceita(banco, estado, cob.NomeArquivo, aceitos));
    EXPECT_EQ(aceitos, 10);

    // The bank's day: the first two paid (the first late, with interest), the third refused
    // for its CEP.
    const QJsonObject cenario =
        test::dia_do_banco(v422_nosso_numero(0), v422_nosso_numero(1), v422_nosso_numero(2),
                           QStringLiteral("48"), false);
    const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
    ASSERT_NO_FATAL_FAILURE(
        test::simulador_responde(banco, QStringLiteral("400"), estado, cenario, retorno));
    // A fresh object, so nothing checked below can be left over from the remittance in cob.
    TgbCobranca lida;
    ASSERT_NO_FATAL_FAILURE(test::le_retorno_teste(lida, banco, retorno));
    EXPECT_EQ(lida.LayoutArquivo, laCNAB400);
    EXPECT_EQ(lida.DataArquivo, v422_dia(13, 3, 2025));
    EXPECT_EQ(lida.NumeroArquivo, 8);
    // nine entries confirmed, one refused, two paid
    ASSERT_EQ(lida.Titulos.Count(), 12);
    std::map<TTipoOcorrencia, int> por_tipo;
    for (int k = 0; k < lida.Titulos.Count(); ++k) {
        const TgbTitulo& t = lida.Titulos.Items(k);
        SCOPED_TRACE(t.NossoNumero.toStdString());
        ++por_tipo[t.TipoOcorrencia];
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("422"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("ZENTORIX COMERCIO LTDA"));
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        // The index is looked up by own number because paid titles have two records, so the
        // position k says nothing about which title it is.
        int i = -1;
        for (int j = 0; j < 10; ++j)
            if (t.NossoNumero == v422_nosso_numero(j))
                i = j;
        ASSERT_GE(i, 0);
        EXPECT_EQ(t.ValorDocumento, v422_valor(i));
        switch (t.TipoOcorrencia) {
            case toRetornoLiquidado:
                EXPECT_LT(i, 2);
                EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
                // Title 0 gives 12 March, two days after it was due, and title 1 gives 11 March,
                // the day it was due. That is why only title 0 has interest, 1.50, below.
                EXPECT_EQ(t.DataOcorrencia, v422_dia(12 - i, 3, 2025));
                // the bank's one date of a payment
                EXPECT_EQ(t.DataCredito, v422_dia(12 - i, 3, 2025));
                EXPECT_EQ(t.ValorMoraJuros, i == 0 ? 15000 : 0);
                // A charge of 2.35, expected on both paid titles whether or not they were late.
                EXPECT_EQ(t.ValorDespesaCobranca, 2 * kUmReal + 3500);
                EXPECT_EQ(t.MotivoRejeicaoComando, QString());
                break;
            case toRetornoRegistroRecusado:
                EXPECT_EQ(i, 2);
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("03-ENTRADA REJEITADA"));
                // The scenario asks for reason 48, but the reader gives the bank's own code, 068,
                // with its text in this same field.
                EXPECT_EQ(t.MotivoRejeicaoComando,
                          QStringLiteral("068-CEP DO SACADO NÃO CONSTA NA TABELA"));
                EXPECT_EQ(t.DataOcorrencia, v422_dia(13, 3, 2025));
                break;
            case toRetornoRegistroConfirmado:
                EXPECT_NE(i, 2);
                EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("02-ENTRADA CONFIRMADA"));
                EXPECT_EQ(t.MotivoRejeicaoComando, QString());
                EXPECT_EQ(t.DataOcorrencia, v422_dia(13, 3, 2025));
                EXPECT_EQ(t.ValorMoraJuros, 0);
                break;
            default:
                // Not fatal, so the remaining records are still checked after an unexpected kind.
                ADD_FAILURE() << "ocorrência " << t.OcorrenciaOriginal.toStdString();
        }
    }
    // Nine confirmations include the two paid titles, which appear again as payments; the refused
    // title has no confirmation.
    EXPECT_EQ(por_tipo[toRetornoRegistroConfirmado], 9);
    EXPECT_EQ(por_tipo[toRetornoRegistroRecusado], 1);
    EXPECT_EQ(por_tipo[toRetornoLiquidado], 2);
}

}  // namespace
}  // namespace zx
